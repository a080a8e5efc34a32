/*
 * Implements the first level's two ways of painting. Event_Open chooses the way from the system
 * version and records the size, activation and enabling. Event_Paint compares the current state
 * against those records; on the buffered way it rebuilds the buffer through NewBuffer and
 * paintBuffer only after a change, and otherwise copies the kept buffer. NewBuffer starts each new
 * buffer from the nearest buffered ancestor's getBackgroundOfObject. A buffer that cannot be made
 * switches the control to the direct way through Refresh.
 */
#include "ui/canvas/QRV_UI_WindowsNoFlickerCanvas.h"

#include "diagnostics/QRV_Debug.h"
#include "platform/core/Exception.h"
#include "platform/core/Number.h"
#include "platform/core/Yield.h"
#include "platform/gui/System.h"
#include "platform/gui/Window.h"

namespace {

struct NoFlickerValues {
    const char* versionSelector = "sysv";
    // System version 10.0: from here on controls paint directly.
    int32_t directFromVersion = 0x1000;
    // A 32-bit buffer is tried first, then a 16-bit one, and only then does NewBuffer give up.
    int bufferDepth = 32;
    int fallbackDepth = 16;
    const char* noMemory = "No free memory available -> Falling back to default canvas.";
    const char* paintLog = "Paint BASE start: ";
    const char* updateLog = "Update Buffered";
    const char* refreshLog = "Refresh Buffered";
};
const NoFlickerValues kValues;

}  // namespace

QRV_UI_WindowsNoFlickerCanvas::QRV_UI_WindowsNoFlickerCanvas() = default;

bool QRV_UI_WindowsNoFlickerCanvas::isBuffered() const {
    return optimizationRequired && !defaultCanvasBehavior();
}

void QRV_UI_WindowsNoFlickerCanvas::Event_Open() {
    optimizationRequired = true;
    // When the version cannot be read, the buffered way stays on.
    int32_t version = 0;
    if (pf::System::gestalt(kValues.versionSelector, version) &&
        version >= kValues.directFromVersion) {
        optimizationRequired = false;
    }
    prev_W = Width();
    prev_H = Height();
    prev_Active = Active();
    prev_Enabled = Enabled();
    if (Parent()) prev_parentEnabled = Parent()->Enabled();
    open.raise();
}

void QRV_UI_WindowsNoFlickerCanvas::Event_Paint(pf::Graphics& g) {
    QRV_Debug()->logMessage(kValues.paintLog + Name() + " " + pf::Str(g.Width()) + "," +
                            pf::Str(g.Height()));
    bool sizeChanged = false;
    if (prev_W != Width() || prev_H != Height()) {
        sizeChanged = true;
        prev_W = Width();
        prev_H = Height();
    }
    if (!isBuffered()) {
        paint.raise(g);
        return;
    }
    bool activeChanged = false;
    if (prev_Active != Active()) {
        activeChanged = true;
        prev_Active = Active();
    }
    bool enabledChanged = false;
    if (prev_Enabled != Enabled()) {
        enabledChanged = true;
        prev_Enabled = Enabled();
    }
    bool parentChanged = false;
    if (pf::RectControl* parent = Parent()) {
        if (auto* buffered = dynamic_cast<QRV_UI_WindowsNoFlickerCanvas*>(parent)) {
            // A buffered parent passes on its own rebuild through its needsRebuffer flag, as its
            // latest paint pass left it. Any other parent is checked for a change in its enabling.
            parentChanged = buffered->needsRebuffer;
        } else if (prev_parentEnabled != parent->Enabled()) {
            parentChanged = true;
            prev_parentEnabled = parent->Enabled();
        }
    }
    // A missing buffer forces a rebuild, so the first buffered pass always builds one.
    needsRebuffer = activeChanged || enabledChanged || sizeChanged || !pBuffer;
    if (needsRebuffer || parentChanged) {
        NewBuffer();
        // When the build failed, the catch in NewBuffer has already asked for a direct repaint.
        if (!pBuffer) return;
        paintBuffer();
    }
    // The build may have failed over to the direct way; then the refresh repaints.
    if (pBuffer) g.DrawPicture(pBuffer, 0, 0);
}

void QRV_UI_WindowsNoFlickerCanvas::paintBuffer() {
    if (pBuffer) paint.raise(*pBuffer->Graphics());
}

void QRV_UI_WindowsNoFlickerCanvas::NewBuffer() {
    if (Width() <= 0 || Height() <= 0) return;
    try {
        pf::Ref<pf::Picture> buffer = pf::Picture::create(Width(), Height(), kValues.bufferDepth);
        if (!buffer) buffer = pf::Picture::create(Width(), Height(), kValues.fallbackDepth);
        if (!buffer) throw pf::Exception(kValues.noMemory);
        pBuffer = buffer;
        // The nearest buffered ancestor gives the pixels under this control.
        pf::RectControl* top = this;
        // Each step up yields to pending events. If no buffered ancestor is found, top is left at
        // the outermost control, whose window supplies the fill.
        for (pf::RectControl* up = Parent(); up; up = up->Parent()) {
            pf::yieldToEvents();
            top = up;
            if (auto* ancestor = dynamic_cast<QRV_UI_WindowsNoFlickerCanvas*>(up)) {
                // Returning here skips the fill, so the buffer starts with the ancestor's pixels.
                pBuffer->Graphics()->DrawPicture(ancestor->getBackgroundOfObject(*this), 0, 0);
                return;
            }
        }
        pf::Window* window = top->Window();
        pf::Color fill = pf::System::FillColor();
        if (window && window->HasBackColor()) fill = window->BackColor();
        pf::Ref<pf::Graphics> g = pBuffer->Graphics();
        g->setForeColor(fill);
        g->FillRect(0, 0, pBuffer->Width(), pBuffer->Height());
    } catch (const pf::Exception&) {
        // This is cleared before the call, so Refresh takes the direct branch instead of trying to
        // build a buffer again.
        optimizationRequired = false;
        pBuffer = nullptr;
        Refresh(true);
    }
}

pf::Ref<pf::Picture> QRV_UI_WindowsNoFlickerCanvas::getBackgroundOfObject(pf::RectControl& child) {
    pf::Ref<pf::Picture> picture = pf::Picture::create(child.Width(), child.Height(), 32);
    if (!picture) return nullptr;
    // The source offset is the child's position less this control's position. For example, a Left
    // of 10 here and 30 for the child reads from x 20 of the buffer.
    picture->Graphics()->DrawPicture(pBuffer, 0, 0, picture->Width(), picture->Height(),
                                     child.Left() - Left(), child.Top() - Top(), picture->Width(),
                                     picture->Height());
    return picture;
}

void QRV_UI_WindowsNoFlickerCanvas::Refresh(bool eraseBackground) {
    if (!isBuffered()) {
        if (treatRefreshAsInvalidate) {
            pf::Canvas::Invalidate(eraseBackground);
        } else {
            pf::Canvas::Refresh(eraseBackground);
        }
        return;
    }
    NewBuffer();
    paintBuffer();
    // With erasing, the canvas refresh starts a paint pass that finds no change and copies the
    // buffer that was just painted.
    if (!eraseBackground) {
        QRV_Debug()->logMessage(kValues.updateLog);
        Update();
    } else {
        QRV_Debug()->logMessage(kValues.refreshLog);
        pf::Canvas::Refresh(true);
    }
}

void QRV_UI_WindowsNoFlickerCanvas::Update() {
    if (!pBuffer) {
        // On the buffered way, Refresh(true) builds the buffer again; on the direct way, it
        // repaints directly.
        Refresh(true);
        return;
    }
    // The toolkit paints only inside a paint pass: that pass copies the buffer unchanged.
    UpdateNow();
}
