// sv_window_shots: starts the program offscreen and writes what its main window shows.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "main_window/Window7.h"
#include "platform/core/DialogPresenter.h"
#include "platform/gui/ImplicitInstance.h"
#include "tools/sv_window_shots/WindowShots.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "sv_window_shots: %s\n", message.c_str());
    return 1;
}

// The program's application object, which takes the pictures once its start is complete.
class ShotsApp : public App {
public:
    ShotsApp(int& argc, char** argv, WindowShots& shots) : App(argc, argv), shots_(shots) {}

    void Event_Open() override {
        App::Event_Open();
        pf::Ref<class Window7> window = pf::ImplicitInstance<class Window7>::existing();
        if (!window) {
            error = "the main window did not open";
        } else if (shots_.shoot(*window, error)) {
            error.clear();
            ok = true;
        }
        // Quitting closes the window, which saves the preferences as a quit does.
        quit(ok ? 0 : 1);
    }

    bool ok = false;
    std::string error = "the program did not start";

private:
    WindowShots& shots_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    WindowShots::Options options;
    std::string error;
    if (!WindowShots::parse(args, options, error)) {
        std::fprintf(stderr, "%s\n", WindowShots::usage());
        return fail(error);
    }
    // No display needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    WindowShots shots(options);
    if (!shots.prepare(error)) return fail(error);

    // The program's own command line is its name alone.
    int programArgc = 1;
    char* programArgv[] = {argv[0], nullptr};
    ShotsApp app(programArgc, programArgv, shots);
    installMainWindow(app);
    // Messages go to stderr instead of boxes that nobody could close.
    pf::DialogPresenter::install(nullptr);
    const int status = app.run();
    if (!app.ok) return fail(app.error);
    return status;
}
