#include "platform/gui/IdleTask.h"

#include <QTimer>
#include <algorithm>

#include "platform/gui/NativeBridge.h"

namespace pf {

// A zero-interval timer fires once the loop has handled the events waiting in it.
struct IdleTask::Timer {
    QTimer timer;
    bool pending = false;
};

IdleTask::IdleTask(std::function<void()> work, int quietMs)
    : work_(std::move(work)), timer_(std::make_unique<Timer>()) {
    timer_->timer.setSingleShot(true);
    timer_->timer.setInterval(std::max(quietMs, 0));
    QObject::connect(&timer_->timer, &QTimer::timeout,
                     [this] { detail::NativeBridge::enter("IdleTask", [this] { runNow(); }); });
}

IdleTask::~IdleTask() = default;

void IdleTask::schedule() {
    if (timer_->pending && timer_->timer.interval() == 0) return;
    timer_->pending = true;
    timer_->timer.start();
}

bool IdleTask::pending() const {
    return timer_->pending;
}

void IdleTask::runNow() {
    if (!timer_->pending) return;
    cancel();
    // The work may ask for a further run.
    if (work_) work_();
}

void IdleTask::cancel() {
    timer_->pending = false;
    timer_->timer.stop();
}

}  // namespace pf
