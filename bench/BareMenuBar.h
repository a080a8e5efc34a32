#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QWidget>

// Makes `window` the bare window the start and idle benches compare with: the main window's size
// under a menu bar with the program's menus.
inline void makeBareMenuBarWindow(QWidget& window) {
    auto* bar = new QMenuBar(&window);
    QMenu* file = bar->addMenu("File");
    file->addAction("Reset all data...");
    file->addAction("Quit");
    QMenu* edit = bar->addMenu("Edit");
    for (const char* item : {"Undo", "Cut", "Copy", "Paste", "Clear", "Select all"})
        edit->addAction(item);
    bar->adjustSize();
    window.resize(640, 560 + bar->height());
}
