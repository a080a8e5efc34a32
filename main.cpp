// Stadix Vantora: the program's entry point. Reads no arguments and no environment.
#include "app/App.h"
#include "app/MenuBar1.h"

int main(int argc, char** argv) {
    class App app(argc, argv);
    app.setMenuBar(MenuBar1());
    return app.run();
}
