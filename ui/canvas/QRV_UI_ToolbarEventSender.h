#pragma once

// A control that reports its completed clicks to the toolbar that contains it.
class QRV_UI_ToolbarEventSender {
public:
    virtual ~QRV_UI_ToolbarEventSender() = default;

    // Passes the click to the containing control when that control is a receiver; else nothing.
    virtual void sendAction() = 0;

protected:
    QRV_UI_ToolbarEventSender() = default;
    QRV_UI_ToolbarEventSender(const QRV_UI_ToolbarEventSender&) = default;
    QRV_UI_ToolbarEventSender& operator=(const QRV_UI_ToolbarEventSender&) = default;
};
