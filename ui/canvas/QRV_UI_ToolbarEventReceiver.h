#pragma once

#include "platform/core/String.h"
#include "ui/canvas/QRV_UI_ToolbarEventSender.h"

// A container that takes the clicks of the controls placed on it.
class QRV_UI_ToolbarEventReceiver {
public:
    virtual ~QRV_UI_ToolbarEventReceiver() = default;

    // A control on this one completed a click: its control name and the control itself.
    virtual void receiveEvent(const pf::String& name, QRV_UI_ToolbarEventSender& sender) = 0;

protected:
    QRV_UI_ToolbarEventReceiver() = default;
    QRV_UI_ToolbarEventReceiver(const QRV_UI_ToolbarEventReceiver&) = default;
    QRV_UI_ToolbarEventReceiver& operator=(const QRV_UI_ToolbarEventReceiver&) = default;
};
