#pragma once

#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/gui/BevelButton.h"
#include "platform/gui/CheckBox.h"
#include "platform/gui/StaticText.h"
#include "platform/gui/TextArea.h"
#include "platform/gui/TextField.h"
#include "platform/gui/Window.h"

// The diagnostics console: a window, hidden until debugging starts, whose text area collects log
// lines. Messages are written only while debugging and logging are both on; status lines always.
// Reached through the global accessor QRV_Debug(), which makes it on first use. Its controls are
// made when it is first shown or a control is first asked for; what is written before is kept
// and shown then.
class QRV_Debug : public pf::Window {
public:
    // Sets up the window, then writes "Debug initialized". Stays hidden; no control made yet.
    QRV_Debug();

    virtual void Layout();
    virtual void CreateControls();
    virtual void _CreateControls0();

    virtual pf::Ref<pf::TextArea> Log();
    virtual pf::Ref<pf::CheckBox> CheckBoxAbilitaDebug();
    virtual pf::Ref<pf::StaticText> StaticText1();
    virtual pf::Ref<pf::StaticText> StaticText2();
    virtual pf::Ref<pf::StaticText> StaticText3();
    virtual pf::Ref<pf::StaticText> StaticText4();
    virtual pf::Ref<pf::TextField> TextField1();
    virtual pf::Ref<pf::TextField> TextField2();
    virtual pf::Ref<pf::TextField> TextField3();
    virtual pf::Ref<pf::TextField> TextField4();
    virtual pf::Ref<pf::StaticText> StaticText5();
    virtual pf::Ref<pf::CheckBox> CheckBoxAbilitaLog();
    virtual pf::Ref<pf::BevelButton> BevelButton1();

    virtual void CheckBoxAbilitaDebug_Action(pf::CheckBox& sender);
    virtual void CheckBoxAbilitaLog_Action(pf::CheckBox& sender);
    virtual void BevelButton1_Action(pf::BevelButton& sender);

    // Writes the message as one line while debugging and logging are both on.
    virtual void logMessage(const pf::String& message);
    // Logging on, then "Log enabled".
    virtual void enableLog();
    // "Log disabled", then logging off.
    virtual void disableLog();
    // As logMessage(message); with timeStamp the line starts with the local date and time
    // ("YYYY-MM-DD HH:MM:SS") and a tab.
    virtual void logMessage(const pf::String& message, bool timeStamp);
    // As above, with the source and a tab before the message.
    virtual void logMessage(const pf::String& message, bool timeStamp, const pf::String& source);
    // Debugging on, "Debug started", and a hidden console shown at the top of the screen.
    virtual void start();
    // Debugging off, then "Debug stopped"; the window stays as it is.
    virtual void stop();
    // Empties the log, then "Log cleared".
    virtual void clearLog();

    // The trace text of line 1 or 2 (the labels StaticText1 and StaticText2); without making the
    // controls while they are not made. Other lines read empty and are not written.
    pf::String traceText(int line);
    void setTraceText(int line, const pf::String& text);
    // Whether the controls have been made.
    bool hasControls() const { return built_; }

    bool debugEnabled = false;

private:
    // Makes the controls once and puts what was written so far on them.
    void build();
    // Appends the line and the line end to the log and brings the end into view.
    void logWrite(const pf::String& line);
    pf::String timeStampPrefix(bool timeStamp) const;

    bool logEnabled = false;
    bool built_ = false;
    // The log and the trace lines written before the controls were made.
    pf::String pendingLog_;
    pf::String pendingTraces_[2];
    pf::String columnSeparator;
    pf::String lineSeparator;
};

// The console: the open one, or a new hidden one when there is none (also after it was closed).
pf::Ref<class QRV_Debug> QRV_Debug();
