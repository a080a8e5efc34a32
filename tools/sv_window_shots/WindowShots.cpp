/*
 * Turns the main window into screenshots and reports for a run from the command line. parse fills
 * the Options from name/value pairs; prepare then makes the data and output folders, copies a
 * results file in, points XDG_DATA_HOME at the data folder, writes an offscreen screen description
 * and, when a language is asked, stores it in the preferences; the environment it sets takes
 * effect only if it runs before the application starts. shoot then resizes and activates the
 * window, applies grouping, match and detail panel, saves one PNG per page, and ends with
 * controls.json and fit.txt. Each step returns false with a message in error at its first failure.
 */
#include "tools/sv_window_shots/WindowShots.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "main_window/Window7.h"
#include "platform/gui/StaticText.h"
#include "platform/gui/TextField.h"
#include "platform/io/FolderItem.h"
#include "plist/plist.h"
#include "tools/sv_window_shots/TextFit.h"
#include "ui/views/QRV_UI_ScrollView.h"

namespace {

namespace fs = std::filesystem;

// The pages are saved in this order, each as "<page>.png" in the output folder.
struct ShotsDesign {
    const char* pages[5] = {"matchdetail", "calendar", "groups", "stage2", "options"};
    const char* dataFolder = "StadixVantora";
    const char* resultsFile = "results.xml";
    const char* prefsFile = "prefs.xml";
    const char* controlsFile = "controls.json";
    const char* fitFile = "fit.txt";
    // The offscreen screen: at least this large, and room around the window asked for.
    const char* screenFile = "screen.json";
    int screenWidth = 1920;
    int screenHeight = 1200;
    int screenMargin = 200;
};
constexpr ShotsDesign kShots;

// Accepts 1 to 9 decimal digits only, with no sign or spaces, so the value stays below 10^9 and
// atoi cannot overflow an int; "007" reads as 7.
bool readInt(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

// A JSON string: quotes, backslashes and control characters escaped; UTF-8 kept.
std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace

const char* WindowShots::usage() {
    return "usage: sv_window_shots --data DIR --out DIR [--size WxH] [--language ID] "
           "[--results FILE] [--match N] [--panel ID] [--grouping date|stage]";
}

// Every option takes exactly one value: the loop reads a name, then the next argument as its
// value, so a trailing name fails. A repeated option keeps its last value; options not given keep
// what o held.
bool WindowShots::parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) {
            error = "missing value after " + name;
            return false;
        }
        const std::string& value = args[++i];
        if (name == "--data") {
            o.data = value;
        } else if (name == "--out") {
            o.out = value;
        } else if (name == "--size") {
            // Splits at the first 'x': "1024x768" gives 1024 and 768, while "x768", "1024x", a
            // zero side or "1024x768x2" (its second part is not all digits) fail.
            const auto x = value.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !readInt(value.substr(0, x), w) ||
                !readInt(value.substr(x + 1), h) || w <= 0 || h <= 0) {
                error = "--size wants WIDTHxHEIGHT, got \"" + value + "\"";
                return false;
            }
            o.size = std::make_pair(w, h);
        } else if (name == "--language") {
            o.language = value;
        } else if (name == "--results") {
            o.results = value;
        } else if (name == "--match") {
            int n = 0;
            if (!readInt(value, n)) {
                error = "--match wants a match index, got \"" + value + "\"";
                return false;
            }
            o.match = n;
        } else if (name == "--panel") {
            o.panel = value;
        } else if (name == "--grouping") {
            if (value != "date" && value != "stage") {
                error = "--grouping wants date or stage, got \"" + value + "\"";
                return false;
            }
            // Stored as 0 for date and 1 for stage, the values shoot tests.
            o.grouping = value == "date" ? 0 : 1;
        } else {
            error = "unknown option " + name;
            return false;
        }
    }
    if (o.data.empty() || o.out.empty()) {
        error = "--data and --out are required";
        return false;
    }
    return true;
}

bool WindowShots::prepare(std::string& error) {
    std::error_code ec;
    // create_directories also succeeds when the folder already exists.
    const fs::path folder = fs::path(options_.data) / kShots.dataFolder;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the data folder " + folder.string() + ": " + ec.message();
        return false;
    }
    fs::create_directories(options_.out, ec);
    if (ec) {
        error = "cannot make the output folder " + options_.out + ": " + ec.message();
        return false;
    }
    // The results file is copied under the fixed name, replacing one left by an earlier run.
    if (!options_.results.empty()) {
        fs::copy_file(options_.results, folder / kShots.resultsFile,
                      fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy the results file " + options_.results + ": " + ec.message();
            return false;
        }
    }
    // The program finds its data folder in the XDG data home.
    setenv("XDG_DATA_HOME", fs::absolute(options_.data).string().c_str(), 1);
    if (!useLargeScreen(error)) return false;
    return storePreferences(error);
}

bool WindowShots::useLargeScreen(std::string& error) {
    // The start-up keeps the window on a screen, and the offscreen screen is small by default.
    int width = kShots.screenWidth, height = kShots.screenHeight;
    if (options_.size) {
        // With --size 1800x1100 the screen becomes max(1920, 2000) by max(1200, 1300), that is
        // 2000x1300.
        width = std::max(width, options_.size->first + kShots.screenMargin);
        height = std::max(height, options_.size->second + kShots.screenMargin);
    }
    // The screen description lies directly in the --data folder, not in the data folder beneath
    // it.
    const fs::path path = fs::absolute(fs::path(options_.data) / kShots.screenFile);
    std::ofstream out(path);
    out << "{\"screens\": [{\"name\": \"shots\", \"x\": 0, \"y\": 0, \"width\": " << width
        << ", \"height\": " << height << ", \"logicalDpiX\": 96, \"logicalDpiY\": 96}]}\n";
    // Checked after writing, so a file that could not be opened and a failed write both land here.
    if (!out) {
        error = "cannot write the screen description " + path.string();
        return false;
    }
    // Replaces any earlier platform setting, so the offscreen platform reads this file's size.
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path.string()).c_str(), 1);
    return true;
}

bool WindowShots::storePreferences(std::string& error) {
    // Without --language no preferences are written, and an existing file is left as it is.
    if (options_.language.empty()) return true;
    const fs::path path = fs::path(options_.data) / kShots.dataFolder / kShots.prefsFile;
    auto doc = pf::make<plist>();
    doc->constructor(pf::FolderItem::fromPath(fs::absolute(path).string()));
    plistDict& root = *doc->root();
    root.SetString("CurrentLanguageID", options_.language);
    if (!doc->Save()) {
        error = "cannot write the preferences " + path.string();
        return false;
    }
    return true;
}

bool WindowShots::shoot(class Window7& window, std::string& error) {
    // Resized as the grip does it: the program keeps a stored size within the screen, and the
    // offscreen screen is small.
    if (options_.size) {
        // Only the size changes; the check after it catches a size the window refused or clamped.
        window.setBounds(window.Left(), window.Top(), options_.size->first, options_.size->second);
        if (window.Width() != options_.size->first || window.Height() != options_.size->second) {
            error = "the window cannot be " + std::to_string(options_.size->first) + "x" +
                    std::to_string(options_.size->second) + " (at least 608x560)";
            return false;
        }
    }
    // As the desktop shows the window in front: active (offscreen, nothing activates it).
    window.simulateActivate(true);
    // As the grouping buttons do: their states, the rows and their contents.
    if (options_.grouping) {
        // The button actions are called as a click would call them, so the buttons' states and the
        // rows change together.
        if (*options_.grouping == 0)
            window.ButtonByDate_action(*window.ButtonByDate());
        else
            window.ButtonByStage_action(*window.ButtonByStage());
    }
    // The match and the detail panel are set once, before the page loop, and stay for every page.
    if (options_.match) window.showDetailOfMatch(*options_.match);
    if (!options_.panel.empty()) window.switchDetailPanel(options_.panel);
    for (const char* page : kShots.pages) {
        window.switchPanel(page);
        const std::string path = (fs::path(options_.out) / (std::string(page) + ".png")).string();
        // The first rendering lets the page's toolbars lay out their items (they do it as they
        // paint); the second shows the result, with the backdrop copies made for the sizes
        // settled.
        QRV_UI_ScrollView::settleBackdrops();
        // The first result is kept so a failure of either save reports the same error; the second
        // save overwrites the same file.
        const bool laidOut = window.saveAsPng(path);
        QRV_UI_ScrollView::settleBackdrops();
        if (!laidOut || !window.saveAsPng(path)) {
            error = "cannot write " + path;
            return false;
        }
    }
    // The reports are made after the last page, options, was switched to; && skips fit.txt when
    // controls.json fails.
    return writeControls(window, error) && writeFit(window, error);
}

bool WindowShots::writeFit(class Window7& window, std::string& error) {
    const std::string path = (fs::path(options_.out) / kShots.fitFile).string();
    // An empty report still truncates the file to nothing, which means every text fits.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << TextFit::report(TextFit::check(window));
    out.close();
    // Closing first makes a failed flush show in the stream's state.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Writes one object per designed control, in controlDesigns order, even when the window has no
// control of that name: it then reads zeros, not visible, enabled and an empty caption.
bool WindowShots::writeControls(class Window7& window, std::string& error) {
    std::ostringstream json;
    json << "[\n";
    bool first = true;
    for (const Window7::ControlDesign& d : Window7::controlDesigns()) {
        int x = 0, y = 0, w = 0, h = 0;
        bool visible = false, enabled = true;
        std::string caption;
        if (pf::Ref<pf::RectControl> c = window.controlByName(d.name)) {
            x = c->Left();
            y = c->Top();
            w = c->Width();
            h = c->Height();
            visible = c->Visible();
            enabled = c->Enabled();
            // Tried as label, then button, then text field; a control of any other class gets an
            // empty caption.
            if (auto label = std::dynamic_pointer_cast<pf::StaticText>(c.shared())) {
                caption = label->Text().str();
            } else if (auto button = std::dynamic_pointer_cast<QRV_UI_BaseButton>(c.shared())) {
                caption = button->caption().str();
            } else if (auto field = std::dynamic_pointer_cast<pf::TextField>(c.shared())) {
                // A password is never shown.
                if (!field->Password()) caption = field->Text().str();
            }
        }
        // The first flag puts a comma only between objects, never before the first.
        json << (first ? "" : ",\n") << "  {\"name\": " << jsonText(d.name)
             << ", \"class\": " << jsonText(d.className) << ", \"page\": " << d.page
             << ", \"x\": " << x << ", \"y\": " << y << ", \"width\": " << w
             << ", \"height\": " << h << ", \"visible\": " << (visible ? "true" : "false")
             << ", \"enabled\": " << (enabled ? "true" : "false")
             << ", \"caption\": " << jsonText(caption) << "}";
        first = false;
    }
    // With no designs the output is an empty array, still valid JSON.
    json << "\n]\n";
    const std::string path = (fs::path(options_.out) / kShots.controlsFile).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << json.str();
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
