/*
 * Collects the size-managed controls whose parent is this toolbar, orders them left to right and
 * records each one's offset from the toolbar's left edge and its width in three parallel arrays,
 * so that index i names the same item in all of them. On every resize,
 * QRV_UI_ToolbarLayout::holdWidth keeps the toolbar's own width at its bounds against the window's
 * width, and takeLayoutTurn decides whether the row is laid out. A layout sends the recorded row
 * and the change in width since set-up to layOut and applies the result.
 * initializeEnclosedControls must run before any resize, because handleResize indexes the recorded
 * arrays.
 */
#include "ui/toolbar/QRV_UI_BaseToolbar.h"

#include <vector>

#include "diagnostics/QRV_Debug.h"
#include "platform/gui/Window.h"
#include "ui/canvas/QRV_UI_SizeManagedControl.h"
#include "ui/toolbar/QRV_UI_ToolbarLayout.h"
#include "ui/toolbar/QRV_UI_ToolbarSeparator.h"

namespace {

// The console labels keep only the end of the trace.
constexpr std::size_t kTraceLimit = 16 * 1024;

// Null when the control is not size-managed; callers use that to skip the control or to leave an
// Item's bounds at their defaults.
QRV_UI_SizeManagedControl* sizing(const pf::Ref<pf::RectControl>& control) {
    return dynamic_cast<QRV_UI_SizeManagedControl*>(control.get());
}

// Empty text leaves the line as it was; otherwise the console line keeps only its last kTraceLimit
// bytes after the append.
void appendTrace(class QRV_Debug& console, int line, const std::string& text) {
    if (text.empty()) return;
    console.setTraceText(line, QRV_UI_ToolbarLayout::appendKeepingLast(
                                   console.traceText(line).str(), text, kTraceLimit));
}

}  // namespace

QRV_UI_BaseToolbar::QRV_UI_BaseToolbar() {
    // Routes the canvas's resized event to Event_resized, so each resize runs handleResize.
    QRV_UI_SizeManagedCanvas::resized.seal([this] { Event_resized(); });
}

QRV_UI_BaseToolbar::~QRV_UI_BaseToolbar() = default;

void QRV_UI_BaseToolbar::receiveEvent(const pf::String& name, QRV_UI_ToolbarEventSender& sender) {
    action.raise(name, sender);
}

void QRV_UI_BaseToolbar::Initialize_PostOpen() {
    initializeEnclosedControls();
    QRV_UI_DeactivableBackground::Initialize_PostOpen();
}

void QRV_UI_BaseToolbar::Event_resized() {
    handleResize();
}

void QRV_UI_BaseToolbar::initializeEnclosedControls() {
    // Clearing the three parallel arrays lets a repeated set-up start from an empty row.
    items.Clear();
    initialControlsPosX.Clear();
    initialControlsWidth.Clear();
    setManagedResizeDirections(false, true);
    FlexibleItemsCount = 0;
    pf::Window* window = Window();
    const int count = window ? window->ControlCount() : 0;
    for (int i = 0; i < count; ++i) {
        pf::Ref<pf::RectControl> control = window->Control(i);
        QRV_UI_SizeManagedControl* item = sizing(control);
        // Controls on other parents and controls that are not size-managed are not part of the
        // row.
        if (!control || control->Parent() != this || !item) continue;
        items.Append(control);
        // With both side locks dropped, the item's horizontal placement is left to this toolbar's
        // layout.
        control->setLockLeft(false);
        control->setLockRight(false);
        item->Initialize();
        item->setManagedResizeDirections(false, true);
        // Offsets are relative to the toolbar's left edge; layOut adds the current Left() back.
        initialControlsPosX.Append(control->Left() - Left());
        initialControlsWidth.Append(control->Width());
        if (item->flexibleResizeInToolbar()) ++FlexibleItemsCount;
    }
    // Orders the row by offset and moves the items and widths with it, giving the left-to-right
    // order that layOut expects.
    pf::SortWith(initialControlsPosX, items, initialControlsWidth);
    if (autoPositionEnclosedItems) {
        // Packs the items from the left edge: with spacing 4 and widths 30 and 50, the offsets
        // become 4 and 38.
        int32_t x = Left() + defaultControlsSpacing;
        for (int32_t i = 0; i < items.Count(); ++i) {
            initialControlsPosX(i) = x - Left();
            x += initialControlsWidth(i) + defaultControlsSpacing;
        }
        for (int32_t i = 0; i < items.Count(); ++i) {
            items(i)->setLeft(Left() + initialControlsPosX(i));
            items(i)->setWidth(initialControlsWidth(i));
        }
    }
    // Both start at the set-up width: the layout delta is measured from initialWidth, and a run
    // that sees lastWidth again does nothing.
    initialWidth = width();
    lastWidth = width();
}

void QRV_UI_BaseToolbar::handleResize() {
    const auto windowWidth = [this] {
        pf::Window* top = TrueWindow();
        return top ? top->Width() : 0;
    };
    // The toolbar's own width, held at its bounds while the window goes on.
    QRV_UI_ToolbarLayout::Hold hold{resizeStatus, lastWinWidth};
    const auto held = QRV_UI_ToolbarLayout::holdWidth(
        {keepSizeInsideBounds(), minWidth(), maxWidth()}, width(), windowWidth(), hold);
    // The hold state is stored at once, so the next resize sees it even if this run returns early.
    resizeStatus = hold.resizeStatus;
    lastWinWidth = hold.lastWinWidth;
    if (held && *held != width()) width(*held);

    // A toolbar still held at a bound skips the layout; a just-held one (-2 or 2) is laid out here
    // once and becomes held.
    if (!QRV_UI_ToolbarLayout::takeLayoutTurn(hold)) return;
    resizeStatus = hold.resizeStatus;
    if (width() == lastWidth) return;
    // With no flexible item, the row keeps its placement and only lastWidth is updated.
    if (FlexibleItemsCount > 0) {
        std::vector<QRV_UI_ToolbarLayout::Item> row;
        row.reserve(static_cast<std::size_t>(items.Count()));
        for (int32_t i = 0; i < items.Count(); ++i) {
            QRV_UI_ToolbarLayout::Item entry;
            entry.offset = initialControlsPosX(i);
            entry.width = initialControlsWidth(i);
            // A control that is not size-managed keeps Item's defaults: fixed and unbounded.
            if (QRV_UI_SizeManagedControl* item = sizing(items(i))) {
                entry.flexible = item->flexibleResizeInToolbar();
                entry.keepSizeInsideBounds = item->keepSizeInsideBounds();
                entry.minWidth = item->minWidth();
                entry.maxWidth = item->maxWidth();
            }
            entry.hidden = !items(i)->Visible();
            // Only separators count as spacers, which layOut may narrow when room runs out.
            entry.spacer = dynamic_cast<QRV_UI_ToolbarSeparator*>(items(i).get()) != nullptr;
            row.push_back(entry);
        }
        // The delta is measured from set-up, not from the last run, so each layout starts from the
        // recorded row: an initialWidth of 400 and a width of 360 give -40.
        const auto laidOut = QRV_UI_ToolbarLayout::layOut(row, Left(), width() - initialWidth);
        auto console = QRV_Debug();
        appendTrace(*console, 1, laidOut.offsetsTrace);
        appendTrace(*console, 2, laidOut.leftsTrace);
        // Only what changed is touched, so a layout run from a paint settles at once.
        for (std::size_t i = 0; i < laidOut.items.size(); ++i) {
            const auto& p = laidOut.items[i];
            const pf::Ref<pf::RectControl>& control = items(static_cast<int32_t>(i));
            if (control->Left() != p.left) control->setLeft(p.left);
            if (control->Width() != p.width) control->setWidth(p.width);
        }
    }
    lastWidth = width();
}
