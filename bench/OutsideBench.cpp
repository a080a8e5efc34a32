// The main window as another X client sees it: a real click on a page's toolbar button, a
// resize of the window from outside and a drag of its resize grip, each timed from the input sent
// to the last repaint the server reports (DAMAGE), beside a bare window of the same size that
// repaints itself whole, in one run. The first visits start a fresh program (a process of its own,
// as a user starts it) for each round. Needs an X server:
//   Xvfb :99 -screen 0 1600x1200x24 &
//   QT_QPA_PLATFORM=xcb DISPLAY=:99 build/.../outside_bench
// The time is the mean to the last repaint; the counters are medians: last_ms to the last repaint,
// first_ms to the first, rects the repainted rectangles the server reported. GripSizes counts the
// peak memory of the program and of a bare window dragged through many sizes.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QSizeGrip>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "bench/BenchDataFolder.h"
#include "bench/Median.h"
#include "bench/ProcStatus.h"
#include "bench/XServerWatch.h"
#include "main_window/Window7.h"
#include "platform/io/KnownFolder.h"
#include "tests/support/GuiProbe.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// No repaint for this long: the window is done.
constexpr auto kQuiet = 50ms;
// The longest wait for the first repaint after an input.
constexpr auto kFirstRepaintLimit = 2s;
// A first visit comes this long after the start has settled, as a user's first click does: longer
// than pictures read at the start are kept in memory.
constexpr auto kBeforeFirstVisit = 2500ms;
constexpr int kLeft = 16, kTop = 48;

// A second connection to the X server: sends real input (XTEST) and resizes windows, and on a
// thread of its own notes the time of every repaint of the watched window (DAMAGE).
class Outsider {
public:
    struct Settled {
        Clock::duration toFirst{};
        Clock::duration toLast{};
        int repaints = 0;
    };

    Outsider() {
        if (x_.ok())
            x_.start([this](const xcb_generic_event_t& event, Clock::time_point now) {
                noteRepaint(event, now);
            });
    }
    // The thread ends before what it writes to goes.
    ~Outsider() { x_.stop(); }

    bool ok() const { return x_.ok(); }

    // Watches the repaints of that window from now on.
    void watch(xcb_window_t window) {
        if (damage_) xcb_damage_destroy(connection_, damage_);
        const xcb_damage_damage_t damage = xcb_generate_id(connection_);
        damage_ = damage;
        xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection_);
    }

    // The screen position of a point of the window.
    QPoint onScreen(xcb_window_t window, QPoint point) {
        auto* reply = xcb_translate_coordinates_reply(
            connection_,
            xcb_translate_coordinates(connection_, window, root_, static_cast<int16_t>(point.x()),
                                      static_cast<int16_t>(point.y())),
            nullptr);
        QPoint result = point;
        if (reply) result = QPoint(reply->dst_x, reply->dst_y);
        free(reply);
        return result;
    }

    void movePointer(QPoint screen) {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                            static_cast<int16_t>(screen.x()), static_cast<int16_t>(screen.y()), 0);
        xcb_flush(connection_);
    }

    // Presses and releases the first button where the pointer is; the time it was sent.
    Clock::time_point click() {
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        const Clock::time_point sent = Clock::now();
        xcb_flush(connection_);
        return sent;
    }

    // Presses or releases the first button where the pointer is.
    void button(bool press) {
        xcb_test_fake_input(connection_, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1,
                            XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection_);
    }

    // Moves the pointer there with the first button held; the time it was sent.
    Clock::time_point dragTo(QPoint screen) {
        movePointer(screen);
        return Clock::now();
    }

    // Sets the window's size from outside, as a window manager ends a resize; the time it was
    // sent.
    Clock::time_point resize(xcb_window_t window, QSize size) {
        const uint32_t values[] = {static_cast<uint32_t>(size.width()),
                                   static_cast<uint32_t>(size.height())};
        xcb_configure_window(connection_, window,
                             XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        const Clock::time_point sent = Clock::now();
        xcb_flush(connection_);
        return sent;
    }

    // Runs the toolkit's loop until the watched window has had no repaint for the quiet time.
    // With `expectRepaint` it waits for a first one (up to a limit); without, a quiet time after
    // `since` with none is done too.
    Settled settle(Clock::time_point since, bool expectRepaint) {
        const int before = repaints_.load();
        int64_t first = 0;
        Settled settled;
        QEventLoop loop;
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const Clock::time_point now = Clock::now();
            const int count = repaints_.load();
            if (count != before) {
                if (!first) first = firstAfter(before);
                const Clock::time_point last{Clock::duration(lastRepaint_.load())};
                if (now - last >= kQuiet) {
                    settled.repaints = count - before;
                    settled.toFirst = Clock::time_point{Clock::duration(first)} - since;
                    settled.toLast = last - since;
                    loop.quit();
                }
            } else if (now - since >= (expectRepaint ? kFirstRepaintLimit : kQuiet)) {
                loop.quit();
            }
        });
        poll.start(1);
        loop.exec();
        return settled;
    }

private:
    // The time of the repaint after the `count`th; the last one when it is gone already.
    int64_t firstAfter(int count) {
        std::lock_guard lock(firstMutex_);
        return firstOfCount_.size() > static_cast<size_t>(count) ? firstOfCount_[count]
                                                                 : lastRepaint_.load();
    }

    // On the watch's thread: a repaint of the watched window is noted.
    void noteRepaint(const xcb_generic_event_t& event, Clock::time_point now) {
        const bool ours =
            (event.response_type & 0x7f) == x_.damageEvent() &&
            reinterpret_cast<const xcb_damage_notify_event_t&>(event).damage == damage_.load();
        if (!ours) return;
        const int64_t at = now.time_since_epoch().count();
        {
            std::lock_guard lock(firstMutex_);
            firstOfCount_.push_back(at);
        }
        lastRepaint_ = at;
        ++repaints_;
    }

    XServerWatch x_{true};
    xcb_connection_t* const connection_ = x_.connection();
    const xcb_window_t root_ = x_.root();
    std::atomic<xcb_damage_damage_t> damage_{XCB_NONE};
    std::atomic<int> repaints_{0};
    std::atomic<int64_t> lastRepaint_{0};
    std::mutex firstMutex_;
    std::vector<int64_t> firstOfCount_;
};

// The figures of a run: the median of each as counters, in milliseconds.
class Figures {
public:
    // Records the figures of one; the iteration's time is the time to the last repaint. False
    // when no repaint came.
    bool add(benchmark::State& state, const Outsider::Settled& settled) {
        state.SetIterationTime(std::chrono::duration<double>(settled.toLast).count());
        add(settled);
        return settled.repaints > 0;
    }
    void add(const Outsider::Settled& settled) {
        toLast_.push_back(ms(settled.toLast));
        toFirst_.push_back(ms(settled.toFirst));
        repaints_.push_back(settled.repaints);
    }
    void report(benchmark::State& state, const char* prefix = "") const {
        state.counters[std::string(prefix) + "last_ms"] = medianOf(toLast_);
        state.counters[std::string(prefix) + "first_ms"] = medianOf(toFirst_);
        state.counters[std::string(prefix) + "rects"] = medianOf(repaints_);
    }

private:
    static double ms(Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }
    std::vector<double> toLast_, toFirst_, repaints_;
};

bool onX(benchmark::State& state) {
    if (QGuiApplication::platformName() == "xcb") return true;
    state.SkipWithError("needs an X server: QT_QPA_PLATFORM=xcb DISPLAY=...");
    return false;
}

// Lets the toolkit show the window and paint it.
void waitExposed(QWidget* widget) {
    const Clock::time_point limit = Clock::now() + 5s;
    while ((!widget->windowHandle() || !widget->windowHandle()->isExposed()) &&
           Clock::now() < limit)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The application with the full results and its window at a size, shown.
struct Scene {
    std::unique_ptr<class App> app;
    pf::Ref<class Window7> window;
    QWidget* widget = nullptr;
    std::string base;

    Scene(int width, int height) {
        base = benchDataFolderWithResults("sv-outside", SV_FULL_RESULTS);
        app = std::make_unique<class App>();
        app->Event_Open();
        window = pf::Window::create<class Window7>();
        window->setBounds(kLeft, kTop, width, height);
        window->Show();
        widget = pf::testsupport::GuiProbe::widget(*window);
        waitExposed(widget);
    }
    ~Scene() {
        window->Close();
        pf::testsupport::GuiProbe::processEvents();
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
    xcb_window_t id() const { return static_cast<xcb_window_t>(widget->winId()); }
    QSize size() const { return widget->size(); }
    // The middle of a control, in the window's coordinates.
    QPoint middle(const pf::RectControl& control) const {
        QWidget* w = pf::testsupport::GuiProbe::widget(control);
        return w->mapTo(widget, w->rect().center());
    }
};

// The whole window of that content size, its menu bar included. Not while a scene is open.
QSize topLevelSize(int width, int height) {
    static int menuBar = -1;
    if (menuBar < 0) {
        Scene scene(640, 560);
        menuBar = scene.widget->height() - 560;
    }
    return QSize(width, height + menuBar);
}

// A bare window that paints one picture over its whole area, another one after each click.
class BareWindow : public QWidget {
public:
    explicit BareWindow(QSize size) {
        for (int k = 0; k < 2; ++k) {
            pictures_[k] = QImage(1600, 1200, QImage::Format_RGB32);
            pictures_[k].fill(k ? QColor(208, 208, 208) : QColor(200, 204, 208));
        }
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(kLeft, kTop, size.width(), size.height());
        show();
        waitExposed(this);
    }
    xcb_window_t id() { return static_cast<xcb_window_t>(winId()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, pictures_[current_]);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        current_ = 1 - current_;
        update();
    }

private:
    QImage pictures_[2];
    int current_ = 0;
};

constexpr int kIterations = 20;

int width(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}
int height(const benchmark::State& state) {
    return static_cast<int>(state.range(1));
}

// A click on the bare window: its whole repaint.
void OutsideClick_Bare(benchmark::State& state) {
    if (!onX(state)) return;
    Outsider outsider;
    if (!outsider.ok()) return state.SkipWithError("the X server lacks DAMAGE or XTEST");
    BareWindow bare(topLevelSize(width(state), height(state)));
    outsider.watch(bare.id());
    outsider.settle(Clock::now(), false);
    outsider.movePointer(outsider.onScreen(bare.id(), bare.rect().center()));
    outsider.settle(Clock::now(), false);
    Figures figures;
    for (auto _ : state) {
        if (!figures.add(state, outsider.settle(outsider.click(), true)))
            return state.SkipWithError("no repaint seen");
    }
    figures.report(state);
}

// The toolbar button of a page.
pf::Ref<QRV_UI_ToolbarButton> pageButton(const class Window7& window, const std::string& page) {
    if (page == "groups") return window.ToolbarButton_Groups();
    if (page == "stage2") return window.ToolbarButton_Stage2();
    if (page == "matchdetail") return window.ToolbarButton_MatchDetail();
    if (page == "options") return window.ToolbarButton_Options();
    return window.ToolbarButton_Matches();
}

// A click on a page's toolbar button, from the calendar (the calendar from the groups).
void OutsidePageSwitch(benchmark::State& state, const char* page) {
    if (!onX(state)) return;
    Outsider outsider;
    if (!outsider.ok()) return state.SkipWithError("the X server lacks DAMAGE or XTEST");
    Scene scene(width(state), height(state));
    const std::string from = std::string(page) == "calendar" ? "groups" : "calendar";
    const QPoint fromAt =
        outsider.onScreen(scene.id(), scene.middle(*pageButton(*scene.window, from)));
    const QPoint toAt =
        outsider.onScreen(scene.id(), scene.middle(*pageButton(*scene.window, page)));
    outsider.watch(scene.id());
    outsider.settle(Clock::now(), false);
    Figures figures;
    for (auto _ : state) {
        outsider.movePointer(fromAt);
        outsider.settle(Clock::now(), false);
        outsider.settle(outsider.click(), true);
        outsider.movePointer(toAt);
        outsider.settle(Clock::now(), false);
        if (!figures.add(state, outsider.settle(outsider.click(), true)))
            return state.SkipWithError("no repaint seen");
        if (scene.app->pref_CurrentPanelId != page)
            return state.SkipWithError("the click did not switch the page");
    }
    figures.report(state);
}

// The window's content from 640x560 to the size and back, set from outside: the time is the
// growth's; the counters shrink_* are the way back's.
template <class Target>
void measureResizes(benchmark::State& state, Outsider& outsider, Target& target, QSize small,
                    QSize large) {
    outsider.watch(target.id());
    outsider.settle(Clock::now(), false);
    Figures grow, shrink;
    for (auto _ : state) {
        if (!grow.add(state, outsider.settle(outsider.resize(target.id(), large), true)))
            return state.SkipWithError("no repaint seen");
        if (target.size() != large) return state.SkipWithError("the window kept its size");
        shrink.add(outsider.settle(outsider.resize(target.id(), small), true));
    }
    grow.report(state);
    shrink.report(state, "shrink_");
}

void OutsideResize_Bare(benchmark::State& state) {
    if (!onX(state)) return;
    Outsider outsider;
    if (!outsider.ok()) return state.SkipWithError("the X server lacks DAMAGE or XTEST");
    const QSize small = topLevelSize(640, 560), large = topLevelSize(width(state), height(state));
    BareWindow bare(small);
    measureResizes(state, outsider, bare, small, large);
}

void OutsideResize_Program(benchmark::State& state) {
    if (!onX(state)) return;
    Outsider outsider;
    if (!outsider.ok()) return state.SkipWithError("the X server lacks DAMAGE or XTEST");
    const QSize small = topLevelSize(640, 560), large = topLevelSize(width(state), height(state));
    Scene scene(640, 560);
    measureResizes(state, outsider, scene, small, large);
}

// ---- A window in a process of its own: first visits and the grip ------------------------------

// In the child: the window's id and the points the parent aims at (window coordinates), one a
// line, then "ready". Each line then read from the input is answered with `state()`, except
// "memory", answered with the process's peak and present memory in KiB and the top-level
// window's size ("memory PEAK NOW WIDTHxHEIGHT"), and "points", answered with the points where
// they are now, then "ready"; the process ends when its input closes.
int serve(QWidget* top, const std::function<std::map<std::string, QPoint>()>& points,
          const std::function<std::string()>& state) {
    const auto printPoints = [&] {
        for (const auto& [name, at] : points())
            std::printf("at %s %d %d\n", name.c_str(), at.x(), at.y());
        std::printf("ready\n");
    };
    std::printf("window %u\n", static_cast<unsigned>(top->winId()));
    printPoints();
    std::fflush(stdout);
    QSocketNotifier input(0, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char text[256];
        const ssize_t n = read(0, text, sizeof text);
        if (n <= 0) return QApplication::quit();
        pending.append(text, static_cast<size_t>(n));
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line == "memory") {
                std::printf("memory %ld %ld %dx%d\n", procStatusKiB("VmHWM:"),
                            procStatusKiB("VmRSS:"), top->width(), top->height());
            } else if (line == "points") {
                printPoints();
            } else {
                std::printf("%s\n", state().c_str());
            }
        }
        std::fflush(stdout);
    });
    return QApplication::exec();
}

// Makes the window the active one, as a window manager does with a window just started (without
// one, a window gets no focus).
void activate(QWidget* top) {
    top->activateWindow();
    const Clock::time_point limit = Clock::now() + 2s;
    while (!top->isActiveWindow() && Clock::now() < limit)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The middle of a control, in its top-level window's coordinates.
QPoint middleIn(QWidget* top, const pf::RectControl& control) {
    QWidget* w = pf::testsupport::GuiProbe::widget(control);
    return w->mapTo(top, w->rect().center());
}

// The program on the full results, its window at the size, on the page `start`.
int serveProgram(int width, int height, const char* start) {
    const std::string base = benchDataFolderWithResults("sv-outside-child", SV_FULL_RESULTS);
    auto app = std::make_unique<class App>();
    app->Event_Open();
    pf::Ref<class Window7> window = pf::Window::create<class Window7>();
    window->switchPanel(start);
    window->setBounds(kLeft, kTop, width, height);
    QWidget* top = pf::testsupport::GuiProbe::widget(*window);
    window->Show();
    waitExposed(top);
    activate(top);
    const auto points = [&] {
        std::map<std::string, QPoint> at;
        at["calendar"] = middleIn(top, *window->ToolbarButton_Matches());
        at["groups"] = middleIn(top, *window->ToolbarButton_Groups());
        at["stage2"] = middleIn(top, *window->ToolbarButton_Stage2());
        at["matchdetail"] = middleIn(top, *window->ToolbarButton_MatchDetail());
        at["options"] = middleIn(top, *window->ToolbarButton_Options());
        at["bystage"] = middleIn(top, *window->ButtonByStage());
        at["grip"] = middleIn(top, *window->QRV_UI_Button2());
        return at;
    };
    QApplication::processEvents();
    const int status = serve(top, points, [&] {
        return app->pref_CurrentPanelId.str() + " " + std::to_string(window->matchesGroupingOrder) +
               " " + app->pref_CurrentLanguageID.str();
    });
    std::error_code ignored;
    fs::remove_all(base, ignored);
    std::_Exit(status);
}

// The bare window with a size grip of the toolkit in its bottom-right corner.
class BareGripWindow : public BareWindow {
public:
    explicit BareGripWindow(QSize size) : BareWindow(size), grip_(this) {
        grip_.resize(grip_.sizeHint());
        placeGrip();
        grip_.show();
    }
    QPoint gripMiddle() const { return grip_.geometry().center(); }

protected:
    void resizeEvent(QResizeEvent*) override { placeGrip(); }

private:
    void placeGrip() { grip_.move(width() - grip_.width(), height() - grip_.height()); }
    QSizeGrip grip_;
};

int serveBare(int width, int height) {
    BareGripWindow bare(QSize(width, height));
    activate(&bare);
    const auto points = [&] {
        std::map<std::string, QPoint> at;
        at["middle"] = bare.rect().center();
        at["grip"] = bare.gripMiddle();
        return at;
    };
    return serve(&bare, points, [&] {
        return std::to_string(bare.width()) + "x" + std::to_string(bare.height());
    });
}

// The parent's side of a served window.
class Served {
public:
    // "program WIDTH HEIGHT START" or "bare WIDTH HEIGHT" (top-level size).
    explicit Served(const QStringList& what) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(), QStringList{"--serve"} + what);
        readPoints();
    }
    // The points where they are now (after a resize, say).
    void refreshPoints() {
        process_.write("points\n");
        process_.waitForBytesWritten(1000);
        readPoints();
    }
    ~Served() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(2000);
    }
    bool ok() const { return id_ != XCB_NONE && !points_.empty(); }
    xcb_window_t id() const { return id_; }
    QPoint at(const std::string& name) const {
        const auto found = points_.find(name);
        return found == points_.end() ? QPoint(-1, -1) : found->second;
    }
    // The child's state line: the page, the calendar's grouping and the language, or the size.
    std::string state() { return ask("?"); }
    // The child's memory: its peak and present resident size in KiB and its window's size; -1
    // and an empty size when it does not answer.
    struct Memory {
        long peakKiB = -1;
        long nowKiB = -1;
        QSize size;
    };
    Memory memory() {
        const QList<QByteArray> f = QByteArray::fromStdString(ask("memory")).split(' ');
        Memory m;
        if (f.size() != 4 || f[0] != "memory") return m;
        m.peakKiB = f[1].toLong();
        m.nowKiB = f[2].toLong();
        const QList<QByteArray> wh = f[3].split('x');
        if (wh.size() == 2) m.size = QSize(wh[0].toInt(), wh[1].toInt());
        return m;
    }

private:
    void readPoints() {
        while (process_.waitForReadyRead(10000) || process_.canReadLine()) {
            bool ready = false;
            while (process_.canReadLine()) {
                const QList<QByteArray> f = process_.readLine().trimmed().split(' ');
                if (f.size() == 2 && f[0] == "window") id_ = f[1].toUInt();
                if (f.size() == 4 && f[0] == "at")
                    points_[f[1].toStdString()] = QPoint(f[2].toInt(), f[3].toInt());
                if (f.size() == 1 && f[0] == "ready") ready = true;
            }
            if (ready) break;
        }
    }

    std::string ask(const char* question) {
        process_.write(question);
        process_.write("\n");
        process_.waitForBytesWritten(1000);
        while (!process_.canReadLine() && process_.waitForReadyRead(2000)) {
        }
        return process_.readLine().trimmed().toStdString();
    }

public:
private:
    QProcess process_;
    xcb_window_t id_ = XCB_NONE;
    std::map<std::string, QPoint> points_;
};

QStringList sizeArgs(QSize size) {
    return {QString::number(size.width()), QString::number(size.height())};
}

// The page where a first visit starts, and what the click should show.
struct Visit {
    const char* target;  // the point clicked
    const char* start;   // the page the program opens on
    const char* shown;   // the child's state line after the click, its first word(s)
};

// In a child just started and watched by `outsider`: once its start has settled (and, with
// `enlargeTo`, its window was enlarged to that size from outside), the pointer moved onto `point`
// and a click, its repaints added to `figures`. False when no repaint was seen.
bool firstClick(benchmark::State& state, Outsider& outsider, Served& child, const char* point,
                std::optional<QSize> enlargeTo, Figures& figures) {
    outsider.watch(child.id());
    outsider.settle(Clock::now(), false);
    if (enlargeTo) {
        std::this_thread::sleep_for(kBeforeFirstVisit);
        outsider.settle(outsider.resize(child.id(), *enlargeTo), true);
        child.refreshPoints();
    }
    outsider.movePointer(outsider.onScreen(child.id(), child.at(point)));
    outsider.settle(Clock::now(), false);
    std::this_thread::sleep_for(kBeforeFirstVisit);
    return figures.add(state, outsider.settle(outsider.click(), true));
}

// The first click to a page in a program that was just started on another: a fresh process for
// each round. The state line checks the click's effect.
void FirstVisit_Program(benchmark::State& state, Visit visit) {
    if (!onX(state)) return;
    Outsider outsider;
    if (!outsider.ok()) return state.SkipWithError("the X server lacks DAMAGE or XTEST");
    Figures figures;
    for (auto _ : state) {
        Served program(QStringList{"program"} + sizeArgs(QSize(width(state), height(state))) +
                       QStringList{visit.start});
        if (!program.ok()) return state.SkipWithError("the program did not start");
        if (!firstClick(state, outsider, program, visit.target, std::nullopt, figures))
            return state.SkipWithError("no repaint seen");
        const std::string shown = program.state();
        if (shown.rfind(visit.shown, 0) != 0)
            return state.SkipWithError(("the click did not show the page: " + shown).c_str());
    }
    figures.report(state);
}

// The first click to a page after the window was enlarged from 640x560 to the size, in a program
// just started on another page (whose pages not shown were painted at 640x560 meanwhile): a fresh
// process for each round.
void FirstVisitEnlarged_Program(benchmark::State& state, Visit visit) {
    if (!onX(state)) return;
    Outsider outsider;
    if (!outsider.ok()) return state.SkipWithError("the X server lacks DAMAGE or XTEST");
    const QSize size = topLevelSize(width(state), height(state));
    Figures figures;
    for (auto _ : state) {
        Served program(QStringList{"program", "640", "560", visit.start});
        if (!program.ok()) return state.SkipWithError("the program did not start");
        if (!firstClick(state, outsider, program, visit.target, size, figures))
            return state.SkipWithError("no repaint seen");
        const std::string shown = program.state();
        if (shown.rfind(visit.shown, 0) != 0)
            return state.SkipWithError(("the click did not show the page: " + shown).c_str());
    }
    figures.report(state);
}

// The first click on a bare window enlarged from 640x560 to the size: a fresh process for each
// round.
void FirstVisitEnlarged_Bare(benchmark::State& state) {
    if (!onX(state)) return;
    Outsider outsider;
    if (!outsider.ok()) return state.SkipWithError("the X server lacks DAMAGE or XTEST");
    const QSize size = topLevelSize(width(state), height(state));
    Figures figures;
    for (auto _ : state) {
        Served bare(QStringList{"bare"} + sizeArgs(topLevelSize(640, 560)));
        if (!bare.ok()) return state.SkipWithError("the bare window did not start");
        if (!firstClick(state, outsider, bare, "middle", size, figures))
            return state.SkipWithError("no repaint seen");
    }
    figures.report(state);
}

// A click on the groups page's button about one second after a fresh program was ready (just
// started on the calendar, a fresh process for each round), when the window paints the pages not
// shown: round k clicks kHoldFrom + k * kHoldStep ms after the program was ready. The counters
// are the median and the longest time to the last repaint (last_ms, max_last_ms), beside the
// same click 2.5 s after the start (settled_last_ms, from the first rounds' processes).
constexpr auto kHoldFrom = 850ms;
constexpr auto kHoldStep = 20ms;

void ClickWhileHiddenPagesPaint_Program(benchmark::State& state) {
    if (!onX(state)) return;
    Outsider outsider;
    if (!outsider.ok()) return state.SkipWithError("the X server lacks DAMAGE or XTEST");
    Figures figures, settled;
    double longest = 0;
    int round = 0;
    for (auto _ : state) {
        Served program(QStringList{"program"} + sizeArgs(QSize(width(state), height(state))) +
                       QStringList{"calendar"});
        const Clock::time_point ready = Clock::now();
        if (!program.ok()) return state.SkipWithError("the program did not start");
        outsider.watch(program.id());
        outsider.movePointer(outsider.onScreen(program.id(), program.at("groups")));
        std::this_thread::sleep_until(ready + kHoldFrom + kHoldStep * round++);
        const Outsider::Settled s = outsider.settle(outsider.click(), true);
        if (!figures.add(state, s)) return state.SkipWithError("no repaint seen");
        longest = std::max(longest, std::chrono::duration<double, std::milli>(s.toLast).count());
        if (program.state().rfind("groups", 0) != 0)
            return state.SkipWithError("the click did not show the page");
        // Back to the calendar, then the same click once the start has settled.
        outsider.movePointer(outsider.onScreen(program.id(), program.at("calendar")));
        outsider.settle(outsider.click(), true);
        outsider.movePointer(outsider.onScreen(program.id(), program.at("groups")));
        std::this_thread::sleep_until(ready + kBeforeFirstVisit);
        outsider.settle(Clock::now(), false);
        settled.add(outsider.settle(outsider.click(), true));
    }
    figures.report(state);
    settled.report(state, "settled_");
    state.counters["max_last_ms"] = longest;
}

// The first click on a bare window that was just started: a fresh process for each round.
void FirstVisit_Bare(benchmark::State& state) {
    if (!onX(state)) return;
    Outsider outsider;
    if (!outsider.ok()) return state.SkipWithError("the X server lacks DAMAGE or XTEST");
    const QSize size = topLevelSize(width(state), height(state));
    Figures figures;
    for (auto _ : state) {
        Served bare(QStringList{"bare"} + sizeArgs(size));
        if (!bare.ok()) return state.SkipWithError("the bare window did not start");
        if (!firstClick(state, outsider, bare, "middle", std::nullopt, figures))
            return state.SkipWithError("no repaint seen");
    }
    figures.report(state);
}

// The grip dragged from the window's size to the larger one in steps, each timed to its last
// repaint, then back in as many steps (shrink_*). The time is the growth's steps; first_grow_ms
// is the first step of the first drag, the window's first growth. One process for the run.
void measureGrip(benchmark::State& state, Outsider& outsider, Served& served, QSize from,
                 QSize to) {
    constexpr int kSteps = 8;
    const QPoint grip = outsider.onScreen(served.id(), served.at("grip"));
    const QPoint delta(to.width() - from.width(), to.height() - from.height());
    outsider.watch(served.id());
    outsider.settle(Clock::now(), false);
    Figures grow, shrink;
    double firstGrow = -1;
    for (auto _ : state) {
        outsider.movePointer(grip);
        outsider.settle(Clock::now(), false);
        outsider.button(true);
        outsider.settle(Clock::now(), false);
        double total = 0;
        for (int k = 1; k <= kSteps; ++k) {
            const Outsider::Settled s =
                outsider.settle(outsider.dragTo(grip + delta * k / kSteps), true);
            if (!s.repaints) return state.SkipWithError("no repaint seen");
            grow.add(s);
            total += std::chrono::duration<double>(s.toLast).count();
            if (firstGrow < 0)
                firstGrow = std::chrono::duration<double, std::milli>(s.toLast).count();
        }
        for (int k = kSteps - 1; k >= 0; --k)
            shrink.add(outsider.settle(outsider.dragTo(grip + delta * k / kSteps), true));
        outsider.button(false);
        outsider.settle(Clock::now(), false);
        state.SetIterationTime(total);
    }
    grow.report(state);
    shrink.report(state, "shrink_");
    state.counters["first_grow_ms"] = firstGrow;
    if (served.state().empty()) state.SkipWithError("the window did not answer");
}

void Grip_Bare(benchmark::State& state) {
    if (!onX(state)) return;
    Outsider outsider;
    if (!outsider.ok()) return state.SkipWithError("the X server lacks DAMAGE or XTEST");
    Served bare(QStringList{"bare"} + sizeArgs(topLevelSize(640, 560)));
    if (!bare.ok()) return state.SkipWithError("the bare window did not start");
    measureGrip(state, outsider, bare, QSize(640, 560), QSize(width(state), height(state)));
}

void Grip_Program(benchmark::State& state) {
    if (!onX(state)) return;
    Outsider outsider;
    if (!outsider.ok()) return state.SkipWithError("the X server lacks DAMAGE or XTEST");
    Served program(QStringList{"program", "640", "560", "calendar"});
    if (!program.ok()) return state.SkipWithError("the program did not start");
    measureGrip(state, outsider, program, QSize(640, 560), QSize(width(state), height(state)));
}

// The grip dragged kGripSizes times, each drag released at a window size not seen before (the
// content between 640x560 and 1400x1000), in a fresh bare window with a size grip and in a fresh
// program, one after the other in each round. The counters are medians over the rounds of each
// process's peak memory (VmHWM) in MiB: at the start (*_start_MiB), after all drags (*_peak_MiB),
// and the program's peak over the bare window's (over_MiB); *_now_MiB the resident memory at the
// end. The time is the program's drags.
constexpr int kGripSizes = 72;

// The content size of the kth drag: no two alike (263 and 151 are prime to 761 and 441).
QSize gripSize(int k) {
    return QSize(640 + (k + 1) * 263 % 761, 560 + (k + 1) * 151 % 441);
}

// Drags the grip to each size in turn; the child's memory after the last, or nothing when a drag
// did not take the window to its size.
std::optional<Served::Memory> dragToSizes(Outsider& outsider, Served& served) {
    outsider.watch(served.id());
    outsider.settle(Clock::now(), false);
    QSize content(640, 560);
    QPoint grip = outsider.onScreen(served.id(), served.at("grip"));
    const Served::Memory start = served.memory();
    const QSize chrome = start.size - content;
    for (int k = 0; k < kGripSizes; ++k) {
        const QSize next = gripSize(k);
        const QPoint to =
            grip + QPoint(next.width() - content.width(), next.height() - content.height());
        outsider.movePointer(grip);
        outsider.settle(Clock::now(), false);
        outsider.button(true);
        outsider.settle(Clock::now(), false);
        outsider.settle(outsider.dragTo(to), true);
        outsider.button(false);
        outsider.settle(Clock::now(), false);
        grip = to;
        content = next;
    }
    Served::Memory end = served.memory();
    if (end.size != content + chrome) return std::nullopt;
    return end;
}

void GripSizes(benchmark::State& state) {
    if (!onX(state)) return;
    Outsider outsider;
    if (!outsider.ok()) return state.SkipWithError("the X server lacks DAMAGE or XTEST");
    std::vector<double> bareStart, barePeak, bareNow, programStart, programPeak, programNow, over;
    const auto mib = [](long kib) { return static_cast<double>(kib) / 1024.0; };
    for (auto _ : state) {
        double bare = 0;
        {
            Served served(QStringList{"bare"} + sizeArgs(topLevelSize(640, 560)));
            if (!served.ok()) return state.SkipWithError("the bare window did not start");
            const Served::Memory start = served.memory();
            const std::optional<Served::Memory> end = dragToSizes(outsider, served);
            if (!end) return state.SkipWithError("the bare window did not take the sizes");
            bareStart.push_back(mib(start.peakKiB));
            barePeak.push_back(bare = mib(end->peakKiB));
            bareNow.push_back(mib(end->nowKiB));
        }
        Served served(QStringList{"program", "640", "560", "calendar"});
        if (!served.ok()) return state.SkipWithError("the program did not start");
        // As the bare window: the drags start once the program has settled.
        std::this_thread::sleep_for(kBeforeFirstVisit);
        const Served::Memory start = served.memory();
        const Clock::time_point began = Clock::now();
        const std::optional<Served::Memory> end = dragToSizes(outsider, served);
        if (!end) return state.SkipWithError("the program did not take the sizes");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
        programStart.push_back(mib(start.peakKiB));
        programPeak.push_back(mib(end->peakKiB));
        programNow.push_back(mib(end->nowKiB));
        over.push_back(mib(end->peakKiB) - bare);
    }
    state.counters["bare_start_MiB"] = medianOf(bareStart);
    state.counters["bare_peak_MiB"] = medianOf(barePeak);
    state.counters["bare_now_MiB"] = medianOf(bareNow);
    state.counters["program_start_MiB"] = medianOf(programStart);
    state.counters["program_peak_MiB"] = medianOf(programPeak);
    state.counters["program_now_MiB"] = medianOf(programNow);
    state.counters["over_MiB"] = medianOf(over);
}

#define SV_OUTSIDE(b) b->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond)
#define SV_PAGE(page) \
    SV_OUTSIDE(       \
        BENCHMARK_CAPTURE(OutsidePageSwitch, page, #page)->Args({640, 560})->Args({1400, 1000}))

SV_OUTSIDE(BENCHMARK(OutsideClick_Bare)->Args({640, 560})->Args({1400, 1000}));
SV_PAGE(calendar);
SV_PAGE(groups);
SV_PAGE(stage2);
SV_PAGE(matchdetail);
SV_PAGE(options);
SV_OUTSIDE(BENCHMARK(OutsideResize_Bare)->Args({1400, 1000}));
SV_OUTSIDE(BENCHMARK(OutsideResize_Program)->Args({1400, 1000}));

constexpr int kFreshRounds = 10;
#define SV_FRESH(b)                     \
    b->UseManualTime()                  \
        ->Iterations(kFreshRounds)      \
        ->Unit(benchmark::kMillisecond) \
        ->Args({640, 560})              \
        ->Args({1400, 1000})
#define SV_VISIT(name, target, start, shown) \
    SV_FRESH(BENCHMARK_CAPTURE(FirstVisit_Program, name, Visit{target, start, shown}))

SV_FRESH(BENCHMARK(FirstVisit_Bare));
SV_VISIT(groups, "groups", "calendar", "groups");
SV_VISIT(stage2, "stage2", "calendar", "stage2");
SV_VISIT(matchdetail, "matchdetail", "calendar", "matchdetail");
SV_VISIT(options, "options", "calendar", "options");
SV_VISIT(calendar, "calendar", "groups", "calendar");
SV_VISIT(calendar_by_stage, "bystage", "calendar", "calendar 1");
SV_OUTSIDE(BENCHMARK(ClickWhileHiddenPagesPaint_Program)->Args({640, 560})->Args({1400, 1000}));
SV_OUTSIDE(BENCHMARK(FirstVisitEnlarged_Bare)->Args({1400, 1000}))->Iterations(kFreshRounds);
SV_OUTSIDE(BENCHMARK_CAPTURE(FirstVisitEnlarged_Program, groups,
                             Visit{"groups", "calendar", "groups"})
               ->Args({1400, 1000}))
    ->Iterations(kFreshRounds);
SV_OUTSIDE(BENCHMARK_CAPTURE(FirstVisitEnlarged_Program, matchdetail,
                             Visit{"matchdetail", "calendar", "matchdetail"})
               ->Args({1400, 1000}))
    ->Iterations(kFreshRounds);
SV_OUTSIDE(BENCHMARK(Grip_Bare)->Args({1400, 1000}))->Iterations(5);
SV_OUTSIDE(BENCHMARK(Grip_Program)->Args({1400, 1000}))->Iterations(5);
BENCHMARK(GripSizes)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless a display platform is asked for (QT_QPA_PLATFORM=xcb under Xvfb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    if (argc >= 5 && std::strcmp(argv[1], "--serve") == 0) {
        const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
        if (std::strcmp(argv[2], "program") == 0 && argc == 6) return serveProgram(w, h, argv[5]);
        if (std::strcmp(argv[2], "bare") == 0) return serveBare(w, h);
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
