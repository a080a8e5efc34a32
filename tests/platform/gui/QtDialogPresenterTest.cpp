// The toolkit's message box: a long path wraps within the screen, and one too long for the screen
// loses its middle; a short text shows as it is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <string>

#include "platform/gui/NativeBridge.h"
#include "platform/gui/QtDialogPresenter.h"

namespace {

struct Shown {
    int boxWidth = 0;
    int boxHeight = 0;
    QRect room;  // the screen's free room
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
            shown.boxHeight = box->height();
            shown.room = box->screen()->availableGeometry();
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

// A path of `length` characters below /tmp, its folders' names holding a blank or not.
std::string pathOf(std::size_t length, bool blanks) {
    std::string path = "/tmp";
    while (path.size() < length - 40)
        path += (blanks ? "/my folder " : "/folder") + std::to_string(path.size());
    path += "/" + std::string(length - path.size() - 15, 'x') + "/StadixVantora";
    return path;
}

TEST(QtDialogPresenter, ALongPathWrapsWithinTheScreenAndLosesItsMiddleWhenTooLong) {
    struct Case {
        const char* name;
        std::size_t length;
        bool blanks;
        bool cut;
    };
    const Case cases[] = {
        {"5273 characters", 5273, false, true},
        {"5273 characters with blanks", 5273, true, true},
        {"300 characters", 300, false, false},
    };
    const std::string cutMark = "\u2026";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = pathOf(c.length, c.blanks);
        ASSERT_EQ(path.size(), c.length);
        const std::string start = "Unable to create app data folder ";
        const std::string end = " (File name too long)";
        const std::string text = start + path + end;
        const Shown shown = showAndClose(text);
        EXPECT_GT(shown.boxWidth, 0);
        EXPECT_LE(shown.boxWidth, shown.room.width());
        EXPECT_LE(shown.boxHeight, shown.room.height());
        EXPECT_TRUE(shown.wraps);
        EXPECT_TRUE(shown.wholeHeight);
        EXPECT_TRUE(shown.wholeWidth);
        if (!c.cut) {
            EXPECT_EQ(shown.text, text);
            continue;
        }
        // The path's start and end, and the cause, on either side of one cut.
        const std::size_t mark = shown.text.find(cutMark);
        ASSERT_NE(mark, std::string::npos) << shown.text;
        EXPECT_EQ(shown.text.find(cutMark, mark + 1), std::string::npos);
        const std::string head = shown.text.substr(0, mark);
        const std::string tail = shown.text.substr(mark + cutMark.size());
        EXPECT_EQ(text.substr(0, head.size()), head);
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        EXPECT_GT(head.size(), start.size() + 400);
        EXPECT_GT(tail.size(), end.size() + 400);
        EXPECT_LT(head.size() + tail.size(), text.size());
    }
}

TEST(QtDialogPresenter, AShortTextStaysAsItIs) {
    const std::string shortText =
        "Unable to save the file /home/ana/.local/share/StadixVantora/prefs.xml (Disk full)";
    const Shown plain = showAndClose(shortText);
    EXPECT_EQ(plain.raw, shortText);
    EXPECT_LE(plain.boxWidth, 800);
}

}  // namespace
