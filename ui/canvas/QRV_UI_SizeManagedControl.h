#pragma once

#include <cstdint>

// The sizing operations of a drawn control, so that a container (a toolbar) can set up and lay out
// the controls it holds without knowing their classes. Sizes are pixels; a negative minimum or
// maximum means none. A name(value) overload is the writing form of name().
class QRV_UI_SizeManagedControl {
public:
    virtual ~QRV_UI_SizeManagedControl() = default;

    // Whether the control takes a share of a toolbar's width changes.
    virtual void flexibleResizeInToolbar(bool v) = 0;
    virtual bool flexibleResizeInToolbar() = 0;
    virtual void minWidth(int32_t v) = 0;
    virtual int32_t minWidth() = 0;
    virtual int32_t width() = 0;
    virtual void width(int32_t v) = 0;
    virtual int32_t maxWidth() = 0;
    virtual void maxWidth(int32_t v) = 0;
    // Whether the control keeps its size inside its bounds by itself.
    virtual bool keepSizeInsideBounds() = 0;
    // Width, then height, inside the bounds (force: even without keepSizeInsideBounds).
    virtual void resizeToBounds(bool force) = 0;
    virtual void setManagedResizeDirections(bool horizontal, bool vertical) = 0;
    virtual bool isVerticalManagedResizeEnabled() = 0;
    virtual void keepSizeInsideBounds(bool v) = 0;
    virtual void resizeToDefaults() = 0;
    virtual void resizeToDefaultWidth() = 0;
    virtual void resizeToDefaultHeght() = 0;
    virtual void resizeToBoundWidth(bool force) = 0;
    virtual void resizeToBoundHeight(bool force) = 0;
    // The initial sizing of the one-time set-up.
    virtual void initialResize() = 0;
    virtual int32_t height() = 0;
    virtual void height(int32_t v) = 0;
    virtual int32_t maxHeight() = 0;
    virtual void maxHeight(int32_t v) = 0;
    virtual int32_t minHeight() = 0;
    virtual void minHeight(int32_t v) = 0;
    virtual bool isHorizontalManagedResizeEnabled() = 0;
    virtual void setWidthByContent() = 0;
    // The size the content needs.
    virtual int32_t getWidthByContent() = 0;
    virtual int32_t getHeightByContent() = 0;
    virtual void setHeightByContent() = 0;
    virtual bool initialResizeToContentWidth() = 0;
    virtual void initialResizeToContentWidth(bool v) = 0;
    // Width, then height, to the content (force: also shrink).
    virtual void resizeToContent(bool force) = 0;
    virtual bool initialResizeToContentHeight() = 0;
    virtual void initialResizeToContentHeight(bool v) = 0;
    virtual void resizeToContentWidth(bool force) = 0;
    virtual void resizeToContentHeight(bool force) = 0;
    // The control's one-time set-up (its owner's open, its initial sizing); once only.
    virtual void Initialize() = 0;
};
