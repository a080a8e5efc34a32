#pragma once

#include "platform/core/Ref.h"
#include "platform/gui/Window.h"

// The main window, the only visible one. Closing it ends the application.
class Window7 : public pf::Window {
  public:
    Window7();

    // Applies every localized text and refreshes every table.
    virtual void updateUILanguage();
    // The File menu's reset command: asks, then resets the results and refreshes the window.
    // Always answers true (handled).
    virtual bool _FileResetalldata_Action();

  protected:
    void AddMenuHandlers() override;
    void Event_Close() override;
    void Event_EnableMenuItems() override;
};

// The main window: the open one, or a new one (laid out and opened) when there is none.
pf::Ref<class Window7> Window7();
