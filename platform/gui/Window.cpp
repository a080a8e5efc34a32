/*
 * Implements a top-level window as a pair of QWidgets: a frame (Window::Widget) holding an
 * optional native menu bar at the top, and a content widget below it on which every control is
 * parented. The frame's Qt events come back through NativeBridge::enter into the Window's close,
 * activation, resize and move handling. The Widget's owner pointer and the Window's top_ are each
 * cleared by the other's teardown, so neither side reaches a destroyed object. Heights the API
 * reports exclude the menu bar, which is added back when the frame is sized. The flags opened_,
 * closing_, closed_ and painted_ gate the Open events, close handling and queued work.
 */
#include "platform/gui/Window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPalette>
#include <QPixmap>
#include <QResizeEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/core/Exception.h"
#include "platform/gui/Application.h"
#include "platform/gui/MenuBar.h"
#include "platform/gui/NativeBridge.h"
#include "platform/gui/NativeMenuBar.h"

namespace pf {

// The top-level widget: the content widget fills it, controls are flat children of the content.
class Window::Widget : public QWidget {
public:
    // The content starts at the frame's initial size; contentResized later keeps it below the menu
    // bar.
    explicit Widget(Window* owner) : owner_(owner), content_(new QWidget(this)) {
        content_->setGeometry(0, 0, width(), height());
    }
    ~Widget() override {
        // If Qt deletes the frame first, the Window sees a null top_ and its methods turn into
        // no-ops.
        if (owner_) owner_->top_ = nullptr;
    }

    QWidget* content() const { return content_; }
    void release() { owner_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override {
        // The close is accepted at once; Event_Close runs afterwards and cannot refuse it.
        event->accept();
        detail::NativeBridge::enter("Window.Close", [this] {
            // The flags stop a second Event_Close after Close() has run, or when this close
            // arrives from within Event_Close.
            if (owner_ && !owner_->closed_ && !owner_->closing_) owner_->runClose();
        });
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() != QEvent::ActivationChange) return;
        detail::NativeBridge::enter("Window.Activate", [this] {
            if (owner_) owner_->activationChanged(isActiveWindow());
        });
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        detail::NativeBridge::enter("Window.Resize", [this] {
            if (!owner_) return;
            // The content and controls still follow the frame after a close; only the Resized
            // event is withheld.
            owner_->contentResized();
            if (!owner_->closed_) owner_->Event_Resized();
        });
    }
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        detail::NativeBridge::enter("Window.Move", [this] {
            if (owner_ && !owner_->closed_) owner_->Event_Moved();
        });
    }

private:
    Window* owner_;
    QWidget* content_;
};

// The known size starts at the frame's own size, so the first contentResized passes only the
// change from it.
Window::Window() : top_(new Widget(this)) {
    knownWidth_ = top_->width();
    knownHeight_ = top_->height();
}

Window::~Window() {
    // Teardown order: the paint watch first, so no posted work can reach this Window, then the
    // controls and the menu bar, and the frame last, released first so its destructor leaves top_
    // alone.
    paintWatch_.reset();
    controls_.clear();
    nativeMenuBar_.reset();
    if (top_) {
        top_->release();
        detail::NativeBridge::dispose(top_);
    }
}

String Window::Title() const {
    return top_ ? detail::NativeBridge::fromQString(top_->windowTitle()) : String();
}

void Window::setTitle(const String& title) {
    if (top_) top_->setWindowTitle(detail::NativeBridge::toQString(title));
}

int Window::Left() const {
    return top_ ? top_->geometry().x() : 0;
}
int Window::Top() const {
    return top_ ? top_->geometry().y() : 0;
}
int Window::Width() const {
    return top_ ? top_->geometry().width() : 0;
}
int Window::Height() const {
    // Height excludes the menu bar: a 320-pixel frame with a 20-pixel bar answers 300.
    return top_ ? top_->geometry().height() - menuBarHeight() : 0;
}

void Window::setLeft(int v) {
    setBounds(v, Top(), Width(), Height());
}
void Window::setTop(int v) {
    setBounds(Left(), v, Width(), Height());
}
void Window::setWidth(int v) {
    setBounds(Left(), Top(), v, Height());
}
void Window::setHeight(int v) {
    setBounds(Left(), Top(), Width(), v);
}

void Window::setBounds(int left, int top, int width, int height) {
    if (!top_) return;
    // The size limits hold for programmatic changes too.
    width = std::clamp(width, std::max(minWidth_, 0), std::max(maxWidth_, minWidth_));
    height = std::clamp(height, std::max(minHeight_, 0), std::max(maxHeight_, minHeight_));
    applyFrameSize(width, height);
    // The frame gets the menu bar's height on top of the content height.
    top_->setGeometry(left, top, width, height + menuBarHeight());
    contentResized();
}

void Window::setMinWidth(int v) {
    minWidth_ = v;
    applySizeLimits();
}
void Window::setMinHeight(int v) {
    minHeight_ = v;
    applySizeLimits();
}
void Window::setMaxWidth(int v) {
    maxWidth_ = v;
    applySizeLimits();
}
void Window::setMaxHeight(int v) {
    maxHeight_ = v;
    applySizeLimits();
}

void Window::applySizeLimits() {
    if (!top_) return;
    // Re-clamps the current content size to the new limits; the size constraints set by
    // applyFrameSize are what change the frame.
    const int width = std::clamp(Width(), std::max(minWidth_, 0), std::max(maxWidth_, minWidth_));
    const int height =
        std::clamp(Height(), std::max(minHeight_, 0), std::max(maxHeight_, minHeight_));
    applyFrameSize(width, height);
    contentResized();
}

void Window::applyFrameSize(int width, int height) {
    if (!top_) return;
    // Qt takes size limits only between 0 and QWIDGETSIZE_MAX, so each one is clamped into that
    // range.
    const auto limit = [](int v) { return std::clamp(v, 0, QWIDGETSIZE_MAX); };
    const int bar = menuBarHeight();
    if (!resizable_) {
        // Not resizable: minimum and maximum are both this size, so the user cannot drag the
        // frame, while setBounds still resizes it through this call.
        top_->setFixedSize(limit(width), limit(height + bar));
        return;
    }
    // Resizable: the window's own limits, each with the bar added to the height.
    top_->setMinimumSize(limit(minWidth_), limit(minHeight_ + bar));
    top_->setMaximumSize(limit(std::max(maxWidth_, minWidth_)),
                         limit(std::max(maxHeight_, minHeight_) + bar));
}

void Window::setResizable(bool v) {
    resizable_ = v;
    applySizeLimits();
}

void Window::setMaximizeButton(bool v) {
    maximizeButton_ = v;
    if (!top_) return;
    const bool shown = top_->isVisible();
    // The whole flag set is rebuilt each time, so only the maximise hint varies; close and
    // minimise are always offered.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint;
    if (v) flags |= Qt::WindowMaximizeButtonHint;
    top_->setWindowFlags(flags);
    // Changing the flags hides a window.
    if (shown) top_->show();
}

// Watches the application's events for the first paint of a widget of one window, then posts
// the window's waiting work. Posted work dies with the watch, which dies with the window.
class Window::PaintWatch : public QObject {
public:
    // Installed on the application, so the filter sees paint events of every widget, the window's
    // controls included.
    explicit PaintWatch(Window* owner) : owner_(owner) { qApp->installEventFilter(this); }

    void post() {
        Window* owner = owner_;
        // A zero-delay single shot runs the work from the event loop after the paint; with the
        // watch as context, it is dropped if the watch is destroyed first.
        QTimer::singleShot(0, this, [owner] { owner->runPaintedWork(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returns false in every case, so the paint itself always goes ahead.
        if (event->type() != QEvent::Paint || owner_->painted_ || !owner_->top_) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != owner_->top_) return false;
        // Only the first paint matters, so the filter removes itself.
        qApp->removeEventFilter(this);
        owner_->painted_ = true;
        post();
        return false;
    }

private:
    Window* owner_;
};

void Window::runAfterFirstPaint(std::function<void()> fn) {
    if (!fn || closed_ || !top_) return;
    afterFirstPaint_.push_back(std::move(fn));
    // The first call creates the watch; later calls before the first paint only queue, since that
    // paint posts everything, and after it each call posts a new run.
    if (!paintWatch_)
        paintWatch_ = std::make_unique<PaintWatch>(this);
    else if (painted_)
        paintWatch_->post();
}

namespace {

// Runs the queued work once, emptying the queue first: work may queue more for a later turn.
void runQueued(std::vector<std::function<void()>>& queue, const char* where) {
    // Swapping out first means work queued by a running function lands in the emptied queue for a
    // later run, not in this loop.
    std::vector<std::function<void()>> work;
    work.swap(queue);
    for (auto& fn : work)
        detail::NativeBridge::enter(where, [&] { fn(); });
}

}  // namespace

void Window::runPaintedWork() {
    runQueued(afterFirstPaint_, "Window.AfterFirstPaint");
}

void Window::runWhenShown(std::function<void()> fn) {
    if (!fn || closed_ || !top_) return;
    whenShown_.push_back(std::move(fn));
}

void Window::Show() {
    Application::settleFont();
    if (!top_ || closed_) return;
    // The queued work runs before the frame is shown, so it sees the bounds the window first
    // appears at; it may close the window, which the re-check of closed_ catches.
    runQueued(whenShown_, "Window.WhenShown");
    if (!closed_) top_->show();
}

void Window::Hide() {
    if (top_) top_->hide();
}

bool Window::Visible() const {
    return top_ && top_->isVisible();
}

void Window::setVisible(bool v) {
    if (v) {
        Show();
    } else {
        Hide();
    }
}

bool Window::saveAsPng(const String& path) const {
    return top_ && top_->grab().save(detail::NativeBridge::toQString(path), "PNG");
}

void Window::Close() {
    if (closed_ || closing_) return;
    runClose();
    if (top_) top_->hide();
}

void Window::runClose() {
    // The destructor sets closed_ and clears closing_ even when Event_Close throws.
    struct Done {
        Window* w;
        ~Done() {
            w->closing_ = false;
            w->closed_ = true;
        }
    } done{this};
    closing_ = true;
    Event_Close();
}

void Window::addControl(const Ref<RectControl>& control, const String& name) {
    RectControl& c = *control;
    // window_ is set only here, so a second placement is refused before any state changes.
    if (c.window_) throw Exception("The control is already on a window");
    c.window_ = this;
    c.name_ = name;
    controls_.push_back(control);
    c.placedOnWindow();
    if (QWidget* w = detail::NativeBridge::widget(c); w && top_) {
        // Reparenting to the content puts the control below the menu bar; its geometry and
        // visibility are then applied within the new parent.
        w->setParent(top_->content());
        c.applyGeometry();
        c.applyVisibility();
    }
    // A control placed on an open window opens at once.
    if (opened_) c.runOpen();
}

Ref<RectControl> Window::Control(int index) const {
    if (index < 0 || index >= ControlCount()) throw OutOfBoundsException();
    return controls_[static_cast<std::size_t>(index)];
}

Ref<RectControl> Window::controlByName(const String& name) const {
    for (const auto& c : controls_) {
        if (c->Name() == name) return c;
    }
    return nullptr;
}

void Window::open() {
    if (opened_) return;
    opened_ = true;
    // Tab order and menu handlers are set before any control's Open handler runs.
    applyTabOrder();
    AddMenuHandlers();
    // Iterate by index: an Open handler may add controls.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        Ref<RectControl> c = controls_[i];
        c->runOpen();
    }
    Event_Open();
}

void Window::applyTabOrder() {
    std::vector<RectControl*> ordered;
    for (const auto& c : controls_) {
        // Only controls with a non-negative tab index and a widget take part; stable_sort keeps
        // creation order among equal indices, so indices 2, 0, 2 give the order second, first,
        // third.
        if (c->TabIndex() >= 0 && detail::NativeBridge::widget(*c)) ordered.push_back(c.get());
    }
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const RectControl* a, const RectControl* b) { return a->TabIndex() < b->TabIndex(); });
    // Chains neighbours pairwise, which Qt's setTabOrder links into one sequence.
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        QWidget::setTabOrder(detail::NativeBridge::widget(*ordered[i - 1]),
                             detail::NativeBridge::widget(*ordered[i]));
    }
}

int Window::menuBarHeight() const {
    return nativeMenuBar_ ? nativeMenuBar_->height() : 0;
}

void Window::setMenuBar(const Ref<pf::MenuBar>& bar) {
    if (!top_) return;
    // The content size is read before the bar changes, because Height subtracts the current bar.
    const int width = Width();
    const int height = Height();
    // The old native bar is destroyed before the new one is built.
    nativeMenuBar_.reset();
    menuBar_ = bar;
    if (bar) {
        nativeMenuBar_ = std::make_unique<detail::NativeMenuBar>(*this, top_, bar);
        nativeMenuBar_->widget()->show();
    }
    // The content keeps its size; the frame grows or shrinks by the bar.
    applyFrameSize(width, height);
    // A content of 400x300 with a new 20-pixel bar gives a frame of 400x320.
    top_->resize(width, height + menuBarHeight());
    contentResized();
}

void Window::addMenuHandler(const String& itemName, std::function<bool()> handler) {
    menuHandlers_.setValue(itemName, std::move(handler));
}

void Window::enableMenuItems() {
    if (menuBar_) {
        struct Walk {
            static void run(const MenuItem& parent) {
                for (int32_t i = 0; i < parent.Count(); ++i) {
                    Ref<MenuItem> item = parent.Item(i);
                    // Every item first takes Enabled from AutoEnable, a standard editing item is
                    // then narrowed to what the focused control can do, and submenus are walked
                    // recursively.
                    item->Enabled = item->AutoEnable;
                    if (item->AutoEnable && detail::StandardEditCommand::isStandard(item->Name))
                        item->Enabled = detail::StandardEditCommand::available(item->Name);
                    run(*item);
                }
            }
        };
        Walk::run(*menuBar_);
    }
    Event_EnableMenuItems();
}

bool Window::menuCommand(const Ref<MenuItem>& item) {
    if (!item) return false;
    enableMenuItems();
    // The enabling pass runs first so Enabled is current; separators never run a command.
    if (!item->Enabled || item->IsSeparator()) return false;
    if (const auto* handler = menuHandlers_.find(item->Name); handler && *handler) {
        // A handler answering false falls through to the built-in commands.
        if ((*handler)()) return true;
    }
    if (item->IsQuitItem()) {
        // The program's own way out, as the window's close takes.
        if (Application* a = app()) {
            a->requestQuit();
        } else {
            QCoreApplication::quit();
        }
        return true;
    }
    if (detail::StandardEditCommand::isStandard(item->Name))
        return detail::StandardEditCommand::perform(item->Name);
    return false;
}

void Window::contentResized() {
    if (!top_) return;
    const int bar = menuBarHeight();
    const int w = top_->width();
    // The content height stays at 0 or above when the frame is shorter than the bar.
    const int h = std::max(0, top_->height() - bar);
    if (nativeMenuBar_) nativeMenuBar_->widget()->setGeometry(0, 0, w, bar);
    top_->content()->setGeometry(0, bar, w, h);
    // Controls get the change since the last call: a known size of 400x300 and a new one of
    // 450x300 pass dw 50 and dh 0.
    const int dw = w - knownWidth_;
    const int dh = h - knownHeight_;
    knownWidth_ = w;
    knownHeight_ = h;
    if (dw == 0 && dh == 0) return;
    // Controls inside another control follow it instead (parentMoved).
    for (const auto& c : controls_) {
        // Only controls without a parent on this window follow the window directly; the others
        // move through parentMoved.
        if (!c->parent_ || c->parent_->window_ != this) c->windowResized(dw, dh);
    }
}

void Window::parentMoved(const RectControl& parent, int dl, int dt, int dw, int dh) {
    // Iterate by index: a child's move may move its own children in turn.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        Ref<RectControl> c = controls_[i];
        // The self check keeps a control that is its own parent from following itself.
        if (c->parent_ == &parent && c.get() != &parent) c->followLocks(dl, dt, dw, dh);
    }
}

void Window::simulateActivate(bool active) {
    activationChanged(active);
}

void Window::activationChanged(bool active) {
    // A repeated notice of the same state is ignored, so controls hear each change once.
    if (active == active_) return;
    active_ = active;
    // By index: a handler may add controls.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        Ref<RectControl> c = controls_[i];
        c->windowActivationChanged(active);
    }
}

void Window::setHasBackColor(bool v) {
    hasBackColor_ = v;
    applyBackground();
}

void Window::setBackColor(Color c) {
    backColor_ = c;
    applyBackground();
}

void Window::applyBackground() {
    if (!top_) return;
    QWidget* content = top_->content();
    // Starts from the frame's palette, so without a back colour the content gets the system's
    // window colour.
    QPalette palette = top_->palette();
    if (hasBackColor_) {
        palette.setColor(QPalette::Window,
                         QColor(backColor_.Red(), backColor_.Green(), backColor_.Blue()));
    }
    content->setPalette(palette);
    // The content fills its background only when it has its own colour; otherwise the frame shows
    // through.
    content->setAutoFillBackground(hasBackColor_);
}

namespace detail {

QWidget* NativeBridge::topLevel(const Window& window) {
    // Null once the frame widget has been destroyed.
    return window.top_;
}

QWidget* NativeBridge::content(const Window& window) {
    return window.top_ ? window.top_->content() : nullptr;
}

}  // namespace detail
}  // namespace pf
