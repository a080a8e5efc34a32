#include "platform/io/DiskWorker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/Exception.h"

namespace pf {

namespace {

std::atomic<bool> g_failThreadStarts{false};

class Worker {
public:
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void post(std::function<void()> work, std::function<void()> done) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (started()) {
                queue_.push_back({std::move(work), std::move(done)});
                ++unfinished_;
                wake_.notify_all();
                return;
            }
        }
        // No thread to hand it to: done here, in order (nothing else is under way).
        std::exception_ptr raised = runWork(work);
        std::lock_guard<std::mutex> lock(mutex_);
        follow(raised, std::move(done));
    }

    void waitForAll() {
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                through_.wait(lock, [this] { return unfinished_ == 0; });
                if (due_.empty()) return;
            }
            runDue();
        }
    }

    void whenIdle(std::function<void()> then) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // A `done` running now (the caller, maybe) is through as far as it is concerned.
            if (unfinished_ > 0 || !due_.empty()) {
                queueAfterWork(
                    [this, then = std::move(then)]() mutable { whenIdle(std::move(then)); });
                return;
            }
        }
        then();
    }

    // The `done`s of the work that is through, in order, one at a time: one may ask for more.
    void runDue() {
        for (;;) {
            std::function<void()> done;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (due_.empty()) return;
                done = std::move(due_.front());
                due_.pop_front();
            }
            guarded("DiskWorker.done", done);
        }
    }

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> done;
    };

    // Whether the thread runs, started now if need be; false when none can be had.
    bool started() {
        if (g_failThreadStarts) return false;
        if (thread_.joinable()) return true;
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }

    static std::exception_ptr runWork(const std::function<void()>& work) {
        try {
            if (work) work();
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    // With the lock held: what follows a piece of work that is through goes to the loop's
    // thread: first what it raised, then its `done`.
    void follow(const std::exception_ptr& raised, std::function<void()> done) {
        if (!raised && !done) return;
        if (raised)
            due_.push_back([raised] {
                guarded("DiskWorker.work", [&raised] { std::rethrow_exception(raised); });
            });
        if (done) due_.push_back(std::move(done));
        // The loop's thread runs it at its next turn.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [this] { runDue(); }, Qt::QueuedConnection);
    }

    // With the lock held: `then` runs on the loop's thread after the work asked for so far.
    void queueAfterWork(std::function<void()> then) {
        if (unfinished_ > 0) {
            // Behind the work under way: an empty job whose `done` it is.
            queue_.push_back({{}, std::move(then)});
            ++unfinished_;
            wake_.notify_all();
        } else {
            follow(nullptr, std::move(then));
        }
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            std::exception_ptr raised = runWork(job.work);
            job.work = nullptr;
            lock.lock();
            follow(raised, std::move(job.done));
            --unfinished_;
            through_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable through_;
    std::deque<Job> queue_;
    std::deque<std::function<void()>> due_;
    int unfinished_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

Worker& worker() {
    static Worker w;
    return w;
}

}  // namespace

void DiskWorker::post(std::function<void()> work, std::function<void()> done) {
    worker().post(std::move(work), std::move(done));
}

void DiskWorker::waitForAll() {
    worker().waitForAll();
}

void DiskWorker::whenIdle(std::function<void()> then) {
    worker().whenIdle(std::move(then));
}

void DiskWorker::failThreadStartsForTests(bool fail) {
    g_failThreadStarts = fail;
}

}  // namespace pf
