#pragma once

#include <benchmark/benchmark.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/App.h"
#include "bench/BenchDataFolder.h"
#include "main_window/Window7.h"
#include "tests/support/GuiProbe.h"

// The application on a fresh data folder (named from `prefix`) holding `resultsFile` as its
// stored results, and its main window shown at a size and painted once.
class BenchWindowScene {
public:
    BenchWindowScene(const char* prefix, const char* resultsFile, int width, int height) {
        benchDataFolderWithResults(prefix, resultsFile);
        open(width, height, {});
    }
    // The same with the stored results given as their text, and `prepare` run on the application
    // before its window is made.
    BenchWindowScene(const char* prefix, const std::string& results, int width, int height,
                     const std::function<void(class App&)>& prepare) {
        benchDataFolderWithResultsText(prefix, results);
        open(width, height, prepare);
    }
    BenchWindowScene(const BenchWindowScene&) = delete;
    BenchWindowScene& operator=(const BenchWindowScene&) = delete;
    ~BenchWindowScene() { window->Close(); }

    // The whole window painted now.
    void repaint() { benchmark::DoNotOptimize(widget->grab()); }

    std::unique_ptr<class App> app;
    pf::Ref<class Window7> window;
    QWidget* widget = nullptr;

private:
    void open(int width, int height, const std::function<void(class App&)>& prepare) {
        app = std::make_unique<class App>();
        app->Event_Open();
        if (prepare) prepare(*app);
        window = pf::Window::create<class Window7>();
        window->setBounds(16, 48, width, height);
        window->Show();
        widget = pf::testsupport::GuiProbe::widget(*window);
        repaint();
    }
};
