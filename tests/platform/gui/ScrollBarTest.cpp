#include <gtest/gtest.h>

#include <dirent.h>

#include <QImage>
#include <QScrollBar>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gui/ScrollBar.h"
#include "platform/gui/Window.h"
#include "tests/support/GuiProbe.h"

namespace {

using pf::testsupport::GuiProbe;

// The threads this process has now.
int threadCount() {
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.') ++count;
        closedir(tasks);
    }
    return count;
}

TEST(ScrollBar, StartsEmptyAndKeepsItsValueInRange) {
    auto bar = pf::make<pf::ScrollBar>();
    EXPECT_EQ(bar->Minimum(), 0);
    EXPECT_EQ(bar->Maximum(), 0);
    EXPECT_EQ(bar->Value(), 0);
    bar->setMaximum(100);
    bar->setValue(140);
    EXPECT_EQ(bar->Value(), 100);
    bar->setValue(-3);
    EXPECT_EQ(bar->Value(), 0);
    bar->setMinimum(120);
    EXPECT_EQ(bar->Maximum(), 120);
    EXPECT_EQ(bar->Value(), 120);
}

TEST(ScrollBar, ValueChangedArrivesInsideTheAssignmentThatCausedIt) {
    auto bar = pf::make<pf::ScrollBar>();
    bar->setMaximum(100);
    bar->setValue(60);
    std::vector<int> seen;
    bool inside = false;
    bar->ValueChanged.bind([&] { seen.push_back(inside ? bar->Value() : -1); });
    inside = true;
    bar->setMaximum(25);  // pulls the value in
    bar->setValue(25);    // no change, no report
    bar->setMinimum(30);  // pushes it up
    inside = false;
    EXPECT_EQ(seen, (std::vector<int>{25, 30}));
}

TEST(ScrollBar, StepsAreStored) {
    auto bar = pf::make<pf::ScrollBar>();
    bar->setLineStep(10);
    bar->setPageStep(404);
    EXPECT_EQ(bar->LineStep(), 10);
    EXPECT_EQ(bar->PageStep(), 404);
}

TEST(ScrollBar, LiesAlongItsLongerSide) {
    auto w = pf::make<pf::Window>();
    auto tall = pf::make<pf::ScrollBar>();
    auto wide = pf::make<pf::ScrollBar>();
    w->addControl(tall, "Tall");
    w->addControl(wide, "Wide");
    tall->setBounds(0, 0, 16, 200);
    wide->setBounds(20, 0, 200, 16);
    w->Show();
    GuiProbe::processEvents();
    EXPECT_EQ(static_cast<QScrollBar*>(GuiProbe::widget(*tall))->orientation(), Qt::Vertical);
    EXPECT_EQ(static_cast<QScrollBar*>(GuiProbe::widget(*wide))->orientation(), Qt::Horizontal);
}

// A still bar is drawn by the style once and copied at the next paints, with the pixels of the
// style's own paint (as while the bar holds the mouse), until its value, range, state or thumb
// colour changes. Each change meets the look kept since the one before.
TEST(ScrollBar, AStillBarCopiesItsLookUntilItChanges) {
    auto w = pf::make<pf::Window>();
    auto bar = pf::make<pf::ScrollBar>();
    w->setBounds(0, 0, 300, 300);
    w->addControl(bar, "Bar");
    bar->setBounds(120, 30, 16, 240);  // away from where the pointer rests
    bar->setMaximum(300);
    bar->setPageStep(100);
    bar->setThumbColor(pf::Color(0x7A7A7A));
    w->Show();
    GuiProbe::processEvents();
    QWidget* widget = GuiProbe::widget(*bar);
    auto look = [&] { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    auto liveLook = [&] {
        widget->grabMouse();
        const QImage image = look();
        widget->releaseMouse();
        return image;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"first", [] {}},
        {"value", [&] { bar->setValue(150); }},
        {"maximum", [&] { bar->setMaximum(900); }},
        {"page step", [&] { bar->setPageStep(450); }},
        {"thumb colour", [&] { bar->setThumbColor(pf::Color(0x2050A0)); }},
        {"disabled", [&] { bar->setEnabled(false); }},
        {"enabled", [&] { bar->setEnabled(true); }},
        {"no range", [&] { bar->setMaximum(0); }},
    };
    QImage before;
    for (const Change& c : changes) {
        c.apply();
        const QImage still = look();
        EXPECT_NE(still, before) << c.what;
        std::uint64_t drawn = pf::ScrollBar::styleDraws();
        EXPECT_EQ(look(), still) << c.what;
        EXPECT_EQ(look(), still) << c.what;
        EXPECT_EQ(pf::ScrollBar::styleDraws(), drawn) << c.what;
        EXPECT_EQ(liveLook(), still) << c.what;
        EXPECT_EQ(pf::ScrollBar::styleDraws(), drawn + 1) << c.what;
        // The live paint let the kept look go: keep it again for the next change.
        drawn = pf::ScrollBar::styleDraws();
        EXPECT_EQ(look(), still) << c.what;
        EXPECT_EQ(look(), still) << c.what;
        EXPECT_EQ(pf::ScrollBar::styleDraws(), drawn + 1) << c.what;
        before = still;
    }
}

// The toolkit would share the style's fills of a tall bar out to a pool of threads, started for
// them; its still look is drawn on the window's thread alone (each test runs in a process of its
// own, so no earlier test started that pool).
TEST(ScrollBar, ATallStillBarIsDrawnWithoutStartingThreads) {
    auto w = pf::make<pf::Window>();
    auto bar = pf::make<pf::ScrollBar>();
    w->setBounds(0, 0, 300, 500);
    w->addControl(bar, "Bar");
    bar->setBounds(120, 30, 16, 404);
    bar->setMaximum(3000);
    bar->setPageStep(400);
    bar->setThumbColor(pf::Color(0x7A7A7A));
    const int before = threadCount();
    w->Show();
    GuiProbe::processEvents();
    QWidget* widget = GuiProbe::widget(*bar);
    const QImage still = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(threadCount(), before);
    // Drawn in bands, the look is the one the style draws at once.
    widget->grabMouse();
    const QImage live = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    widget->releaseMouse();
    EXPECT_EQ(still.size(), QSize(16, 404));
    EXPECT_EQ(live, still);
}

}  // namespace
