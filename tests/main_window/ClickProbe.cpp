/*
 * Clicks a control's native widget at its centre with Qt's test mouse events, handling pending
 * events after each step so the next one starts once the last has been processed.
 */
#include "tests/main_window/ClickProbe.h"

#include <QTest>
#include <QWidget>

#include "tests/support/GuiProbe.h"

namespace svtest {

void click(const pf::RectControl& control) {
    using pf::testsupport::GuiProbe;
    QWidget* w = GuiProbe::widget(control);
    const QPoint at = w->rect().center();
    QTest::mouseMove(w, at);
    GuiProbe::processEvents();
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    GuiProbe::processEvents();
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    GuiProbe::processEvents();
}

}  // namespace svtest
