// Starts the toolkit as the program does, makes a window with a control in Open, and prints the
// application font (family and point size) once the window is shown; then ends.
#include <QApplication>
#include <QFont>
#include <cstdio>

#include "platform/core/Ref.h"
#include "platform/gui/Application.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Window.h"

namespace {

class Probe : public pf::Application {
public:
    using pf::Application::Application;

protected:
    void Event_Open() override {
        window_ = pf::make<pf::Window>();
        window_->addControl(pf::make<pf::Canvas>(), "Probe");
        window_->Show();
        const QFont font = QApplication::font();
        std::printf("%s %g\n", qPrintable(font.family()), font.pointSizeF());
        std::fflush(stdout);
        quit(0);
    }

private:
    pf::Ref<pf::Window> window_;
};

}  // namespace

int main(int argc, char** argv) {
    Probe app(argc, argv);
    return app.run();
}
