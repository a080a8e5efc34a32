#pragma once

#include <cstdint>

#include "platform/core/Array.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/gui/RectControl.h"
#include "ui/canvas/QRV_UI_DeactivableBackground.h"
#include "ui/canvas/QRV_UI_ToolbarEventReceiver.h"
#include "ui/canvas/QRV_UI_ToolbarEventSender.h"

// A skinned strip that owns the row of controls placed on it. At set-up it collects the
// size-managed controls whose parent it is, takes over their horizontal placement and records the
// row; whenever its width changes it lays the row out again, sharing the change among the
// flexible items. The clicks of the buttons on it are raised to its owner as `action`.
class QRV_UI_BaseToolbar : public QRV_UI_DeactivableBackground, public QRV_UI_ToolbarEventReceiver {
public:
    QRV_UI_BaseToolbar();
    ~QRV_UI_BaseToolbar() override;

    // Set-up places the items side by side from the left edge, defaultControlsSpacing apart.
    bool autoPositionEnclosedItems = false;
    int32_t defaultControlsSpacing = 0;
    // Stored only: the layout is always left to right.
    int32_t toolBarOrientation = 0;

    // The name of the control that sent a click, and the control.
    pf::Event<void(const pf::String& name, QRV_UI_ToolbarEventSender& sender)> action;

    // Runs the layout when the width has changed.
    virtual void Event_resized();
    // Collects and records the row of items.
    virtual void initializeEnclosedControls();

protected:
    void Initialize_PostOpen() override;

private:
    void receiveEvent(const pf::String& name, QRV_UI_ToolbarEventSender& sender) override;
    void handleResize();

    int32_t FlexibleItemsCount = 0;
    pf::Array<int32_t> initialControlsPosX;
    pf::Array<int32_t> initialControlsWidth;
    int32_t initialWidth = 0;
    pf::Array<pf::Ref<pf::RectControl>> items;
    int32_t lastWidth = 0;
    int32_t lastWinWidth = 0;
    int32_t resizeStatus = 0;
};
