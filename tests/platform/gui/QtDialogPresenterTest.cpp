// The toolkit's message box: a long path wraps within the screen instead of being cut, and a
// short text shows as it is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <string>

#include "platform/gui/NativeBridge.h"
#include "platform/gui/QtDialogPresenter.h"

namespace {

struct Shown {
    int boxWidth = 0;
    bool wraps = false;
    bool wholeHeight = false;
    bool wholeWidth = false;  // its longest piece that cannot break fits
    std::string text;         // without the places to break
    std::string raw;
};

Shown showAndClose(const std::string& text) {
    Shown shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
            shown.boxWidth = box->width();
            shown.wraps = label->wordWrap();
            shown.wholeHeight = label->height() >= label->heightForWidth(label->width());
            shown.wholeWidth = label->minimumSizeHint().width() <= label->width();
            shown.raw = label->text().toStdString();
            shown.text = label->text().remove(QChar(0x200B)).toStdString();
        }
        box->close();
    });
    pf::QtDialogPresenter().msgBox(pf::String(text));
    return shown;
}

TEST(QtDialogPresenter, ALongPathWrapsWithinTheScreenAndAShortTextStaysAsItIs) {
    std::string path = "/tmp";
    while (path.size() < 4700)
        path += "/folder" + std::to_string(path.size());
    path += "/" + std::string(300, 'x') + "/StadixVantora";
    const std::string longText =
        "Unable to create app data folder " + path + " (File name too long)";
    const Shown wrapped = showAndClose(longText);
    EXPECT_GT(wrapped.boxWidth, 0);
    EXPECT_LE(wrapped.boxWidth, 800);  // the offscreen screen
    EXPECT_TRUE(wrapped.wraps);
    EXPECT_TRUE(wrapped.wholeHeight);
    EXPECT_TRUE(wrapped.wholeWidth);
    EXPECT_EQ(wrapped.text, longText);

    const std::string shortText =
        "Unable to save the file /home/ana/.local/share/StadixVantora/prefs.xml (Disk full)";
    const Shown plain = showAndClose(shortText);
    EXPECT_EQ(plain.raw, shortText);
    EXPECT_LE(plain.boxWidth, 800);
}

}  // namespace
