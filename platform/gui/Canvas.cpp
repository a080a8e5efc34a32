/*
 * Ties a Canvas to a toolkit widget. The inner Widget turns the toolkit's paint, mouse, wheel,
 * enter and leave events into calls on its owner, each through NativeBridge::enter, and the canvas
 * turns those into its Event_ calls. Real and simulated input share one press state (pressed_,
 * takesPress_, doubleClickPending_, last position): pressAt opens a press, moveAt reports drags
 * only for a taken press, and releaseAt closes it. painting_ and paintGraphics_ hold only for the
 * length of one paint.
 */
#include "platform/gui/Canvas.h"

#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include "platform/gui/NativeBridge.h"

namespace pf {

namespace {

struct WheelUnits {
    // The toolkit's angle of one wheel step (eighths of a degree).
    int anglePerStep = 120;
};
constexpr WheelUnits kWheel;

}  // namespace

// The widget of a canvas on a window: it hands the toolkit's events to the canvas.
class Canvas::Widget : public QWidget {
public:
    // Mouse tracking lets moves with no button held reach moveAt, so Event_MouseMove fires while
    // the pointer hovers.
    explicit Widget(Canvas* owner) : owner_(owner) { setMouseTracking(true); }

    // Called from the canvas's destructor, since the widget may outlive it; every handler checks
    // owner_ before use.
    void release() { owner_ = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The Graphics wraps this paint's painter at the widget's size; endPainting runs after the
        // entry returns, with or without an owner.
        Ref<pf::Graphics> g = detail::NativeBridge::painterGraphics(&painter, width(), height());
        detail::NativeBridge::enter("Canvas.Paint", [&] {
            if (owner_) owner_->paintWidget(g);
        });
        detail::NativeBridge::endPainting(*g);
    }
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        if (e->button() != Qt::LeftButton) return;
        const QPoint p = e->position().toPoint();
        // The pop-up count before the press lets endSwallowedPress tell whether a menu opened
        // while the press was handled.
        const unsigned popUps = detail::NativeBridge::popUpCount();
        detail::NativeBridge::enter("Canvas.MouseDown", [&] {
            if (owner_) owner_->pressAt(p.x(), p.y(), false);
        });
        endSwallowedPress(popUps);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        e->accept();
        if (e->button() != Qt::LeftButton) return;
        const QPoint p = e->position().toPoint();
        detail::NativeBridge::enter("Canvas.DoubleClick", [&] {
            if (owner_) owner_->pressAt(p.x(), p.y(), true);
        });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        e->accept();
        const QPoint p = e->position().toPoint();
        const unsigned popUps = detail::NativeBridge::popUpCount();
        detail::NativeBridge::enter("Canvas.MouseMove", [&] {
            if (owner_) owner_->moveAt(p.x(), p.y());
        });
        endSwallowedPress(popUps);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        e->accept();
        if (e->button() != Qt::LeftButton) return;
        const QPoint p = e->position().toPoint();
        detail::NativeBridge::enter("Canvas.MouseUp", [&] {
            if (owner_) owner_->releaseAt(p.x(), p.y());
        });
    }
    void wheelEvent(QWheelEvent* e) override {
        const QPoint p = e->position().toPoint();
        const QPoint angle = e->angleDelta();
        bool used = false;
        detail::NativeBridge::enter("Canvas.MouseWheel", [&] {
            if (owner_) used = owner_->wheelSteps(p.x(), p.y(), angle.x(), angle.y());
        });
        // A wheel the canvas leaves unused goes on to what lies under it.
        e->setAccepted(used);
    }
    void enterEvent(QEnterEvent*) override {
        detail::NativeBridge::enter("Canvas.MouseEnter", [&] {
            if (owner_) owner_->simulateMouseEnter();
        });
    }
    void leaveEvent(QEvent*) override {
        detail::NativeBridge::enter("Canvas.MouseExit", [&] {
            if (owner_) owner_->simulateMouseExit();
        });
    }

private:
    // A pop-up menu shown while the press was handled took the button's release: the press ends
    // here, where the pointer is now.
    void endSwallowedPress(unsigned popUpsBefore) {
        // Acts only when the press is still open, a pop-up appeared meanwhile and the left button
        // is already up.
        if (!owner_ || !owner_->isPressed()) return;
        if (detail::NativeBridge::popUpCount() == popUpsBefore) return;
        if (QGuiApplication::mouseButtons() & Qt::LeftButton) return;
        const QPoint p = mapFromGlobal(QCursor::pos());
        detail::NativeBridge::enter("Canvas.MouseUp", [&] {
            if (owner_) owner_->simulateMouseUp(p.x(), p.y());
        });
    }

    Canvas* owner_;
};

Canvas::Canvas() = default;

Canvas::~Canvas() {
    // Cuts the widget's link back to this canvas; the widget is not deleted here.
    if (auto* w = static_cast<Widget*>(detail::NativeBridge::widget(*this))) w->release();
}

void Canvas::placedOnWindow() {
    // The widget is made at most once; a later placement keeps it.
    if (!detail::NativeBridge::widget(*this)) detail::NativeBridge::adopt(*this, new Widget(this));
}

void Canvas::setBackdrop(const Ref<Picture>& picture) {
    backdrop_ = picture;
    Refresh(false);
}

Ref<pf::Graphics> Canvas::Graphics() {
    // Inside a paint, drawing goes to that paint's Graphics; otherwise a Graphics with no painter
    // is made once and kept.
    if (painting_ && paintGraphics_) return paintGraphics_;
    if (!measureGraphics_) measureGraphics_ = detail::NativeBridge::painterGraphics(nullptr, 0, 0);
    return measureGraphics_;
}

void Canvas::UpdateNow() {
    QWidget* w = detail::NativeBridge::widget(*this);
    if (!w) return;
    // A paint cannot start inside a paint: it follows as soon as this one is over.
    if (painting_ || !w->isVisible()) {
        w->update();
    } else {
        w->repaint();
    }
}

void Canvas::paintInto(pf::Graphics& g) {
    if (!opened()) runOpen();
    if (backdrop_) g.DrawPicture(backdrop_, 0, 0);
    Event_Paint(g);
}

void Canvas::paintWidget(const Ref<pf::Graphics>& g) {
    // The guard clears painting_ and paintGraphics_ on every way out of paintInto, so Graphics()
    // never hands out a finished paint's context.
    struct Painting {
        Canvas* c;
        ~Painting() {
            c->painting_ = false;
            c->paintGraphics_.reset();
        }
    } painting{this};
    painting_ = true;
    paintGraphics_ = g;
    paintInto(*g);
}

void Canvas::boundsChanged() {
    // A change made while the canvas paints is applied already; its own paint must follow.
    if (!painting_) return;
    if (QWidget* w = detail::NativeBridge::widget(*this)) {
        QPointer<QWidget> guard(w);
        // Queued, the update runs after the current paint; the QPointer drops it when the widget
        // is gone by then.
        QMetaObject::invokeMethod(
            w,
            [guard] {
                if (guard) guard->update();
            },
            Qt::QueuedConnection);
    }
}

void Canvas::windowActivationChanged(bool active) {
    if (active) {
        Event_Activate();
    } else {
        Event_Deactivate();
    }
}

void Canvas::pressAt(int x, int y, bool doubleClick) {
    pressed_ = true;
    takesPress_ = false;
    doubleClickPending_ = doubleClick;
    lastX_ = x;
    lastY_ = y;
    // The handler's answer decides whether drags and MouseUp follow; it may end the press itself,
    // hence the pressed_ check below.
    takesPress_ = Event_MouseDown(x, y);
    // The platform layer reports a drag at once, also while the pointer rests.
    if (takesPress_ && pressed_) Event_MouseDrag(x, y);
}

void Canvas::releaseAt(int x, int y) {
    // A release with no open press raises nothing, so releasePress after a real release is
    // harmless.
    if (!pressed_) return;
    const bool takes = takesPress_;
    const bool doubleClick = doubleClickPending_;
    pressed_ = false;
    takesPress_ = false;
    doubleClickPending_ = false;
    lastX_ = x;
    lastY_ = y;
    if (takes) Event_MouseUp(x, y);
    if (doubleClick) Event_DoubleClick(x, y);
}

void Canvas::moveAt(int x, int y) {
    lastX_ = x;
    lastY_ = y;
    // With no press, moves raise MouseMove; during a press only a taken one raises MouseDrag.
    if (!pressed_) {
        Event_MouseMove(x, y);
    } else if (takesPress_) {
        Event_MouseDrag(x, y);
    }
}

bool Canvas::wheelSteps(int x, int y, int angleX, int angleY) {
    // The toolkit turns away from the user for up; the platform layer counts down as positive.
    wheelRestX_ -= angleX;
    wheelRestY_ -= angleY;
    // Division truncates toward zero and the remainder keeps its sign: two turns of 60 away from
    // the user give rest -60 and no step, then -120, dy -1, rest 0.
    const int dx = wheelRestX_ / kWheel.anglePerStep;
    const int dy = wheelRestY_ / kWheel.anglePerStep;
    wheelRestX_ -= dx * kWheel.anglePerStep;
    wheelRestY_ -= dy * kWheel.anglePerStep;
    // A part step counts as used, so the wheel does not pass on.
    if (dx == 0 && dy == 0) return true;
    return Event_MouseWheel(x, y, dx, dy);
}

bool Canvas::simulateMouseDown(int x, int y) {
    pressAt(x, y, false);
    return takesPress_;
}

void Canvas::simulateMouseDrag(int x, int y) {
    if (pressed_) moveAt(x, y);
}

void Canvas::simulateMouseUp(int x, int y) {
    releaseAt(x, y);
}

void Canvas::simulateMouseMove(int x, int y) {
    if (!pressed_) moveAt(x, y);
}

void Canvas::simulateMouseEnter() {
    Event_MouseEnter();
}

void Canvas::simulateMouseExit() {
    Event_MouseExit();
}

bool Canvas::simulateMouseWheel(int x, int y, int deltaX, int deltaY) {
    return Event_MouseWheel(x, y, deltaX, deltaY);
}

void Canvas::simulateDoubleClick(int x, int y) {
    // A single click first, then the double click's press; DoubleClick is raised on the second
    // release.
    pressAt(x, y, false);
    releaseAt(x, y);
    pressAt(x, y, true);
    releaseAt(x, y);
}

void Canvas::releasePress() {
    // Ends a press at the last position seen; MouseUp is raised only for a taken press.
    releaseAt(lastX_, lastY_);
}

}  // namespace pf
