#include "platform/gui/QtDialogPresenter.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "platform/gui/Application.h"
#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {

struct BoxDesign {
    // A run of text without a space longer than this (a long path) may break after each "/",
    // and every so many characters where it has no "/" for longer.
    qsizetype longRun = 48;
    QChar breakHere{0x200B};
    const char* labelName = "qt_msgbox_label";
    // What stands for the characters cut out of a text too long for the screen.
    QChar cutMark{0x2026};
    // Room on the screen kept free for the window's frame and title bar, in pixels.
    int frameRoom = 48;
};
constexpr BoxDesign kBox;

// The text with places to break its long runs, so that the box wraps it instead of cutting it.
QString breakable(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i).isSpace()) {
            out += text.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        const bool longRun = end - i > kBox.longRun;
        qsizetype sinceBreak = 0;
        for (; i < end; ++i) {
            const QChar c = text.at(i);
            // Never between the two halves of a surrogate pair.
            if (longRun && sinceBreak >= kBox.longRun && !c.isLowSurrogate()) {
                out += kBox.breakHere;
                sinceBreak = 0;
            }
            out += c;
            ++sinceBreak;
            if (longRun && c == QLatin1Char('/') && i + 1 < end) {
                out += kBox.breakHere;
                sinceBreak = 0;
            }
        }
    }
    return out;
}

// The text with `drop` characters cut out around the middle of its path (from its first "/" to
// its last), or of the whole when it has none, and the cut mark in their place: the text's start
// and its end stay.
QString withoutMiddle(const QString& text, qsizetype drop) {
    const qsizetype first = text.indexOf(QLatin1Char('/'));
    const qsizetype last = text.lastIndexOf(QLatin1Char('/'));
    const qsizetype middle = first >= 0 && last > first ? (first + last) / 2 : text.size() / 2;
    qsizetype from = std::clamp<qsizetype>(middle - drop / 2, 0, text.size() - drop);
    qsizetype to = from + drop;
    // Never between the two halves of a surrogate pair.
    if (from > 0 && text.at(from).isLowSurrogate()) --from;
    if (to < text.size() && text.at(to).isLowSurrogate()) ++to;
    return text.left(from) + kBox.cutMark + text.mid(to);
}

// The screen a box opens on: the one under the pointer, else the main one.
QScreen* boxScreen() {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The text as a box shows it: with places to break its long runs, and cut in the middle when the
// whole would make the box taller than the screen's free room. Measured on a box of the same
// kind that is never seen.
QString fittedText(const QString& text) {
    QMessageBox probe(QMessageBox::NoIcon, QApplication::applicationDisplayName(), breakable(text),
                      QMessageBox::Ok);
    probe.setTextFormat(Qt::PlainText);
    QScreen* screen = boxScreen();
    if (!screen) return breakable(text);
    probe.setScreen(screen);
    probe.setAttribute(Qt::WA_DontShowOnScreen);
    probe.show();
    const int room = screen->availableGeometry().height() - kBox.frameRoom;
    const auto fits = [&](const QString& shown) {
        probe.setText(shown);
        return probe.height() <= room;
    };
    if (probe.height() <= room) return breakable(text);
    // The longest text kept that fits, to about a line: `kept` fits (nothing kept, at worst),
    // `over` does not.
    qsizetype kept = 0;
    qsizetype over = text.size();
    while (over - kept > kBox.longRun) {
        const qsizetype middle = kept + (over - kept) / 2;
        if (fits(breakable(withoutMiddle(text, text.size() - middle))))
            kept = middle;
        else
            over = middle;
    }
    return breakable(withoutMiddle(text, text.size() - kept));
}

// A plain-text box wraps its text at the box's width.
void wrapText(QMessageBox& box) {
    if (auto* label = box.findChild<QLabel*>(QString::fromLatin1(kBox.labelName)))
        label->setWordWrap(true);
}

}  // namespace

void QtDialogPresenter::msgBox(const String& text) {
    // After a quit signal (a log-out), or with the display gone, no box waits for an answer.
    if (Application::endingUnattended()) return DialogPresenter::unattended().msgBox(text);
    Application::settleFont();
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                    fittedText(detail::NativeBridge::toQString(text)), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    wrapText(box);
    box.exec();
}

DialogButton QtDialogPresenter::messageDialog(const MessageDialogSpec& spec) {
    if (Application::endingUnattended()) return DialogPresenter::unattended().messageDialog(spec);
    Application::settleFont();
    QMessageBox box;
    box.setWindowTitle(detail::NativeBridge::toQString(spec.title));
    box.setTextFormat(Qt::PlainText);
    box.setText(breakable(detail::NativeBridge::toQString(spec.message)));
    wrapText(box);
    box.setInformativeText(detail::NativeBridge::toQString(spec.explanation));
    box.setIcon(spec.cautionIcon ? QMessageBox::Warning : QMessageBox::NoIcon);
    QPushButton* action =
        box.addButton(detail::NativeBridge::toQString(spec.actionCaption), QMessageBox::AcceptRole);
    if (spec.cancelVisible) {
        QAbstractButton* cancel =
            spec.cancelCaption.isEmpty()
                ? box.addButton(QMessageBox::Cancel)
                : box.addButton(detail::NativeBridge::toQString(spec.cancelCaption),
                                QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    }
    box.setDefaultButton(action);
    box.exec();
    return box.clickedButton() == action ? DialogButton::Action : DialogButton::Cancel;
}

}  // namespace pf
