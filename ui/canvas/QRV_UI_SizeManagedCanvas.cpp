/*
 * Implements the second sizing level. The constructor routes the first level's open and paint into
 * Event_open and Event_paint; Event_open runs the one-time Initialize, and Event_paint either
 * corrects the size and returns, or completes the pass by raising this level's paint and resized.
 * Initialize records the parent's size and the control's own size, and Event_paint measures the
 * parent's growth against those records. Every resize method reads and sets sizes and bounds
 * through the virtual accessors, so a subclass that overrides them changes what all of these
 * methods see.
 */
#include "ui/canvas/QRV_UI_SizeManagedCanvas.h"

#include <optional>

namespace {

// The size the managed resize sets for a target, or none when the pass goes on: a bound of 1 or
// more that the target passes is set even when the size has it already.
std::optional<int32_t> managedSize(int32_t target, int32_t current, int32_t lo, int32_t hi) {
    // Here a minimum of 0 or below is no bound, unlike in boundAxis. For example, target 50 with
    // lo 100 gives 100, target 150 with hi 120 gives 120, and target 90 with current 90 and no
    // bounds gives none.
    if (target < lo && lo >= 1) return lo;
    if (target > hi && hi >= 1) return hi;
    if (current != target) return target;
    return std::nullopt;
}

// One axis of the bound operations, through the control's own (virtual) operations: bounds set
// the wrong way round are exchanged, then the size is brought between them (0 counts as a bound).
void boundAxis(auto min, auto setMin, auto max, auto setMax, auto size, auto setSize) {
    // This applies only when both bounds are set. For example, min 200 and max 100 become min 100
    // and max 200, and a size of 250 is then brought down to 200.
    if (min() >= 0 && max() >= 0 && min() > max()) {
        const int32_t lo = max();
        const int32_t hi = min();
        setMin(lo);
        setMax(hi);
    }
    if (min() >= 0 && size() < min()) setSize(min());
    if (max() >= 0 && size() > max()) setSize(max());
}

}  // namespace

QRV_UI_SizeManagedCanvas::QRV_UI_SizeManagedCanvas() {
    // This level declares its own open and paint, which hide the first level's, so the first
    // level's events are named in full here.
    QRV_UI_WindowsNoFlickerCanvas::open.seal([this] { QRV_UI_SizeManagedCanvas::Event_open(); });
    QRV_UI_WindowsNoFlickerCanvas::paint.seal(
        [this](pf::Graphics& g) { QRV_UI_SizeManagedCanvas::Event_paint(g); });
}

void QRV_UI_SizeManagedCanvas::Event_open() {
    Initialize();
}

void QRV_UI_SizeManagedCanvas::Initialize() {
    // The guard keeps the hooks and the open event to a single run, even when Initialize is called
    // again.
    if (initialized) return;
    initialized = true;
    Initialize_PreOpen();
    open.raise();
    Initialize_PostOpen();
    initialResize();
    // These are recorded after initialResize, so the parent's growth is measured from the size the
    // initial sizing gave. prev_W and prev_H start at that size, so the first paint finds no
    // change and raises no resized.
    parentInitialWidth = getParentWidth();
    initialWidth = width();
    parentInitialHeight = getParentHeight();
    initialHeight = height();
    prev_W = width();
    prev_H = height();
}

void QRV_UI_SizeManagedCanvas::initialResize() {
    if (initialResizeToDefaultWidth) resizeToDefaultWidth();
    if (initialResizeToDefaultHeight) resizeToDefaultHeght();
    resizeToBounds(false);
}

void QRV_UI_SizeManagedCanvas::Event_paint(pf::Graphics& g) {
    const bool managed = keepSizeInsideBounds() &&
                         !(managedResizeHorizontalDisabled && managedResizeVerticalDisabled);
    if (managed) {
        // One direction per pass: a size set here ends the pass, and the repaint it causes skips
        // that direction and completes.
        if (!managedResizeHorizontalDisabled && !forcePaintW && width() != prev_W) {
            // For example, initialWidth 100 with a parent that was 400 and is now 500 gives a
            // target of 200; a maxWidth of 150 brings that to 150. Without a parent, both terms
            // are the control's own width, so the target is the current width and only the bounds
            // can change it.
            const int32_t target = initialWidth + (getParentWidth() - parentInitialWidth);
            if (const auto size = managedSize(target, width(), minWidth(), maxWidth())) {
                // With this flag set, the pass that the new width causes skips this branch instead
                // of setting the width again; the completing pass clears the flag.
                forcePaintW = true;
                width(*size);
                return;
            }
        }
        if (!managedResizeVerticalDisabled && !forcePaintH && height() != prev_H) {
            const int32_t target = initialHeight + (getParentHeight() - parentInitialHeight);
            if (const auto size = managedSize(target, height(), minHeight(), maxHeight())) {
                forcePaintH = true;
                height(*size);
                return;
            }
        }
    }
    const bool widthChanged = width() != prev_W;
    if (widthChanged) prev_W = width();
    const bool heightChanged = height() != prev_H;
    if (heightChanged) prev_H = height();
    forcePaintW = false;
    forcePaintH = false;
    paint.raise(g);
    if (widthChanged || heightChanged) resized.raise();
}

int32_t QRV_UI_SizeManagedCanvas::width() {
    return Width();
}
void QRV_UI_SizeManagedCanvas::width(int32_t v) {
    setWidth(v);
}
int32_t QRV_UI_SizeManagedCanvas::height() {
    return Height();
}
void QRV_UI_SizeManagedCanvas::height(int32_t v) {
    setHeight(v);
}

// At this level the size by content is just the current size, and the resizeByContentExtra fields
// are not read.
int32_t QRV_UI_SizeManagedCanvas::getWidthByContent() {
    return width();
}
int32_t QRV_UI_SizeManagedCanvas::getHeightByContent() {
    return height();
}

void QRV_UI_SizeManagedCanvas::setWidthByContent() {
    setWidth(getWidthByContent());
}
void QRV_UI_SizeManagedCanvas::setHeightByContent() {
    setHeight(getHeightByContent());
}

void QRV_UI_SizeManagedCanvas::resizeToContentWidth(bool force) {
    const int32_t content = getWidthByContent();
    // Without force, the width only grows to fit the content and never shrinks.
    if (width() < content || force) width(content);
}
void QRV_UI_SizeManagedCanvas::resizeToContentHeight(bool force) {
    const int32_t content = getHeightByContent();
    if (height() < content || force) height(content);
}
void QRV_UI_SizeManagedCanvas::resizeToContent(bool force) {
    resizeToContentWidth(force);
    resizeToContentHeight(force);
}

void QRV_UI_SizeManagedCanvas::resizeToDefaultWidth() {
    if (defaultWidth >= 0 && width() != defaultWidth) width(defaultWidth);
}
void QRV_UI_SizeManagedCanvas::resizeToDefaultHeght() {
    if (defaultHeight >= 0 && height() != defaultHeight) height(defaultHeight);
}
void QRV_UI_SizeManagedCanvas::resizeToDefaults() {
    resizeToDefaultWidth();
    resizeToDefaultHeght();
}

void QRV_UI_SizeManagedCanvas::resizeToBoundWidth(bool force) {
    // The bounds are applied only when forced, or when the control keeps its own size and this
    // direction is managed.
    if (!(force || (keepSizeInsideBounds() && !managedResizeHorizontalDisabled))) return;
    boundAxis([this] { return minWidth(); }, [this](int32_t v) { minWidth(v); },
              [this] { return maxWidth(); }, [this](int32_t v) { maxWidth(v); },
              [this] { return width(); }, [this](int32_t v) { width(v); });
}

void QRV_UI_SizeManagedCanvas::resizeToBoundHeight(bool force) {
    if (!(force || (keepSizeInsideBounds() && !managedResizeVerticalDisabled))) return;
    boundAxis([this] { return minHeight(); }, [this](int32_t v) { minHeight(v); },
              [this] { return maxHeight(); }, [this](int32_t v) { maxHeight(v); },
              [this] { return height(); }, [this](int32_t v) { height(v); });
}

void QRV_UI_SizeManagedCanvas::resizeToBounds(bool force) {
    resizeToBoundWidth(force);
    resizeToBoundHeight(force);
}

void QRV_UI_SizeManagedCanvas::setManagedResizeDirections(bool horizontal, bool vertical) {
    // The values are stored inverted, so both directions are managed until a caller turns one off.
    managedResizeHorizontalDisabled = !horizontal;
    managedResizeVerticalDisabled = !vertical;
}

int32_t QRV_UI_SizeManagedCanvas::getParentWidth() {
    return Parent() ? Parent()->Width() : width();
}
int32_t QRV_UI_SizeManagedCanvas::getParentHeight() {
    return Parent() ? Parent()->Height() : height();
}
