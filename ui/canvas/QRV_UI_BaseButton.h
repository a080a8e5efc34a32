#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/core/Variant.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/Picture.h"
#include "ui/canvas/QRV_UI_ButtonContentLayout.h"
#include "ui/canvas/QRV_UI_MultiStateImageCanvas.h"
#include "ui/canvas/QRV_UI_ToolbarEventSender.h"

// The skinned button: a strip of eight frames, one per appearance state (1 normal, 2 disabled,
// 3 over, 4 pressed with the value off; 5 to 8 the same with the value on), each cut into five
// columns (left cap, centre, right cap, left menu cap, right menu cap). It draws an optional icon,
// a caption and a menu indicator over its skin. A completed click changes value (inverted when
// toggleable, else reset to the value it had before its owner's open), reports the click to a
// containing toolbar (sendAction) and raises action. A press on the menu part (menuType 1 the whole
// button, 2 the left leftCapMenuWidth pixels, 3 the right rightCapMenuWidth pixels) of a button
// with a popupMenu shows the menu at its first drag and raises popupMenuAction with the choice.
//
// caption and value repaint when set, also to the value they hold, and raise nothing.
class QRV_UI_BaseButton : public QRV_UI_MultiStateImageCanvas, public QRV_UI_ToolbarEventSender {
public:
    QRV_UI_BaseButton();

    // A click on the button part completed (after the value change and sendAction).
    pf::Event<void()> action;
    pf::Event<void()> mouseEnter;
    pf::Event<void()> mouseExit;
    // The user chose the item in the pop-up menu, or a selection operation asked for the event.
    pf::Event<void(const pf::Ref<pf::MenuItem>& item)> popupMenuAction;

    bool bold = false;
    int32_t captionPositionOffsetX = 0;
    int32_t captionPositionOffsetY = 0;
    // In the pressed looks the caption lies over a grey copy one pixel lower.
    bool embossCaptionWhenPressed = false;
    bool enableMouseOverState = true;
    pf::Ref<pf::Picture> icon;
    int32_t iconPositionOffsetX = 0;
    int32_t iconPositionOffsetY = 0;
    // 0 centred, 1 left/top, 2 right/bottom, 3 before the caption, 4 after it.
    int32_t iconPositionRefX = 0;
    int32_t iconPositionRefY = 0;
    bool italic = false;
    int32_t leftCapMenuWidth = 0;
    // 0 centred vertically, 1 at the top, 2 at the bottom.
    int32_t menuIndicatorPosition = 0;
    int32_t menuIndicatorPositionOffsetX = 0;
    int32_t menuIndicatorPositionOffsetY = 0;
    // 0, 1 or 2.
    int32_t menuIndicatorSize = 0;
    // 0 down, 1 right, 2 left, 3 up arrow, 4 none, 5 double arrow.
    int32_t menuIndicatorType = 0;
    // 0 no menu part, 1 the whole button, 2 at the left edge, 3 at the right edge.
    int32_t menuType = 0;
    pf::Ref<pf::MenuItem> popupMenu;
    int32_t rightCapMenuWidth = 0;
    // The pressed look shows the pressed frame of the other value.
    bool swapPressedState = false;
    pf::Variant tag;
    pf::Color textColor;
    pf::String textFont;
    int32_t textSize = 0;
    bool toggleable = false;
    bool underline = false;
    // The button takes the mouse while its window is inactive, and then looks enabled only while
    // the pointer is over it or it is pressed.
    bool worksWhileDeactivated = false;

    const pf::String& caption() const { return caption_; }
    void caption(const pf::String& text);
    bool value() const { return value_; }
    void value(bool v);

    // The state drawn now.
    virtual int32_t getApperanceState();
    // 0 returns to the computed look; other states are kept inside 1..numberOfStates.
    virtual void forceApperanceState(int32_t state);
    // Make a child of the pop-up menu the current choice: its Text becomes the caption and its Tag
    // the tag; with raise, popupMenuAction follows. True when an item was selected.
    virtual bool selectMenuItemByIndex(int32_t index, bool raise);
    virtual bool selectMenuItemByTag(const pf::Variant& itemTag, bool lastMatch, bool raise);
    virtual bool selectMenuItemByText(const pf::String& text, bool lastMatch, bool raise);
    // Passes the click to the parent control when it is a toolbar.
    void sendAction() override;

    void initialResize() override;
    // The caption and an icon bound to it, the menu part and the extras.
    int32_t getHeightByContent() override;
    int32_t getWidthByContent() override;

    void Event_Activate() override;
    void Event_Deactivate() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void Event_MouseMove(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

protected:
    void Initialize_PostOpen() override;
    void Initialize_PreOpen() override;

    // Where the caption is drawn in g: its left edge and baseline. Sets its colour and text style
    // on g.
    QRV_UI_ButtonContentLayout::Point captionAt(pf::Graphics& g);
    // Sets the caption's colour and text style on g and answers the content box.
    virtual void computeContentGeometry(pf::Graphics& g, const pf::String& text,
                                        const pf::Ref<pf::Picture>& picture, int32_t& x, int32_t& y,
                                        int32_t& w, int32_t& h);
    void draw(pf::Graphics& g) override;
    // The skin of the state, then icon, caption and menu indicator.
    virtual void drawButton(pf::Graphics& g, int32_t state);
    virtual void drawIcon(pf::Graphics& g, int32_t state);
    virtual void drawMenuArrow(pf::Graphics& g, int32_t state);
    virtual void drawTextCaption(pf::Graphics& g, int32_t state);
    // The state image: left part, centre and right part, each from its own frame.
    pf::Ref<pf::Picture> getImageForState(int32_t state) override;
    virtual int32_t getState();
    virtual pf::Ref<pf::Picture> makeDisabledIcon(const pf::Ref<pf::Picture>& picture);
    virtual pf::Ref<pf::Picture> makePressedIcon(const pf::Ref<pf::Picture>& picture);
    // Nothing without an icon.
    virtual void mergePictureWithMask(const pf::Ref<pf::Picture>& destination, int32_t x, int32_t y,
                                      const pf::Ref<pf::Picture>& source);

    // The value a click that does not toggle sets; the value before the owner's open.
    bool defaultValue = false;
    int32_t forcedApperanceState = 0;

private:
    // The five columns of the strip and the parts the state image takes.
    struct Cut {
        int32_t frameHeight = 0;
        int32_t centreX = 0;
        int32_t centreWidth = 0;
        int32_t rightCapX = 0;
        int32_t leftMenuCapX = 0;
        int32_t rightMenuCapX = 0;
        int32_t leftWidth = 0;
        int32_t rightWidth = 0;
        int32_t imageWidth = 0;
    };
    Cut cut() const;
    void drawAppearance(pf::Graphics& g, int32_t state);
    void drawCenterTile(const pf::Ref<pf::Picture>& image, int32_t state);
    void drawLeftCap(const pf::Ref<pf::Picture>& image, int32_t state);
    void drawRightCap(const pf::Ref<pf::Picture>& image, int32_t state);
    // Copies a full-height column of frame `state` (colour and mask) into the image.
    void copyColumn(const pf::Ref<pf::Picture>& image, int32_t state, int32_t sourceX,
                    int32_t width, int32_t destX);
    bool insideButtonArea(int x, int y);
    bool insideMenuArea(int x, int y);

    // Window active, or the button works while deactivated.
    bool activeOrWorking() const;
    bool parentEnabled() const;
    bool looksEnabled() const;
    bool isMenuPress() const;
    void showPopupMenu();
    // Selects the item (nil clears tag and caption) and answers whether there was one.
    bool selectItem(const pf::Ref<pf::MenuItem>& item, bool raise);
    // Selects the first (or last) child that matches; nothing changes on an empty menu.
    bool selectMatching(const std::function<bool(const pf::MenuItem&)>& matches, bool lastMatch,
                        bool raise);
    // The content of the button measured in g (whose text style is set).
    QRV_UI_ButtonContentLayout::Content contentIn(pf::Graphics& g, const pf::String& text,
                                                  const pf::Ref<pf::Picture>& picture) const;

    // An icon's disabled or pressed looks, made once for the icon they were made from; two of
    // each kept (a page button swaps its icon when shown).
    struct IconLook {
        pf::Ref<pf::Picture> source;
        pf::Ref<pf::Picture> look;
    };
    using IconLooks = std::array<IconLook, 2>;
    IconLooks disabledLooks_;
    IconLooks pressedLooks_;
    // The look kept for `icon`, made when there is none (it replaces the older of the two).
    pf::Ref<pf::Picture> iconLook(IconLooks& looks, bool disabled);

    pf::String caption_;
    bool draggingOutside = false;
    bool firstClickInsideMenuArea = false;
    bool firstEnter = false;
    bool movingInsideMenuArea = false;
    bool overing = false;
    bool popupMenuAlreadyOpened = false;
    bool pressing = false;
    bool value_ = false;
};
