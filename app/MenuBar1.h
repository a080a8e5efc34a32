#pragma once

#include "platform/core/Ref.h"
#include "platform/gui/MenuBar.h"

// The application's only menu bar: File (reset all data, Quit) and Edit (the standard editing
// commands). Built once, in code; its texts are fixed English texts. Reached through MenuBar1().
class MenuBar1 : public pf::MenuBar {
public:
    // Builds the File menu, then the Edit menu.
    MenuBar1();

    // Builds the File menu.
    virtual void Untitled0();
    // Builds the Edit menu.
    virtual void Untitled1();
};

// The single instance, made on first use.
pf::Ref<class MenuBar1> MenuBar1();
