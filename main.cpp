// Stadix Vantora: the program's entry point. Reads no arguments and no environment.
#include "app/App.h"
#include "main_window/Window7.h"

int main(int argc, char** argv) {
    class App app(argc, argv);
    installMainWindow(app);
    return app.run();
}
