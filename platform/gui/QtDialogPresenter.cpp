#include "platform/gui/QtDialogPresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/gui/Application.h"
#include "platform/gui/NativeBridge.h"

namespace pf {

void QtDialogPresenter::msgBox(const String& text) {
    Application::settleFont();
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                    detail::NativeBridge::toQString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

DialogButton QtDialogPresenter::messageDialog(const MessageDialogSpec& spec) {
    Application::settleFont();
    QMessageBox box;
    box.setWindowTitle(detail::NativeBridge::toQString(spec.title));
    box.setTextFormat(Qt::PlainText);
    box.setText(detail::NativeBridge::toQString(spec.message));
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
