#include "main_window/Window7.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "platform/core/DialogPresenter.h"
#include "platform/gui/ImplicitInstance.h"

namespace {

struct WindowDesign {
    const char* title = "senza titolo";
    int width = 640;
    int height = 560;
    int minWidth = 608;
    int minHeight = 560;
    int maxWidth = 32000;
    int maxHeight = 32000;
};
constexpr WindowDesign kWindow;

}  // namespace

Window7::Window7() {
    setMenuBar(MenuBar1());
    setMinWidth(kWindow.minWidth);
    setMinHeight(kWindow.minHeight);
    setMaxWidth(kWindow.maxWidth);
    setMaxHeight(kWindow.maxHeight);
    setBounds(Left(), Top(), kWindow.width, kWindow.height);
    setTitle(kWindow.title);
}

void Window7::AddMenuHandlers() {
    addMenuHandler("FileResetalldata", [this] { return _FileResetalldata_Action(); });
}

void Window7::Event_Close() {
    App().closeApplication();
}

void Window7::Event_EnableMenuItems() {
    if (pf::Ref<pf::MenuItem> item = MenuBar() ? MenuBar()->FindItem("FileResetalldata") : nullptr)
        item->Enabled = true;
}

void Window7::updateUILanguage() {}

bool Window7::_FileResetalldata_Action() {
    class App& app = App();
    pf::MessageDialogSpec spec;
    spec.title = app.getLocalizedString("kOptionsViewResetDataTitle");
    spec.message = app.getLocalizedString("kOptionsViewResetDataMessage");
    spec.actionCaption = app.getLocalizedString("kOk");
    spec.cancelVisible = true;
    if (pf::DialogPresenter::current().messageDialog(spec) == pf::DialogButton::Action) {
        app.resetResultsData();
        updateUILanguage();
    }
    return true;
}

pf::Ref<class Window7> Window7() {
    return pf::ImplicitInstance<class Window7>::get();
}
