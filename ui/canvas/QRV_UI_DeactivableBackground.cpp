/*
 * Keeps a two-frame background in step with its window's activation and passes mouse presses on to
 * its owner. The press records clickX, clickY and handlingPublicMouseDown, which the drag and
 * release read. As a result, drags reach mouseDrag and the release reaches mouseUp only after a
 * mouseDown that answered true.
 */
#include "ui/canvas/QRV_UI_DeactivableBackground.h"

#include "platform/gui/Window.h"

namespace {

struct BackgroundFrames {
    int32_t count = 2;
    int32_t normal = 1;
    int32_t inactive = 2;
};
constexpr BackgroundFrames kFrames;

}  // namespace

QRV_UI_DeactivableBackground::QRV_UI_DeactivableBackground() {
    // getState answers through this class's Event_getState.
    getState.seal([this] { return QRV_UI_DeactivableBackground::Event_getState(); });
}

void QRV_UI_DeactivableBackground::Initialize_PreOpen() {
    QRV_UI_MultiStateImageCanvas::Initialize_PreOpen();
    setNumberOfStates(kFrames.count);
}

void QRV_UI_DeactivableBackground::Initialize_PostOpen() {
    QRV_UI_MultiStateImageCanvas::Initialize_PostOpen();
}

void QRV_UI_DeactivableBackground::draw(pf::Graphics& g) {
    g.setUseOldRenderer(true);
    QRV_UI_MultiStateImageCanvas::draw(g);
}

void QRV_UI_DeactivableBackground::Event_Activate() {
    Invalidate(false);
    activate.raise();
}

void QRV_UI_DeactivableBackground::Event_Deactivate() {
    Invalidate(false);
    deactivate.raise();
}

int32_t QRV_UI_DeactivableBackground::Event_getState() {
    const bool live = Active() || !AutoDeactivate();
    if (!live) return kFrames.inactive;
    const bool parentEnabled = !Parent() || Parent()->Enabled();
    return Enabled() && parentEnabled ? kFrames.normal : kFrames.inactive;
}

bool QRV_UI_DeactivableBackground::Event_MouseDown(int x, int y) {
    clickX = x;
    clickY = y;
    const bool r = mouseDown.raise(x, y);
    handlingPublicMouseDown = r;
    // The control keeps the press for window moving even when the owner declines it.
    return moveWindowByBackground || r;
}

void QRV_UI_DeactivableBackground::Event_MouseDrag(int x, int y) {
    if (moveWindowByBackground) {
        if (pf::Window* window = TrueWindow()) {
            // The window moves by the pointer's offset from the press point.
            window->setLeft(window->Left() + (x - clickX));
            window->setTop(window->Top() + (y - clickY));
        }
    }
    if (handlingPublicMouseDown) mouseDrag.raise(x, y);
}

void QRV_UI_DeactivableBackground::Event_MouseUp(int x, int y) {
    if (handlingPublicMouseDown) {
        mouseUp.raise(x, y);
        // Ends the forwarded press, so no later release is passed on until a new press is
        // accepted.
        handlingPublicMouseDown = false;
    }
}
