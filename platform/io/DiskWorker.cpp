#include "platform/io/DiskWorker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Exception.h"

namespace pf {

namespace {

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
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({std::move(work), std::move(done)});
        ++unfinished_;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        wake_.notify_all();
    }

    void waitForAll() {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            through_.wait(lock, [this] { return unfinished_ == 0; });
        }
        runDue();
    }

    // The `done`s of the work that is through, in order.
    void runDue() {
        std::vector<std::function<void()>> due;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            due.swap(due_);
        }
        for (auto& done : due)
            guarded("DiskWorker.done", done);
    }

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> done;
    };

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            try {
                job.work();
            } catch (...) {
            }
            job.work = nullptr;
            lock.lock();
            const bool tell = static_cast<bool>(job.done);
            if (tell) due_.push_back(std::move(job.done));
            --unfinished_;
            through_.notify_all();
            // The loop's thread runs what follows, at its next turn.
            if (tell) {
                if (QCoreApplication* app = QCoreApplication::instance())
                    QMetaObject::invokeMethod(
                        app, [this] { runDue(); }, Qt::QueuedConnection);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable through_;
    std::deque<Job> queue_;
    std::vector<std::function<void()>> due_;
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

}  // namespace pf
