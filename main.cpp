// Stadix Vantora: the program's entry point. Reads no arguments and no environment.
#include "app/App.h"
#include "app/MenuBar1.h"
#include "main_window/Window7.h"

int main(int argc, char** argv) {
    class App app(argc, argv);
    app.setMenuBar(MenuBar1());
    app.setMainWindowFactory([] { return pf::Ref<pf::Window>(Window7()); });
    return app.run();
}
