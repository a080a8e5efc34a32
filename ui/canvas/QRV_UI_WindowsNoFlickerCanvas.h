#pragma once

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"

// First level of the drawn-control chain. It handles the canvas's Open and Paint and raises the
// lower-case open and paint for the next level (or the owner). It paints either directly (every
// paint request goes on at once with the paint's Graphics) or through an off-screen buffer of its
// own size that is rebuilt only when the size, activation, enabling or parent changed or a refresh
// was asked for; a rebuilt buffer starts from the pixels of the nearest buffered ancestor, else
// from the window's background. The way is chosen at open from the system version (10.0 and later
// paint directly) and can be forced direct with defaultCanvasBehavior.
class QRV_UI_WindowsNoFlickerCanvas : public pf::Canvas {
public:
    QRV_UI_WindowsNoFlickerCanvas();

    // Raised once at the end of the open.
    pf::Event<void()> open;
    // Raised with the paint's Graphics (direct way) or the new buffer's (buffered way).
    pf::Event<void(pf::Graphics& g)> paint;

    // True: always paint directly. Setting it does not repaint.
    bool defaultCanvasBehavior() const { return _defaultCanvasBehavior; }
    void defaultCanvasBehavior(bool v) { _defaultCanvasBehavior = v; }

    void Event_Open() override;
    void Event_Paint(pf::Graphics& g) override;
    // Buffered way: rebuilds the buffer, paints into it and shows it; direct way: the canvas's
    // Refresh (Invalidate when refreshes are treated as such).
    void Refresh(bool eraseBackground = true) override;

    // Whether this control paints through its buffer now.
    bool isBuffered() const;

protected:
    // The pixels of this control's buffer under the child control (window coordinates decide the
    // offset).
    virtual pf::Ref<pf::Picture> getBackgroundOfObject(pf::RectControl& child);

    // Set on every buffered paint pass: this pass rebuilt the buffer for a change of its own.
    bool needsRebuffer = false;

private:
    void NewBuffer();
    void Update();
    // Raises paint into the buffer, when there is one.
    void paintBuffer();

    bool optimizationRequired = false;
    pf::Ref<pf::Picture> pBuffer;
    bool prev_Active = false;
    bool prev_Enabled = false;
    int32_t prev_H = 0;
    bool prev_parentEnabled = false;
    int32_t prev_W = 0;
    bool treatRefreshAsInvalidate = false;
    bool _defaultCanvasBehavior = false;
};
