#pragma once

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/gui/Graphics.h"
#include "ui/canvas/QRV_UI_SizeManagedControl.h"
#include "ui/canvas/QRV_UI_WindowsNoFlickerCanvas.h"

// Second level of the drawn-control chain: default, minimum and maximum sizes, a size by content,
// and the one-time set-up around the owner's open (Initialize_PreOpen, open, Initialize_PostOpen,
// initialResize, then the sizes are recorded). While keepSizeInsideBounds is on, a paint pass that
// finds the size changed first gives the control the size that follows its parent's growth since
// the set-up, kept inside its bounds, and ends early; the next pass completes. A completed pass
// raises paint, then resized when the size changed since the last completed pass.
//
// Fields with a reading and a writing operation are read as name() and set as name(value); -1
// (any negative value) is "unset" for the default, minimum and maximum sizes.
class QRV_UI_SizeManagedCanvas : public QRV_UI_WindowsNoFlickerCanvas,
                                 public QRV_UI_SizeManagedControl {
public:
    QRV_UI_SizeManagedCanvas();

    // Raised once during the set-up, between the two hooks.
    pf::Event<void()> open;
    // Raised at the end of every completed paint pass.
    pf::Event<void(pf::Graphics& g)> paint;
    // Raised right after paint when the size changed since the previous completed pass.
    pf::Event<void()> resized;

    int32_t defaultHeight = -1;
    int32_t defaultWidth = -1;
    bool initialResizeToDefaultHeight = false;
    bool initialResizeToDefaultWidth = false;
    // Pixels a subclass adds to its measured content size.
    int32_t resizeByContentExtraHeight = 0;
    int32_t resizeByContentExtraWidth = 0;

    // Handlers of the first level's open and paint.
    void Event_open();
    void Event_paint(pf::Graphics& g);

    // The sizing interface.
    bool flexibleResizeInToolbar() override { return flexibleResizeInToolbar_; }
    void flexibleResizeInToolbar(bool v) override { flexibleResizeInToolbar_ = v; }
    int32_t getHeightByContent() override;
    int32_t getWidthByContent() override;
    int32_t height() override;
    void height(int32_t v) override;
    void initialResize() override;
    bool initialResizeToContentHeight() override { return initialResizeToContentHeight_; }
    void initialResizeToContentHeight(bool v) override { initialResizeToContentHeight_ = v; }
    bool initialResizeToContentWidth() override { return initialResizeToContentWidth_; }
    void initialResizeToContentWidth(bool v) override { initialResizeToContentWidth_ = v; }
    bool isHorizontalManagedResizeEnabled() override { return !managedResizeHorizontalDisabled; }
    bool isVerticalManagedResizeEnabled() override { return !managedResizeVerticalDisabled; }
    bool keepSizeInsideBounds() override { return keepSizeInsideBounds_; }
    void keepSizeInsideBounds(bool v) override { keepSizeInsideBounds_ = v; }
    int32_t maxHeight() override { return maxHeight_; }
    void maxHeight(int32_t v) override { maxHeight_ = v; }
    int32_t maxWidth() override { return maxWidth_; }
    void maxWidth(int32_t v) override { maxWidth_ = v; }
    int32_t minHeight() override { return minHeight_; }
    void minHeight(int32_t v) override { minHeight_ = v; }
    int32_t minWidth() override { return minWidth_; }
    void minWidth(int32_t v) override { minWidth_ = v; }
    void resizeToBoundHeight(bool force) override;
    void resizeToBounds(bool force) override;
    void resizeToBoundWidth(bool force) override;
    void resizeToContent(bool force) override;
    void resizeToContentHeight(bool force) override;
    void resizeToContentWidth(bool force) override;
    void resizeToDefaultHeght() override;
    void resizeToDefaults() override;
    void resizeToDefaultWidth() override;
    void setHeightByContent() override;
    void setManagedResizeDirections(bool horizontal, bool vertical) override;
    void setWidthByContent() override;
    int32_t width() override;
    void width(int32_t v) override;
    // The one-time set-up; a second call does nothing.
    void Initialize() override;

protected:
    // Hooks around the owner's open; empty here.
    virtual void Initialize_PostOpen() {}
    virtual void Initialize_PreOpen() {}

private:
    // The parent control's size; the control's own without a parent control.
    int32_t getParentHeight();
    int32_t getParentWidth();

    bool flexibleResizeInToolbar_ = false;
    bool forcePaintH = false;
    bool forcePaintW = false;
    int32_t initialHeight = 0;
    bool initialized = false;
    bool initialResizeToContentHeight_ = false;
    bool initialResizeToContentWidth_ = false;
    int32_t initialWidth = 0;
    bool keepSizeInsideBounds_ = false;
    bool managedResizeHorizontalDisabled = false;
    bool managedResizeVerticalDisabled = false;
    int32_t maxHeight_ = -1;
    int32_t maxWidth_ = -1;
    int32_t minHeight_ = -1;
    int32_t minWidth_ = -1;
    int32_t parentInitialHeight = 0;
    int32_t parentInitialWidth = 0;
    int32_t prev_H = 0;
    int32_t prev_W = 0;
};
