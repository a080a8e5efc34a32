#include "platform/gui/IdleTask.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <memory>
#include <vector>

#include "platform/core/Exception.h"
#include "tests/support/GuiProbe.h"

namespace {

using pf::testsupport::GuiProbe;

TEST(IdleTask, AsksBeforeTheLoopIsIdleGiveOneRunThen) {
    int runs = 0;
    pf::IdleTask task([&] { ++runs; });
    EXPECT_FALSE(task.pending());
    task.schedule();
    task.schedule();
    task.schedule();
    EXPECT_TRUE(task.pending());
    EXPECT_EQ(runs, 0);
    GuiProbe::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(task.pending());
    GuiProbe::processEvents();
    EXPECT_EQ(runs, 1);
    // A later ask gives a later run.
    task.schedule();
    GuiProbe::processEvents();
    EXPECT_EQ(runs, 2);
}

// With a quiet time the run waits until no ask came for that long.
TEST(IdleTask, AQuietTimeRunsOnceThatLongAfterTheLastAsk) {
    int runs = 0;
    pf::IdleTask task([&] { ++runs; }, 60);
    QElapsedTimer clock;
    clock.start();
    qint64 lastAsk = 0;
    while (clock.elapsed() < 150) {
        task.schedule();
        lastAsk = clock.elapsed();
        GuiProbe::processEvents();
        QThread::msleep(10);
    }
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(task.pending());
    while (runs == 0 && clock.elapsed() < 2000) {
        GuiProbe::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_GE(clock.elapsed() - lastAsk, 60);
    EXPECT_FALSE(task.pending());
}

// Events that wait in the loop when the run is asked for come first.
TEST(IdleTask, RunsAfterTheEventsWaitingBeforeIt) {
    std::vector<int> order;
    pf::IdleTask task([&] { order.push_back(2); });
    QTimer::singleShot(0, [&] {
        order.push_back(0);
        task.schedule();
    });
    QTimer::singleShot(0, [&] { order.push_back(1); });
    GuiProbe::processEvents();
    GuiProbe::processEvents();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(IdleTask, RunNowDoesThePendingRunOnceAndOnlyThat) {
    int runs = 0;
    pf::IdleTask task([&] { ++runs; });
    task.runNow();
    EXPECT_EQ(runs, 0);
    task.schedule();
    task.runNow();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(task.pending());
    GuiProbe::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST(IdleTask, CancelAndTheEndDropThePendingRun) {
    int runs = 0;
    pf::IdleTask task([&] { ++runs; });
    task.schedule();
    task.cancel();
    EXPECT_FALSE(task.pending());
    GuiProbe::processEvents();
    EXPECT_EQ(runs, 0);
    auto gone = std::make_unique<pf::IdleTask>([&] { ++runs; });
    gone->schedule();
    gone.reset();
    GuiProbe::processEvents();
    EXPECT_EQ(runs, 0);
}

// The work may ask again (a change made while it runs): that gives a further run.
TEST(IdleTask, AnAskDuringTheRunGivesAnotherRun) {
    int runs = 0;
    std::unique_ptr<pf::IdleTask> task;
    task = std::make_unique<pf::IdleTask>([&] {
        if (++runs == 1) task->schedule();
    });
    task->schedule();
    GuiProbe::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(task->pending());
    GuiProbe::processEvents();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(task->pending());
}

// An exception from the work stops at the layer's edge; the task asks afresh afterwards.
TEST(IdleTask, AnExceptionInTheWorkStaysInTheLayer) {
    int runs = 0;
    pf::IdleTask task([&] {
        ++runs;
        throw pf::OutOfBoundsException();
    });
    task.schedule();
    GuiProbe::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(task.pending());
    task.schedule();
    GuiProbe::processEvents();
    EXPECT_EQ(runs, 2);
}

}  // namespace
