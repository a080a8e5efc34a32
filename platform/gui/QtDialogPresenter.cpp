#include "platform/gui/QtDialogPresenter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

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
                    breakable(detail::NativeBridge::toQString(text)), QMessageBox::Ok);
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
