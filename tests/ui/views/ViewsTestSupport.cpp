/*
 * Implements the views tests' helpers. It formats a rectangle as text, provides a cell that logs
 * each paint, and builds a plain view at given bounds. ConsoleLog turns on the debug console's log
 * for a scope and reads it back as lines.
 */
#include "tests/ui/views/ViewsTestSupport.h"

#include <sstream>

#include "diagnostics/QRV_Debug.h"
#include "platform/core/Number.h"

namespace viewstest {

std::string text(const QRV_UI_Rect& r) {
    // pf::Str formats each double, giving the compact whole and decimal forms the tests compare,
    // such as 120 or 64.5.
    const auto n = [](double v) { return std::string(pf::Str(v).c_str()); };
    return n(r.x) + "," + n(r.y) + " " + n(r.w) + "x" + n(r.h);
}

void LogCell::drawView(pf::Graphics&, const pf::Ref<QRV_UI_Rect>& r) {
    log_->push_back(name_ + " " + text(*r));
}

pf::Ref<QRV_UI_View> viewAt(int left, int top, int width, int height) {
    auto v = pf::make<QRV_UI_View>();
    v->setBounds(left, top, width, height);
    return v;
}

ConsoleLog::ConsoleLog() {
    // The log is cleared after it is enabled, so lines() sees only text written during this scope.
    auto console = QRV_Debug();
    console->start();
    console->enableLog();
    console->clearLog();
}

ConsoleLog::~ConsoleLog() {
    // Teardown undoes the constructor in reverse order and also hides the console.
    auto console = QRV_Debug();
    console->disableLog();
    console->stop();
    console->Hide();
}

std::vector<std::string> ConsoleLog::lines() const {
    std::vector<std::string> out;
    std::istringstream in(QRV_Debug()->Log()->Text().c_str());
    for (std::string line; std::getline(in, line);) {
        // A trailing CR is dropped, so lines compare equal whether the log ends lines with LF or
        // CRLF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> ConsoleLog::linesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : lines()) {
        // rfind from position 0 can only match at the start, which makes this a prefix test.
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
}

}  // namespace viewstest
