#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/io/DiskWorker.h"

using namespace pf;

namespace {

std::vector<std::string>* g_reported = nullptr;

// Records what reaches the program's handler of unhandled exceptions.
class ReportedExceptions {
public:
    ReportedExceptions() {
        g_reported = &seen;
        setUnhandledHandler([](const std::exception& e, const char* where) {
            g_reported->push_back(std::string(where) + ": " + e.what());
        });
    }
    ~ReportedExceptions() {
        setUnhandledHandler(nullptr);
        g_reported = nullptr;
    }
    std::vector<std::string> seen;
};

}  // namespace

// What a job raises reaches the handler, on the thread that waits, before the job's own `done`;
// the jobs after it run as asked.
TEST(DiskWorker, WhatAJobRaisesIsReportedAndTheWorkGoesOn) {
    ReportedExceptions reported;
    std::vector<std::string> steps;
    DiskWorker::post(
        [] { throw std::runtime_error("disk gone"); },
        [&] { steps.push_back("done 1 after " + std::to_string(reported.seen.size())); });
    DiskWorker::post([&] { steps.push_back("work 2"); }, [&] { steps.push_back("done 2"); });
    DiskWorker::waitForAll();
    EXPECT_EQ(reported.seen, std::vector<std::string>{"DiskWorker.work: disk gone"});
    EXPECT_EQ(steps, (std::vector<std::string>{"work 2", "done 1 after 1", "done 2"}));
}

// Without a thread to be had, each job runs where it was asked, in order, its `done` after it;
// nothing waits for work that will not come.
TEST(DiskWorker, WithoutAThreadTheWorkRunsWhereItWasAsked) {
    DiskWorker::failThreadStartsForTests(true);
    ReportedExceptions reported;
    const std::thread::id here = std::this_thread::get_id();
    std::vector<std::string> steps;
    DiskWorker::post([&] { steps.push_back(std::this_thread::get_id() == here ? "1 here" : "1"); },
                     [&] { steps.push_back("done 1"); });
    DiskWorker::post([] { throw std::runtime_error("refused"); });
    DiskWorker::post([&] { steps.push_back("2"); });
    EXPECT_EQ(steps, (std::vector<std::string>{"1 here", "2"}));
    DiskWorker::waitForAll();
    DiskWorker::failThreadStartsForTests(false);
    EXPECT_EQ(steps, (std::vector<std::string>{"1 here", "2", "done 1"}));
    EXPECT_EQ(reported.seen, std::vector<std::string>{"DiskWorker.work: refused"});
}

// whenIdle runs at once with nothing under way; otherwise after the work and the `done`s asked
// for before it, those a `done` asks for in turn included.
TEST(DiskWorker, WhenIdleFollowsTheWorkAskedForBefore) {
    std::vector<std::string> steps;
    DiskWorker::whenIdle([&] { steps.push_back("idle at once"); });
    EXPECT_EQ(steps, std::vector<std::string>{"idle at once"});
    DiskWorker::post([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); },
                     [&] {
                         steps.push_back("done 1");
                         DiskWorker::post([&] { steps.push_back("work 2"); },
                                          [&] { steps.push_back("done 2"); });
                     });
    DiskWorker::whenIdle([&] { steps.push_back("idle"); });
    EXPECT_EQ(steps.size(), 1u);
    DiskWorker::waitForAll();
    EXPECT_EQ(steps,
              (std::vector<std::string>{"idle at once", "done 1", "work 2", "done 2", "idle"}));
}
