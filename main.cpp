// Stadix Vantora: the program's entry point. Reads no arguments and no environment.
#include "app/App.h"
#include "main_window/Window7.h"

int main(int argc, char** argv) {
    int status = 0;
    {
        class App app(argc, argv);
        installMainWindow(app);
        status = app.run();
    }
    // Through: a signal that comes now (the rest of a log-out) has nothing left to end.
    pf::Application::ignoreQuitSignals();
    return status;
}
