/*
 * Drives the debug console returned by QRV_Debug() through its public calls and through clicks on
 * its controls, and checks the log text line by line. The console is one implicit instance. The
 * fixture closes any existing console so that each test gets a new one, then calls enableLog as
 * start-up does; that is why most expected logs begin with two status lines. start, stop,
 * enableLog, disableLog and clearLog write their status lines whatever the switches, while
 * logMessage writes only when debugging and logging are both on. The controls are built lazily,
 * and the text and state held before that show once they exist.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "diagnostics/QRV_Debug.h"
#include "platform/core/Date.h"
#include "platform/gui/ImplicitInstance.h"
#include "platform/gui/System.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/TestEnvironment.h"

namespace {

using pf::testsupport::GuiProbe;

// Reads the whole text of the Log control; expected strings include every trailing newline.
std::string logText() {
    return QRV_Debug()->Log()->Text().str();
}

// Reaches the Qt widget behind the control through GuiProbe and clicks it, so the control's own
// handler runs as it would for a user; the control must be backed by a QAbstractButton.
void click(const pf::Ref<pf::RectControl>& control) {
    static_cast<QAbstractButton*>(GuiProbe::widget(*control))->click();
}

// Every test starts from a console just made, as after the application's start-up call.
class Console : public testing::Test {
protected:
    void SetUp() override {
        // existing() is used so that no console is built just to be closed; after Close, the next
        // QRV_Debug() call builds a new one.
        if (auto old = pf::ImplicitInstance<class QRV_Debug>::existing()) old->Close();
        // Leaves "Debug initialized\nLog enabled\n" in the log, which later expectations start
        // from.
        QRV_Debug()->enableLog();
    }
    // Clears any fixed clock that a parameterised case set, so it does not carry over into the
    // next test.
    void TearDown() override { pf::Date::setClock(nullptr); }
};

TEST_F(Console, AfterStartUpTheLogHoldsTheTwoStatusLinesAndStaysHidden) {
    EXPECT_EQ(logText(), "Debug initialized\nLog enabled\n");
    EXPECT_FALSE(QRV_Debug()->Visible());
    EXPECT_FALSE(QRV_Debug()->debugEnabled);
    EXPECT_TRUE(QRV_Debug()->Title().equalsExact("Debug"));
    EXPECT_EQ(QRV_Debug()->Width(), 762);
    EXPECT_EQ(QRV_Debug()->Height(), 416);
    EXPECT_EQ(QRV_Debug()->MinWidth(), 64);
    EXPECT_EQ(QRV_Debug()->MinHeight(), 64);
    EXPECT_FALSE(QRV_Debug()->MaximizeButton());
}

// Debugging starts off, so none of the three forms of logMessage writes anything.
TEST_F(Console, NoFormWritesWhileDebuggingIsOff) {
    auto console = QRV_Debug();
    console->logMessage("a");
    console->logMessage("b", true);
    console->logMessage("c", true, "src");
    EXPECT_EQ(logText(), "Debug initialized\nLog enabled\n");
}

// start switches debugging on and disableLog switches logging off, so both messages are dropped
// while both status lines remain.
TEST_F(Console, NoFormWritesWhileLoggingIsOff) {
    auto console = QRV_Debug();
    console->start();
    console->disableLog();
    console->logMessage("a");
    console->logMessage("b", false, "src");
    EXPECT_EQ(logText(), "Debug initialized\nLog enabled\nDebug started\nLog disabled\n");
}

struct LogCase {
    const char* name;
    friend void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }
    // Chooses the overload that is called: 1 passes only the message, 2 adds the time-stamp flag,
    // 3 also passes the source.
    int form;  // number of arguments
    const char* message;
    bool timeStamp;
    const char* source;
    const char* line;
};

class ConsoleLines : public Console, public testing::WithParamInterface<LogCase> {};

TEST_P(ConsoleLines, WithBothSwitchesOnTheLineIsWritten) {
    const LogCase& c = GetParam();
    // 2012-06-08 18:00:05 UTC at the machine offset (UTC in tests).
    pf::Date::setClock([] { return int64_t{1339178405}; });
    auto console = QRV_Debug();
    console->start();
    // Replaces the start-up and "Debug started" lines with "Log cleared", so each case expects
    // exactly that line plus its own.
    console->clearLog();
    switch (c.form) {
        case 1:
            console->logMessage(c.message);
            break;
        case 2:
            console->logMessage(c.message, c.timeStamp);
            break;
        default:
            console->logMessage(c.message, c.timeStamp, c.source);
            break;
    }
    EXPECT_EQ(logText(), std::string("Log cleared\n") + c.line);
}

// A line is an optional stamp, then the source, then the message, separated by tabs; an empty
// source passed to the three-argument form still writes its tab.
INSTANTIATE_TEST_SUITE_P(
    AllForms, ConsoleLines,
    testing::Values(LogCase{"Plain", 1, "Move: X=12", false, "", "Move: X=12\n"},
                    LogCase{"NoStamp", 2, "hello", false, "", "hello\n"},
                    LogCase{"Stamp", 2, "hello", true, "", "2012-06-08 18:00:05\thello\n"},
                    LogCase{"Source", 3, "hello", false, "App", "App\thello\n"},
                    LogCase{"StampAndSource", 3, "hello", true, "App",
                            "2012-06-08 18:00:05\tApp\thello\n"},
                    LogCase{"EmptySource", 3, "hello", false, "", "\thello\n"},
                    LogCase{"EmptyMessage", 1, "", false, "", "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Console, StatusLinesAreWrittenWhateverTheSwitches) {
    auto console = QRV_Debug();
    console->disableLog();
    console->enableLog();
    // Repeating enableLog or stop writes the line again each time; repeated calls are not merged.
    console->enableLog();
    console->stop();
    console->stop();
    EXPECT_EQ(logText(),
              "Debug initialized\nLog enabled\nLog disabled\nLog enabled\nLog enabled\n"
              "Debug stopped\nDebug stopped\n");
}

TEST_F(Console, ClearLogLeavesOneLine) {
    auto console = QRV_Debug();
    console->clearLog();
    EXPECT_EQ(logText(), "Log cleared\n");
}

TEST_F(Console, StartShowsAHiddenConsoleAtTheTopOfTheScreen) {
    auto console = QRV_Debug();
    const int left = console->Left();
    const int width = console->Width();
    // Moves the console to top 12 and gives it the available screen height below that, keeping its
    // left edge and width.
    console->start();
    EXPECT_TRUE(console->Visible());
    EXPECT_EQ(console->Top(), 12);
    EXPECT_EQ(console->Height(), pf::System::screenAvailableHeight() - 12);
    EXPECT_EQ(console->Left(), left);
    EXPECT_EQ(console->Width(), width);

    console->setBounds(40, 50, 500, 300);
    // A second start on a console that is already showing keeps the bounds that were set, so the
    // move to the top happens only from hidden.
    console->start();
    EXPECT_EQ(console->Top(), 50);
    EXPECT_EQ(console->Height(), 300);
    console->stop();
    // stop switches debugging off but leaves the window showing.
    EXPECT_TRUE(console->Visible());
}

TEST_F(Console, EveryWrittenLineShowsTheEnd) {
    auto console = QRV_Debug();
    console->start();
    for (int i = 0; i < 200; ++i)
        console->logMessage("line " + std::to_string(i));
    // Lets the widget handle its pending events so the scroll range is up to date before it is
    // read.
    GuiProbe::processEvents();
    auto log = console->Log();
    EXPECT_GT(log->ScrollPositionMax(), 0);
    EXPECT_EQ(log->ScrollPosition(), log->ScrollPositionMax());
}

TEST_F(Console, TheLogKeepsTheNewest5000Lines) {
    auto console = QRV_Debug();
    console->start();
    for (int i = 1; i <= 5003; ++i)
        console->logMessage(std::to_string(i));
    const std::string text = logText();
    // 3 status lines and 5003 messages: the oldest 6 lines went.
    EXPECT_EQ(text.rfind("4\n", 0), 0u) << text.substr(0, 40);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5000);
    EXPECT_EQ(text.substr(text.size() - 5), "5003\n");
}

TEST_F(Console, TheCheckBoxesShowTheSwitchesAndAFirstClickSwitchesOn) {
    auto console = QRV_Debug();
    EXPECT_FALSE(console->CheckBoxAbilitaDebug()->Value());
    EXPECT_TRUE(console->CheckBoxAbilitaLog()->Value());  // enableLog at start-up

    // A click on this box follows the same path as start: debugging switches on, the box is
    // ticked, the console shows and "Debug started" is logged.
    click(console->CheckBoxAbilitaDebug());
    EXPECT_TRUE(console->debugEnabled);
    EXPECT_TRUE(console->CheckBoxAbilitaDebug()->Value());
    EXPECT_TRUE(console->Visible());

    // Switches logging off and logs "Log disabled", so "dropped" never reaches the log.
    click(console->CheckBoxAbilitaLog());
    EXPECT_FALSE(console->CheckBoxAbilitaLog()->Value());
    console->logMessage("dropped");

    console->stop();
    EXPECT_FALSE(console->CheckBoxAbilitaDebug()->Value());
    EXPECT_EQ(logText(),
              "Debug initialized\nLog enabled\nDebug started\nLog disabled\nDebug stopped\n");
}

TEST_F(Console, TheButtonClearsTheLog) {
    auto console = QRV_Debug();
    click(console->BevelButton1());
    EXPECT_EQ(logText(), "Log cleared\n");
}

TEST_F(Console, AClosedConsoleIsMadeAnewWithBothSwitchesOff) {
    auto first = QRV_Debug();
    first->start();
    first->Close();
    // The new console's log begins with only "Debug initialized", because no enableLog follows;
    // with both switches off, this message is dropped.
    QRV_Debug()->logMessage("dropped");
    auto second = QRV_Debug();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->debugEnabled);
    EXPECT_FALSE(second->Visible());
    EXPECT_EQ(logText(), "Debug initialized\n");
    // Once made, the new console is the one that later calls return.
    EXPECT_EQ(QRV_Debug(), second);
}

TEST_F(Console, TheThirteenControlsInCreationOrder) {
    auto console = QRV_Debug();
    const char* names[] = {
        "Log",         "CheckBoxAbilitaDebug", "StaticText1", "StaticText2", "StaticText3",
        "StaticText4", "TextField1",           "TextField2",  "TextField3",  "TextField4",
        "StaticText5", "CheckBoxAbilitaLog",   "BevelButton1"};
    // Asking for one control makes them all.
    ASSERT_TRUE(console->Log());
    // Control(i) follows creation order, so index i must match names[i].
    ASSERT_EQ(console->ControlCount(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_TRUE(console->Control(i)->Name().equalsExact(names[i]));
    EXPECT_TRUE(console->StaticText5()->Text().equalsExact("Log:"));
    EXPECT_TRUE(console->BevelButton1()->Caption().equalsExact("Cancella"));
    EXPECT_TRUE(console->CheckBoxAbilitaDebug()->Caption().equalsExact("Abilita Debug"));
    auto log = console->Log();
    EXPECT_EQ(log->Left(), 0);
    EXPECT_EQ(log->Top(), 51);
    EXPECT_EQ(log->Width(), 380);
    EXPECT_EQ(log->Height(), 345);
    // The labels written from outside.
    console->StaticText1()->setText(console->StaticText1()->Text() + "640|");
    EXPECT_TRUE(QRV_Debug()->StaticText1()->Text().equalsExact("640|"));
}

// Start-up pays for no control of a console nobody looks at; what was written shows once it is.
TEST_F(Console, ControlsAreMadeWhenFirstShownWithWhatWasWrittenBefore) {
    auto console = QRV_Debug();
    console->setTraceText(1, "640|");
    console->setTraceText(2, std::string(3, '-'));
    console->setTraceText(3, "not a line");
    console->disableLog();
    console->enableLog();
    console->stop();
    // The trace texts, switch changes and status lines so far have built no control.
    EXPECT_EQ(console->ControlCount(), 0);
    EXPECT_FALSE(console->hasControls());
    EXPECT_TRUE(console->traceText(1).equalsExact("640|"));
    // Trace label 3 reads back empty even though text was set for it.
    EXPECT_TRUE(console->traceText(3).isEmpty());

    // Building the controls here fills them with the lines already written, the switch states and
    // the trace labels held so far.
    console->start();
    EXPECT_TRUE(console->hasControls());
    EXPECT_EQ(console->ControlCount(), 13);
    EXPECT_TRUE(console->Visible());
    EXPECT_EQ(logText(),
              "Debug initialized\nLog enabled\nLog disabled\nLog enabled\nDebug stopped\n"
              "Debug started\n");
    EXPECT_TRUE(console->CheckBoxAbilitaDebug()->Value());
    EXPECT_TRUE(console->CheckBoxAbilitaLog()->Value());
    // Only after the controls exist does setTraceText write straight to the label, as the next two
    // lines show.
    EXPECT_TRUE(console->StaticText1()->Text().equalsExact("640|"));
    EXPECT_TRUE(console->StaticText2()->Text().equalsExact("---"));
    console->setTraceText(1, "608|");
    EXPECT_TRUE(console->StaticText1()->Text().equalsExact("608|"));
}

// A log cleared before the controls exist shows only the clearing.
TEST_F(Console, ClearedBeforeTheControlsExist) {
    auto console = QRV_Debug();
    console->clearLog();
    EXPECT_EQ(console->ControlCount(), 0);
    EXPECT_EQ(logText(), "Log cleared\n");
    // Asking for a checkbox builds the controls, which show the switches held until then:
    // debugging off, logging on.
    EXPECT_FALSE(console->CheckBoxAbilitaDebug()->Value());
    EXPECT_TRUE(console->CheckBoxAbilitaLog()->Value());
}

TEST_F(Console, ResizingKeepsTheRightColumnAtTheRightEdge) {
    auto console = QRV_Debug();
    // At 862 x 516.
    auto expectLargeLayout = [&] {
        // Compared with the 762 x 416 layout, 100 more in each direction adds 100 to the log's
        // width and height and moves StaticText1 from 392 to 492.
        EXPECT_EQ(console->Log()->Width(), 480);
        EXPECT_EQ(console->Log()->Height(), 445);
        EXPECT_EQ(console->StaticText1()->Left(), 492);
        EXPECT_EQ(console->BevelButton1()->Left(), 354);
        EXPECT_EQ(console->CheckBoxAbilitaDebug()->Left(), 5);
    };
    console->setWidth(862);
    console->setHeight(516);
    // The controls are first built inside this call, at the already enlarged size; the later
    // checks cover controls that follow a resize.
    expectLargeLayout();
    EXPECT_EQ(console->Width(), 862);
    EXPECT_EQ(console->Height(), 516);
    // Once the controls exist they follow the next resize too.
    console->setWidth(762);
    console->setHeight(416);
    EXPECT_EQ(console->Log()->Width(), 380);
    EXPECT_EQ(console->Log()->Height(), 345);
    EXPECT_EQ(console->StaticText1()->Left(), 392);
    console->setWidth(862);
    console->setHeight(516);
    expectLargeLayout();
}

TEST_F(Console, Screenshot) {
    auto console = QRV_Debug();
    console->start();
    console->logMessage("Paint BASE start: TableMatches 640,480", true, "Canvas");
    console->logMessage("Move: X=12 Y=30 itemIndex=4");
    console->StaticText1()->setText("640|655|");
    console->setHeight(416);
    GuiProbe::processEvents();
    const std::string path = svtest::makeTempDir("shots") + "/console.png";
    // The grab is of the whole window, so the picture must be 762 x 416; when SV_KEEP_SCREENSHOTS
    // names a folder, a copy is kept there.
    ASSERT_TRUE(GuiProbe::grabToPng(*console, path));
    QImage shot(QString::fromStdString(path));
    EXPECT_EQ(shot.size(), QSize(762, 416));
    if (const char* keep = std::getenv("SV_KEEP_SCREENSHOTS")) {
        shot.save(QString::fromStdString(std::string(keep) + "/console.png"));
    }
}

}  // namespace
