/*
 * A debug console window whose controls are made lazily: the constructor only lays out the window
 * and queues a status line, and build() runs once, either from start() or from the first call to
 * any control accessor. Until then, logWrite and setTraceText keep text in pendingLog_ and
 * pendingTraces_. build() creates the controls from kControls at the design size, restores any
 * size set in the meantime so their locks stretch them, and moves the pending text and switch
 * states onto them. Messages pass only while debugEnabled and logEnabled are both true, while
 * status lines are always written. The checkbox and button handlers are bound after every control
 * exists, and they call the same public methods.
 */
#include "diagnostics/QRV_Debug.h"

#include "platform/core/Color.h"
#include "platform/core/Date.h"
#include "platform/gui/ImplicitInstance.h"
#include "platform/gui/System.h"

namespace {

// Design values read by Layout(), build() and start(); width and height are the size that the
// kControls bounds are laid out for.
struct WindowDesign {
    const char* title = "Debug";
    int width = 762;
    int height = 416;
    int minWidth = 64;
    int minHeight = 64;
    int maxWidth = 32000;
    int maxHeight = 32000;
    bool maximizeButton = false;
    // Where start() puts a hidden console.
    int startTop = 12;
};
constexpr WindowDesign kWindow;

// Picks which control type _CreateControls0 makes for a row.
enum class Kind { TextArea, CheckBox, StaticText, TextField, BevelButton };

// One row per control, with bounds in design-size coordinates. Each lock pins that edge to the
// window, so a control locked both left and right widens along with the window.
struct ControlDesign {
    const char* name;
    Kind kind;
    int left, top, width, height;
    bool lockLeft, lockTop, lockRight, lockBottom;
    // The caption for boxes and buttons, and the initial text for the other kinds.
    const char* text;
};

// The controls in creation order.
constexpr ControlDesign kControls[] = {
    {"Log", Kind::TextArea, 0, 51, 380, 345, true, true, true, true, ""},
    {"CheckBoxAbilitaDebug", Kind::CheckBox, 5, 4, 125, 20, true, true, false, false,
     "Abilita Debug"},
    {"StaticText1", Kind::StaticText, 392, 61, 360, 20, false, true, true, false, ""},
    {"StaticText2", Kind::StaticText, 392, 88, 360, 20, false, true, true, false, ""},
    {"StaticText3", Kind::StaticText, 392, 119, 360, 20, false, true, true, false, ""},
    {"StaticText4", Kind::StaticText, 392, 152, 360, 20, false, true, true, false, ""},
    {"TextField1", Kind::TextField, 392, 183, 360, 22, false, true, true, false, ""},
    {"TextField2", Kind::TextField, 392, 220, 360, 22, false, true, true, false, ""},
    {"TextField3", Kind::TextField, 392, 262, 360, 22, false, true, true, false, ""},
    {"TextField4", Kind::TextField, 392, 300, 360, 22, false, true, true, false, ""},
    {"StaticText5", Kind::StaticText, 6, 28, 33, 20, true, true, false, false, "Log:"},
    {"CheckBoxAbilitaLog", Kind::CheckBox, 41, 29, 103, 20, true, true, false, false,
     "Abilita Log"},
    {"BevelButton1", Kind::BevelButton, 254, 26, 126, 22, false, true, true, false, "Cancella"},
};

// Settings applied to the Log text area when it is created.
struct LogDesign {
    int textSize = 10;
    pf::Color textColor = pf::Color(0x000000);
    pf::Color backColor = pf::Color(0xFFFFFF);
    // The log keeps the newest lines only.
    int maxLines = 5000;
    // A scroll position past the end: brings the last line into view.
    int scrollToEnd = 999999;
};
constexpr LogDesign kLog;

// These lines go through logWrite, not logMessage, so they are written whether or not debugging
// and logging are on.
struct StatusLines {
    const char* initialized = "Debug initialized";
    const char* logEnabled = "Log enabled";
    const char* logDisabled = "Log disabled";
    const char* started = "Debug started";
    const char* stopped = "Debug stopped";
    const char* cleared = "Log cleared";
};
constexpr StatusLines kStatus;

// The column separator between the time stamp, the source and the message.
constexpr char kTab = '\t';

}  // namespace

// Layout comes first, so the window has its limits and design size before anything else touches
// it.
QRV_Debug::QRV_Debug() {
    Layout();
    columnSeparator = pf::String(std::string(1, kTab));
    lineSeparator = pf::EndOfLine();
    debugEnabled = false;
    // Must come after the separators, since logWrite appends lineSeparator; with no controls yet,
    // the line is kept in pendingLog_.
    logWrite(kStatus.initialized);
}

// Sets the window's size limits, then its design size, at its current position.
void QRV_Debug::Layout() {
    setTitle(kWindow.title);
    setMinWidth(kWindow.minWidth);
    setMinHeight(kWindow.minHeight);
    setMaxWidth(kWindow.maxWidth);
    setMaxHeight(kWindow.maxHeight);
    setMaximizeButton(kWindow.maximizeButton);
    setBounds(Left(), Top(), kWindow.width, kWindow.height);
}

void QRV_Debug::CreateControls() {
    _CreateControls0();
}

void QRV_Debug::build() {
    if (built_) return;
    // Set before anything is created: _CreateControls0 fetches controls through accessors that
    // call build(), and this early flag makes those calls return at once instead of recursing.
    built_ = true;
    // The controls' bounds are those of the design size; their locks follow a size set since.
    const int width = Width(), height = Height();
    // Worked: a window sized to 762 by 600 beforehand is shrunk to 762 by 416, the controls are
    // placed, and the window goes back to 600. Log, locked on all four edges, grows by 184 to 529
    // high, while the right-hand column, locked at the top, stays in place.
    const bool resized = width != kWindow.width || height != kWindow.height;
    if (resized) setBounds(Left(), Top(), kWindow.width, kWindow.height);
    CreateControls();
    if (resized) setBounds(Left(), Top(), width, height);
    // What was written meanwhile.
    CheckBoxAbilitaDebug()->setValueSilently(debugEnabled);
    CheckBoxAbilitaLog()->setValueSilently(logEnabled);
    StaticText1()->setText(pendingTraces_[0]);
    StaticText2()->setText(pendingTraces_[1]);
    pf::Ref<pf::TextArea> log = Log();
    // Queued lines appear in the order they were written, then the view jumps to the end.
    log->AppendText(pendingLog_);
    log->setScrollPosition(kLog.scrollToEnd);
    // Emptied so nothing is appended twice; from here on, logWrite and the trace methods work on
    // the controls.
    pendingLog_ = pf::String();
    pendingTraces_[0] = pendingTraces_[1] = pf::String();
}

pf::String QRV_Debug::traceText(int line) {
    if (line < 1 || line > 2) return pf::String();
    if (!built_) return pendingTraces_[line - 1];
    return (line == 1 ? StaticText1() : StaticText2())->Text();
}

void QRV_Debug::setTraceText(int line, const pf::String& text) {
    if (line < 1 || line > 2) return;
    // Before build, only the pending copy changes; build() puts it on the label later.
    if (!built_) {
        pendingTraces_[line - 1] = text;
        return;
    }
    (line == 1 ? StaticText1() : StaticText2())->setText(text);
}

void QRV_Debug::_CreateControls0() {
    // Rows are created in table order. Each case registers its control under the row's name before
    // setting it up, which is how the accessors find it through controlByName.
    for (const ControlDesign& d : kControls) {
        pf::Ref<pf::RectControl> control;
        switch (d.kind) {
            case Kind::TextArea: {
                auto area = pf::make<pf::TextArea>();
                addControl(area, d.name);
                area->setTextSize(kLog.textSize);
                area->setTextColor(kLog.textColor);
                area->setBackColor(kLog.backColor);
                area->setMaxLineCount(kLog.maxLines);
                area->setText(d.text);
                control = area;
                break;
            }
            case Kind::CheckBox: {
                // Unchecked, as both switches start off: a box shows the state of its switch.
                auto box = pf::make<pf::CheckBox>();
                addControl(box, d.name);
                box->setCaption(d.text);
                box->setValueSilently(false);
                control = box;
                break;
            }
            case Kind::StaticText: {
                auto label = pf::make<pf::StaticText>();
                addControl(label, d.name);
                label->setText(d.text);
                label->setTextAlign(pf::StaticText::Align::Left);
                label->setMultiline(false);
                control = label;
                break;
            }
            case Kind::TextField: {
                auto field = pf::make<pf::TextField>();
                addControl(field, d.name);
                field->setText(d.text);
                field->setPassword(false);
                control = field;
                break;
            }
            case Kind::BevelButton: {
                auto button = pf::make<pf::BevelButton>();
                addControl(button, d.name);
                button->setCaption(d.text);
                control = button;
                break;
            }
        }
        // Every Kind assigns control in its case, so these two calls reach each row. The bounds
        // are the design-size ones, which is why build() shrinks a resized window first.
        control->setBounds(d.left, d.top, d.width, d.height);
        control->setLocks(d.lockLeft, d.lockTop, d.lockRight, d.lockBottom);
    }
    // The handlers come last, so that setting up the controls runs none of them.
    pf::CheckBox* debugBox = CheckBoxAbilitaDebug().get();
    // Each lambda captures this and the control's raw pointer and passes the control as the
    // sender; the accessors used just above return at once because built_ is already set.
    debugBox->Action.bind([this, debugBox] { CheckBoxAbilitaDebug_Action(*debugBox); });
    pf::CheckBox* logBox = CheckBoxAbilitaLog().get();
    logBox->Action.bind([this, logBox] { CheckBoxAbilitaLog_Action(*logBox); });
    pf::BevelButton* clear = BevelButton1().get();
    clear->Action.bind([this, clear] { BevelButton1_Action(*clear); });
}

// Every accessor calls build() first, so asking for any one control makes all of them; the name
// finds the control registered in _CreateControls0.
pf::Ref<pf::TextArea> QRV_Debug::Log() {
    build();
    return pf::cast<pf::TextArea>(controlByName("Log"));
}
pf::Ref<pf::CheckBox> QRV_Debug::CheckBoxAbilitaDebug() {
    build();
    return pf::cast<pf::CheckBox>(controlByName("CheckBoxAbilitaDebug"));
}
pf::Ref<pf::StaticText> QRV_Debug::StaticText1() {
    build();
    return pf::cast<pf::StaticText>(controlByName("StaticText1"));
}
pf::Ref<pf::StaticText> QRV_Debug::StaticText2() {
    build();
    return pf::cast<pf::StaticText>(controlByName("StaticText2"));
}
pf::Ref<pf::StaticText> QRV_Debug::StaticText3() {
    build();
    return pf::cast<pf::StaticText>(controlByName("StaticText3"));
}
pf::Ref<pf::StaticText> QRV_Debug::StaticText4() {
    build();
    return pf::cast<pf::StaticText>(controlByName("StaticText4"));
}
pf::Ref<pf::TextField> QRV_Debug::TextField1() {
    build();
    return pf::cast<pf::TextField>(controlByName("TextField1"));
}
pf::Ref<pf::TextField> QRV_Debug::TextField2() {
    build();
    return pf::cast<pf::TextField>(controlByName("TextField2"));
}
pf::Ref<pf::TextField> QRV_Debug::TextField3() {
    build();
    return pf::cast<pf::TextField>(controlByName("TextField3"));
}
pf::Ref<pf::TextField> QRV_Debug::TextField4() {
    build();
    return pf::cast<pf::TextField>(controlByName("TextField4"));
}
pf::Ref<pf::StaticText> QRV_Debug::StaticText5() {
    build();
    return pf::cast<pf::StaticText>(controlByName("StaticText5"));
}
pf::Ref<pf::CheckBox> QRV_Debug::CheckBoxAbilitaLog() {
    build();
    return pf::cast<pf::CheckBox>(controlByName("CheckBoxAbilitaLog"));
}
pf::Ref<pf::BevelButton> QRV_Debug::BevelButton1() {
    build();
    return pf::cast<pf::BevelButton>(controlByName("BevelButton1"));
}

// The box's value after the click picks the path: checked starts debugging, unchecked stops it.
void QRV_Debug::CheckBoxAbilitaDebug_Action(pf::CheckBox& sender) {
    if (sender.Value()) {
        start();
    } else {
        stop();
    }
}

void QRV_Debug::CheckBoxAbilitaLog_Action(pf::CheckBox& sender) {
    if (sender.Value()) {
        enableLog();
    } else {
        disableLog();
    }
}

// The sender is not used; the button only clears the log.
void QRV_Debug::BevelButton1_Action(pf::BevelButton&) {
    clearLog();
}

// Unless both switches are on, the message is dropped, not queued.
void QRV_Debug::logMessage(const pf::String& message) {
    if (debugEnabled && logEnabled) logWrite(message);
}

void QRV_Debug::enableLog() {
    logEnabled = true;
    // The box is updated only when the controls are made, because calling the accessor would
    // otherwise build them; build() copies logEnabled onto the box later.
    if (built_) CheckBoxAbilitaLog()->setValueSilently(true);
    logWrite(kStatus.logEnabled);
}

void QRV_Debug::disableLog() {
    // logWrite ignores the switches, so this line is kept whether logging was on or not.
    logWrite(kStatus.logDisabled);
    logEnabled = false;
    if (built_) CheckBoxAbilitaLog()->setValueSilently(false);
}

void QRV_Debug::logMessage(const pf::String& message, bool timeStamp) {
    // The gate comes first: a held-back call reads no clock and joins no text.
    if (!(debugEnabled && logEnabled)) return;
    logMessage(timeStampPrefix(timeStamp) + message);
}

// Worked: with timeStamp false, source "Net" and message "ok", the line is "Net\tok"; with
// timeStamp true, the date-time and a tab come first.
void QRV_Debug::logMessage(const pf::String& message, bool timeStamp, const pf::String& source) {
    if (!(debugEnabled && logEnabled)) return;
    logMessage(timeStampPrefix(timeStamp) + source + columnSeparator + message);
}

void QRV_Debug::start() {
    // Unlike stop(), this builds the controls unconditionally, so the box and the log exist before
    // they are set.
    build();
    debugEnabled = true;
    CheckBoxAbilitaDebug()->setValueSilently(true);
    logWrite(kStatus.started);
    // Only a hidden window is moved: its top goes to 12 and its height to the available screen
    // height minus 12, so 1000 available gives 988.
    if (!Visible()) {
        setTop(kWindow.startTop);
        setHeight(pf::System::screenAvailableHeight() - Top());
        Show();
    }
}

// Neither hides the window nor builds the controls.
void QRV_Debug::stop() {
    debugEnabled = false;
    if (built_) CheckBoxAbilitaDebug()->setValueSilently(false);
    logWrite(kStatus.stopped);
}

void QRV_Debug::clearLog() {
    // Before build, clearing just drops the queued text. The status line is written afterwards, so
    // the log then starts with it.
    if (built_) {
        Log()->setText("");
    } else {
        pendingLog_ = pf::String();
    }
    logWrite(kStatus.cleared);
}

// Not gated: each caller that must respect the switches checks them before calling.
void QRV_Debug::logWrite(const pf::String& line) {
    if (!built_) {
        // Each queued line carries its own line end, so build() can append the whole string at
        // once.
        pendingLog_ = pendingLog_ + line + lineSeparator;
        return;
    }
    pf::Ref<pf::TextArea> log = Log();
    log->AppendText(line + lineSeparator);
    // kLog.scrollToEnd is past any line the log can hold, since it keeps at most 5000, so the last
    // line comes into view.
    log->setScrollPosition(kLog.scrollToEnd);
}

// Empty when no stamp is asked for, so callers can always concatenate the result.
pf::String QRV_Debug::timeStampPrefix(bool timeStamp) const {
    if (!timeStamp) return pf::String();
    return pf::Date::now().SQLDateTime() + columnSeparator;
}

// This function shares the class's name, so the class has to be written as "class QRV_Debug"
// wherever the function is in scope; the instance comes from ImplicitInstance.
pf::Ref<class QRV_Debug> QRV_Debug() {
    return pf::ImplicitInstance<class QRV_Debug>::get();
}
