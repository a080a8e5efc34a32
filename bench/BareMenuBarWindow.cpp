// A bare toolkit window of the main window's size under a menu bar with the program's menus: the
// floor of the start bench, which starts it as a process of its own and watches it from outside.
#include <QApplication>
#include <QWidget>

#include "bench/BareMenuBar.h"

int main(int argc, char** argv) {
    QApplication toolkit(argc, argv);
    QWidget window;
    makeBareMenuBarWindow(window);
    window.show();
    return toolkit.exec();
}
