// A bare toolkit window of the main window's size under a menu bar with the program's menus: the
// floor of the start bench, which starts it as a process of its own and watches it from outside.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication toolkit(argc, argv);
    QWidget window;
    auto* bar = new QMenuBar(&window);
    QMenu* file = bar->addMenu("File");
    file->addAction("Reset all data...");
    file->addAction("Quit");
    QMenu* edit = bar->addMenu("Edit");
    for (const char* item : {"Undo", "Cut", "Copy", "Paste", "Clear", "Select all"})
        edit->addAction(item);
    bar->adjustSize();
    window.resize(640, 560 + bar->height());
    window.show();
    return toolkit.exec();
}
