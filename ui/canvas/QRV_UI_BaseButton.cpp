/*
 * Draws a button from a skin strip whose eight looks are stacked as frames, with an optional
 * caption, icon and pop-up menu indicator. The mouse handlers keep the flags pressing, overing,
 * draggingOutside, firstClickInsideMenuArea and movingInsideMenuArea. getState turns these, the
 * value and the active and enabled status into one frame number. draw records that number and then
 * paints, in order, the composed background, the icon, the caption and the menu arrow. Releasing
 * the mouse over the button toggles the value or resets it, then notifies a toolbar parent and
 * raises action. The menu helpers set the tag and caption from a chosen item.
 */
#include "ui/canvas/QRV_UI_BaseButton.h"

#include <algorithm>
#include <array>

#include "assets/PictureAccessors.h"
#include "platform/core/Number.h"
#include "ui/canvas/QRV_UI_ButtonIconEffects.h"
#include "ui/canvas/QRV_UI_ToolbarEventReceiver.h"

namespace {

namespace layout = QRV_UI_ButtonContentLayout;

// Frame numbers of the looks in the skin strip, counting from 1 at the top: off looks are 1 to 4
// and on looks 5 to 8 in the same order, so each on look is its off look plus 4; count is the
// number of frames the strip is divided into.
struct ButtonStates {
    int32_t count = 8;
    int32_t normalOff = 1;
    int32_t disabledOff = 2;
    int32_t overOff = 3;
    int32_t pressedOff = 4;
    int32_t normalOn = 5;
    int32_t disabledOn = 6;
    int32_t overOn = 7;
    int32_t pressedOn = 8;
    // From an over state to the plain state of the same value.
    int32_t overToNormal = 2;
};
constexpr ButtonStates kStates;

// Where a press opens the pop-up menu. The part types also swap that side's cap for its menu cap
// when the skin is cut and drawn.
struct MenuTypes {
    int32_t none = 0;
    int32_t wholeButton = 1;
    int32_t leftPart = 2;
    int32_t rightPart = 3;
};
constexpr MenuTypes kMenu;

struct ImageValues {
    int depth = 32;
};
constexpr ImageValues kImage;

// The menu indicator pictures by menuIndicatorType (4: none).
using PictureAccessor = pf::Ref<pf::Picture> (*)();
const std::array<PictureAccessor, 6> kIndicators = {&MenuIndicator_downArrow,
                                                    &MenuIndicator_rightArrow,
                                                    &MenuIndicator_leftArrow,
                                                    &MenuIndicator_upArrow,
                                                    nullptr,
                                                    &MenuIndicator_DoubleArrow};

// An index outside the table, such as -1 or 6, or the empty entry, gives no picture, and
// drawMenuArrow then draws nothing.
pf::Ref<pf::Picture> indicatorPicture(int32_t type) {
    if (type < 0 || type >= static_cast<int32_t>(kIndicators.size())) return nullptr;
    const PictureAccessor accessor = kIndicators[static_cast<std::size_t>(type)];
    return accessor ? accessor() : nullptr;
}

// Picks the on or off variant of a look from the button's value.
int32_t byValue(bool on, int32_t off, int32_t onState) {
    return on ? onState : off;
}

bool isPressedState(int32_t state) {
    return state == kStates.pressedOff || state == kStates.pressedOn;
}

bool isDisabledState(int32_t state) {
    return state == kStates.disabledOff || state == kStates.disabledOn;
}

}  // namespace

QRV_UI_BaseButton::QRV_UI_BaseButton() {
    // The look comes from the button's own getState, which its drawing asks.
    QRV_UI_MultiStateImageCanvas::getState.seal([] { return int32_t{0}; });
    // The button handles the canvas's activation and mouse itself; its owner cannot.
    Activate.seal([] {});
    Deactivate.seal([] {});
    MouseDown.seal([](int, int) { return false; });
    MouseDrag.seal([](int, int) {});
    MouseUp.seal([](int, int) {});
    MouseMove.seal([](int, int) {});
    MouseEnter.seal([] {});
    MouseExit.seal([] {});
}

void QRV_UI_BaseButton::caption(const pf::String& text) {
    caption_ = text;
    redraw();
}

void QRV_UI_BaseButton::value(bool v) {
    value_ = v;
    redraw();
}

// ----- States and mouse

void QRV_UI_BaseButton::Initialize_PreOpen() {
    QRV_UI_MultiStateImageCanvas::Initialize_PreOpen();
    // The frame count must be set before any cut, which divides the strip height by it.
    setNumberOfStates(kStates.count);
    // Captured before the window opens: releasing the mouse on a button that is not toggleable
    // puts the value back to this.
    defaultValue = value();
}

void QRV_UI_BaseButton::Initialize_PostOpen() {
    QRV_UI_MultiStateImageCanvas::Initialize_PostOpen();
}

// Default sizes are applied first, then content sizes, then resizeToBounds, so each later step
// starts from the size the earlier one left.
void QRV_UI_BaseButton::initialResize() {
    if (initialResizeToDefaultWidth) resizeToDefaultWidth();
    if (initialResizeToDefaultHeight) resizeToDefaultHeght();
    if (initialResizeToContentWidth()) resizeToContentWidth(false);
    if (initialResizeToContentHeight()) resizeToContentHeight(false);
    resizeToBounds(false);
}

// The button answers the mouse while its window is active, or at any time when
// worksWhileDeactivated is set.
bool QRV_UI_BaseButton::activeOrWorking() const {
    return Active() || worksWhileDeactivated;
}

bool QRV_UI_BaseButton::parentEnabled() const {
    return !Parent() || Parent()->Enabled();
}

// Drives the caption colour. A disabled button or parent never looks enabled. In an inactive
// auto-deactivating window, only a worksWhileDeactivated button that is hovered or pressed does.
bool QRV_UI_BaseButton::looksEnabled() const {
    if (!Enabled() || !parentEnabled()) return false;
    return Active() || !AutoDeactivate() || (worksWhileDeactivated && (overing || pressing));
}

// A forced look always wins. Example: value on, active, enabled, hovered but not pressed, with
// over looks enabled, gives overOn (7). Hovered and pressed with swapPressedState set gives
// pressedOff (4), because on and swap are equal. A press dragged outside clears overing and falls
// through to the plain look.
int32_t QRV_UI_BaseButton::getState() {
    if (forcedApperanceState != 0) return forcedApperanceState;
    const bool on = value();
    const bool activeLike = Active() || !AutoDeactivate();
    const int32_t disabled = byValue(on, kStates.disabledOff, kStates.disabledOn);
    if (!activeLike && !worksWhileDeactivated) return disabled;
    const bool enabledLike = Enabled() && parentEnabled();
    if (!enabledLike || (!activeLike && !overing && !pressing)) return disabled;
    if (overing && pressing) {
        return on != swapPressedState ? kStates.pressedOn : kStates.pressedOff;
    }
    if (overing && enableMouseOverState && activeOrWorking()) {
        return byValue(on, kStates.overOff, kStates.overOn);
    }
    return byValue(on, kStates.normalOff, kStates.normalOn);
}

int32_t QRV_UI_BaseButton::getApperanceState() {
    return getState();
}

// 0, or a strip without frames, clears the forced look; any other value is clamped to
// 1..numberOfStates. With 8 frames, 12 becomes 8 and -3 becomes 1.
void QRV_UI_BaseButton::forceApperanceState(int32_t state) {
    if (state == 0 || numberOfStates() < 1) {
        forcedApperanceState = 0;
    } else {
        forcedApperanceState = std::min(std::max(state, int32_t{1}), numberOfStates());
    }
    redraw();
}

bool QRV_UI_BaseButton::insideButtonArea(int x, int y) {
    return x >= 0 && x < width() && y >= 0 && y < height();
}

// The whole-button type answers true even outside the bounds. Example: width 100 and
// rightCapMenuWidth 20 give columns 80 to 99 for the right part.
bool QRV_UI_BaseButton::insideMenuArea(int x, int y) {
    if (menuType == kMenu.wholeButton) return true;
    const bool rows = y >= 0 && y < height();
    if (menuType == kMenu.leftPart) return rows && x >= 0 && x < leftCapMenuWidth;
    if (menuType == kMenu.rightPart) return rows && x >= width() - rightCapMenuWidth && x < width();
    return false;
}

// A part menu opens only when the press began on that part; a whole-button menu opens on any
// press.
bool QRV_UI_BaseButton::isMenuPress() const {
    if (!popupMenu || menuType == kMenu.none) return false;
    const bool partOnly = menuType == kMenu.leftPart || menuType == kMenu.rightPart;
    return !partOnly || firstClickInsideMenuArea;
}

// getState reads Active(), so a change of activation needs a repaint.
void QRV_UI_BaseButton::Event_Activate() {
    Invalidate(false);
}

void QRV_UI_BaseButton::Event_Deactivate() {
    Invalidate(false);
}

// Each press may open the menu once, so the flag is reset first. A disabled or inactive button
// returns false without marking a press.
bool QRV_UI_BaseButton::Event_MouseDown(int x, int y) {
    popupMenuAlreadyOpened = false;
    if (!Enabled() || !activeOrWorking()) return false;
    firstClickInsideMenuArea = insideMenuArea(x, y);
    pressing = true;
    redraw();
    return true;
}

// A menu press opens the menu on its first drag and tracks nothing else. Otherwise leaving and
// re-entering the bounds flips overing, which switches getState between the pressed and plain
// looks, and redraws only on those crossings.
void QRV_UI_BaseButton::Event_MouseDrag(int x, int y) {
    if (isMenuPress()) {
        if (!popupMenuAlreadyOpened) showPopupMenu();
        return;
    }
    if (!draggingOutside && !insideButtonArea(x, y)) {
        draggingOutside = true;
        overing = false;
        redraw();
    }
    if (draggingOutside && insideButtonArea(x, y)) {
        draggingOutside = false;
        overing = true;
        redraw();
    }
}

// A release after dragging outside only resets the flags. A press that began in the menu area only
// redraws. Any other release sets the value first, so that handlers of sendAction and action see
// the new value.
void QRV_UI_BaseButton::Event_MouseUp(int x, int y) {
    pressing = false;
    overing = insideButtonArea(x, y);
    movingInsideMenuArea = insideMenuArea(x, y);
    if (!draggingOutside) {
        if (!firstClickInsideMenuArea) {
            value(toggleable ? !value() : defaultValue);
            sendAction();
            action.raise();
        } else {
            redraw();
        }
    }
    draggingOutside = false;
    firstClickInsideMenuArea = false;
}

// Entering does not redraw itself; firstEnter makes the next move redraw even if the menu area was
// not crossed.
void QRV_UI_BaseButton::Event_MouseEnter() {
    firstEnter = true;
    overing = true;
    mouseEnter.raise();
}

// Redraws when the pointer crosses the menu area's edge, because getImageForState draws the other
// part differently while the pointer is on the menu part.
void QRV_UI_BaseButton::Event_MouseMove(int x, int y) {
    if (!Enabled() || !activeOrWorking()) return;
    bool changed = false;
    if (!movingInsideMenuArea && insideMenuArea(x, y)) {
        movingInsideMenuArea = true;
        changed = true;
    }
    if (movingInsideMenuArea && !insideMenuArea(x, y)) {
        movingInsideMenuArea = false;
        changed = true;
    }
    if (changed || firstEnter) {
        firstEnter = false;
        redraw();
    }
}

// Redraws only when a hover look could have been showing: with over looks enabled, or for an
// inactive worksWhileDeactivated button, which shows its disabled look once it is no longer
// hovered. mouseExit is raised in every case.
void QRV_UI_BaseButton::Event_MouseExit() {
    firstEnter = false;
    overing = false;
    movingInsideMenuArea = false;
    if (Enabled() && activeOrWorking() &&
        (enableMouseOverState || (!Active() && worksWhileDeactivated))) {
        redraw();
    }
    mouseExit.raise();
}

// ----- Pop-up menu and click forwarding

void QRV_UI_BaseButton::showPopupMenu() {
    // Noted before the menu opens, so that drags reported while it is open show no second one.
    popupMenuAlreadyOpened = true;
    // PopUp gives a null item when the menu is dismissed without a choice, and then no event is
    // raised.
    pf::Ref<pf::MenuItem> chosen = popupMenu->PopUp();
    if (chosen) popupMenuAction.raise(chosen);
}

// A null item clears the tag and caption and returns false; the menu event is raised only when
// asked for.
bool QRV_UI_BaseButton::selectItem(const pf::Ref<pf::MenuItem>& item, bool raise) {
    if (!item) {
        tag = pf::Variant();
        caption(pf::String());
        return false;
    }
    tag = item->Tag;
    caption(item->Text);
    if (raise) popupMenuAction.raise(item);
    return true;
}

// An index outside 0..Count-1 clears the tag and caption; a button without a menu returns false
// and changes nothing.
bool QRV_UI_BaseButton::selectMenuItemByIndex(int32_t index, bool raise) {
    if (!popupMenu) return false;
    const bool inside = index >= 0 && index <= popupMenu->Count() - 1;
    return selectItem(inside ? popupMenu->Item(index) : pf::Ref<pf::MenuItem>(), raise);
}

// Takes the first match, or with lastMatch keeps scanning so that the last match wins. No match
// clears the tag and caption, but an empty or missing menu returns false without clearing.
bool QRV_UI_BaseButton::selectMatching(const std::function<bool(const pf::MenuItem&)>& matches,
                                       bool lastMatch, bool raise) {
    if (!popupMenu || popupMenu->Count() == 0) return false;
    pf::Ref<pf::MenuItem> found;
    for (int32_t i = 0; i < popupMenu->Count(); ++i) {
        pf::Ref<pf::MenuItem> child = popupMenu->Item(i);
        if (matches(*child)) {
            found = child;
            if (!lastMatch) break;
        }
    }
    return selectItem(found, raise);
}

bool QRV_UI_BaseButton::selectMenuItemByTag(const pf::Variant& itemTag, bool lastMatch,
                                            bool raise) {
    return selectMatching([&](const pf::MenuItem& m) { return m.Tag == itemTag; }, lastMatch,
                          raise);
}

bool QRV_UI_BaseButton::selectMenuItemByText(const pf::String& text, bool lastMatch, bool raise) {
    return selectMatching([&](const pf::MenuItem& m) { return m.Text == text; }, lastMatch, raise);
}

// Only a parent that is a QRV_UI_ToolbarEventReceiver is told, keyed by the button's name.
void QRV_UI_BaseButton::sendAction() {
    if (auto* receiver = dynamic_cast<QRV_UI_ToolbarEventReceiver*>(Parent())) {
        receiver->receiveEvent(Name(), *this);
    }
}

// ----- Skin frames

QRV_UI_BaseButton::Cut QRV_UI_BaseButton::cut() const {
    // The strip is read left to right as left cap, centre, right cap, left menu cap and right menu
    // cap. Example: width 120 with caps 10 and 10 and menu caps 15 and 15 gives a centre from 10
    // that is 70 wide, a right cap at 80, menu caps at 90 and 105, and without a menu type an
    // image 90 wide; a strip 240 high with 8 frames gives frames 30 high.
    Cut c;
    const pf::Ref<pf::Picture>& strip = sourceImage();
    const int32_t stripWidth = strip->Width();
    c.frameHeight = pf::toInt32(strip->Height() / static_cast<double>(numberOfStates()));
    c.centreX = leftCapWidth;
    c.centreWidth =
        stripWidth - (leftCapWidth + rightCapWidth + leftCapMenuWidth + rightCapMenuWidth);
    c.rightCapX = stripWidth - (leftCapMenuWidth + rightCapMenuWidth + rightCapWidth);
    c.leftMenuCapX = stripWidth - (leftCapMenuWidth + rightCapMenuWidth);
    c.rightMenuCapX = stripWidth - rightCapMenuWidth;
    c.leftWidth = menuType == kMenu.leftPart ? leftCapMenuWidth : leftCapWidth;
    c.rightWidth = menuType == kMenu.rightPart ? rightCapMenuWidth : rightCapWidth;
    c.imageWidth = c.leftWidth + c.centreWidth + c.rightWidth;
    return c;
}

// The state is stored before painting so that every drawing step uses the same look.
void QRV_UI_BaseButton::draw(pf::Graphics& g) {
    setCurrentState(getState());
    drawButton(g, currentState());
}

// Only the background is drawn with the old renderer; the setting is restored before the icon and
// caption.
void QRV_UI_BaseButton::drawButton(pf::Graphics& g, int32_t state) {
    const bool oldRenderer = g.UseOldRenderer();
    g.setUseOldRenderer(true);
    drawAppearance(g, state);
    g.setUseOldRenderer(oldRenderer);
    drawIcon(g, state);
    drawTextCaption(g, state);
    drawMenuArrow(g, state);
}

void QRV_UI_BaseButton::drawAppearance(pf::Graphics& g, int32_t state) {
    // These cap widths are the same ones getImageForState composes with, so the background's
    // slicing lines up with the image.
    const int32_t left = menuType == kMenu.leftPart ? leftCapMenuWidth : leftCapWidth;
    const int32_t right = menuType == kMenu.rightPart ? rightCapMenuWidth : rightCapWidth;
    pf::Ref<pf::Picture> image = getImageForState(state);
    drawBackground(g, image, topCapHeight, left, right, bottomCapHeight);
}

pf::Ref<pf::Picture> QRV_UI_BaseButton::getImageForState(int32_t state) {
    // No skin, no unmasked copy or no frames gives no image.
    if (!sourceImage() || !sourceImageWithoutMask || numberOfStates() < 1) return nullptr;
    const Cut c = cut();
    // A skin too small for its caps, or for the frames, cannot be cut.
    if (c.frameHeight < 1 || c.centreWidth < 0 || c.imageWidth < 1 || leftCapWidth < 0 ||
        rightCapWidth < 0 || leftCapMenuWidth < 0 || rightCapMenuWidth < 0) {
        return nullptr;
    }
    int32_t leftState = state;
    int32_t centreState = state;
    int32_t rightState = state;
    // While the pointer is on the menu part, the other parts step down to a plain look so that
    // only the menu cap shows hover. Example: rightPart in overOn (7) gives left and centre 5 and
    // a right cap of 7; while pressing, or with over looks off, they take the plain look of the
    // value.
    if (movingInsideMenuArea && menuType != kMenu.none) {
        const bool on = value();
        int32_t substitute = state;
        if (pressing || !enableMouseOverState) {
            substitute = byValue(on, kStates.normalOff, kStates.normalOn);
        } else if (state == kStates.overOff || state == kStates.overOn) {
            // Only the over looks step down; a disabled look never becomes a pressed one.
            substitute = state - kStates.overToNormal;
        }
        if (menuType == kMenu.leftPart) centreState = rightState = substitute;
        if (menuType == kMenu.rightPart) leftState = centreState = substitute;
    }
    // One frame of the composed width, filled from the left cap, then the centre, then the right
    // cap.
    pf::Ref<pf::Picture> image = pf::Picture::create(c.imageWidth, c.frameHeight, kImage.depth);
    if (!image) return nullptr;
    drawLeftCap(image, leftState);
    drawCenterTile(image, centreState);
    drawRightCap(image, rightState);
    return image;
}

// Frame n starts at row frameHeight*(n-1), so state 3 with frames 30 high reads rows 60 to 89. The
// colours come from the unmasked copy and the mask from the skin's own mask.
void QRV_UI_BaseButton::copyColumn(const pf::Ref<pf::Picture>& image, int32_t state,
                                   int32_t sourceX, int32_t width, int32_t destX) {
    const Cut c = cut();
    const int32_t top = c.frameHeight * (state - 1);
    image->Graphics()->DrawPicture(sourceImageWithoutMask, destX, 0, width, c.frameHeight, sourceX,
                                   top, width, c.frameHeight);
    image->Mask(true)->Graphics()->DrawPicture(sourceImage()->Mask(true), destX, 0, width,
                                               c.frameHeight, sourceX, top, width, c.frameHeight);
}

void QRV_UI_BaseButton::drawLeftCap(const pf::Ref<pf::Picture>& image, int32_t state) {
    // A left menu part takes its cap from the menu-cap column instead of from column 0.
    if (menuType == kMenu.leftPart) {
        copyColumn(image, state, cut().leftMenuCapX, leftCapMenuWidth, 0);
    } else {
        copyColumn(image, state, 0, leftCapWidth, 0);
    }
}

void QRV_UI_BaseButton::drawCenterTile(const pf::Ref<pf::Picture>& image, int32_t state) {
    const Cut c = cut();
    copyColumn(image, state, c.centreX, c.centreWidth, c.leftWidth);
}

void QRV_UI_BaseButton::drawRightCap(const pf::Ref<pf::Picture>& image, int32_t state) {
    // The right cap is placed against the right edge of the composed image.
    const int32_t f = image->Width();
    if (menuType == kMenu.rightPart) {
        copyColumn(image, state, cut().rightMenuCapX, rightCapMenuWidth, f - rightCapMenuWidth);
    } else {
        copyColumn(image, state, cut().rightCapX, rightCapWidth, f - rightCapWidth);
    }
}

// ----- Content

layout::Content QRV_UI_BaseButton::contentIn(pf::Graphics& g, const pf::String& text,
                                             const pf::Ref<pf::Picture>& picture) const {
    layout::Content c;
    c.width = g.Width();
    c.height = g.Height();
    c.menu = {menuType, leftCapMenuWidth, rightCapMenuWidth};
    c.textWidth = g.StringWidth(text);
    // The height is measured with a wrap width one pixel wider than the caption's own width.
    c.textHeight = g.StringHeight(text, pf::toInt32(c.textWidth) + 1);
    c.textAscent = g.TextAscent();
    c.hasIcon = static_cast<bool>(picture);
    if (picture) {
        c.iconWidth = picture->Width();
        c.iconHeight = picture->Height();
    }
    c.iconRefX = iconPositionRefX;
    c.iconRefY = iconPositionRefY;
    c.iconOffsetX = iconPositionOffsetX;
    c.iconOffsetY = iconPositionOffsetY;
    c.captionOffsetX = captionPositionOffsetX;
    c.captionOffsetY = captionPositionOffsetY;
    return c;
}

void QRV_UI_BaseButton::computeContentGeometry(pf::Graphics& g, const pf::String& text,
                                               const pf::Ref<pf::Picture>& picture, int32_t& x,
                                               int32_t& y, int32_t& w, int32_t& h) {
    // The font and style are set before contentIn measures, because it measures with g's current
    // style; the colour set here is the one the caption is later drawn in.
    g.setForeColor(layout::captionColor(textColor, looksEnabled()));
    g.setTextFont(textFont);
    g.setTextSize(textSize);
    g.setBold(bold);
    g.setItalic(italic);
    g.setUnderline(underline);
    const layout::Box box = layout::contentBox(contentIn(g, text, picture));
    x = box.x;
    y = box.y;
    w = box.w;
    h = box.h;
}

void QRV_UI_BaseButton::drawIcon(pf::Graphics& g, int32_t state) {
    if (!icon) return;
    layout::Box box;
    // The content box is needed only when the icon is placed relative to the caption; otherwise it
    // stays at its defaults.
    if (layout::boundToCaption(iconPositionRefX) || layout::boundToCaption(iconPositionRefY)) {
        computeContentGeometry(g, caption(), icon, box.x, box.y, box.w, box.h);
    }
    const layout::Point p = layout::iconPosition(contentIn(g, caption(), icon), box);
    pf::Ref<pf::Picture> picture = icon;
    // Disabled and pressed looks come from the cache; the pressed look is skipped while the
    // pointer is on the menu part.
    if (isDisabledState(state)) {
        picture = iconLook(disabledLooks_, true);
    } else if (isPressedState(state) && !movingInsideMenuArea) {
        picture = iconLook(pressedLooks_, false);
    }
    g.DrawPicture(picture, p.x, p.y);
}

layout::Point QRV_UI_BaseButton::captionAt(pf::Graphics& g) {
    layout::Box box;
    computeContentGeometry(g, caption(), icon, box.x, box.y, box.w, box.h);
    return layout::captionPosition(contentIn(g, caption(), icon), box);
}

void QRV_UI_BaseButton::drawTextCaption(pf::Graphics& g, int32_t state) {
    const layout::Point p = captionAt(g);
    // The pressed emboss is drawn first, lower by the emboss drop, and the caption colour is
    // restored before the caption is drawn on top.
    if (embossCaptionWhenPressed) {
        const pf::Color saved = g.ForeColor();
        if (isPressedState(state) && !movingInsideMenuArea) {
            g.setForeColor(layout::embossColor());
            g.DrawString(caption(), p.x, p.y + layout::embossDrop());
        }
        g.setForeColor(saved);
    }
    g.DrawString(caption(), p.x, p.y);
}

void QRV_UI_BaseButton::drawMenuArrow(pf::Graphics& g, int32_t /*state*/) {
    // No menu type, no indicator.
    if (menuType <= kMenu.none) return;
    pf::Ref<pf::Picture> picture = indicatorPicture(menuIndicatorType);
    if (!picture) return;
    layout::Indicator m;
    m.width = g.Width();
    m.height = g.Height();
    m.menu = {menuType, leftCapMenuWidth, rightCapMenuWidth};
    m.pictureWidth = picture->Width();
    m.pictureHeight = picture->Height();
    m.size = menuIndicatorSize;
    m.position = menuIndicatorPosition;
    m.offsetX = menuIndicatorPositionOffsetX;
    m.offsetY = menuIndicatorPositionOffsetY;
    // Dimmed when the button or its parent is disabled or the window is inactive.
    m.dimmed = !Enabled() || !Active() || !parentEnabled();
    const layout::IndicatorPiece piece = layout::indicatorPiece(m);
    if (!piece.draw) return;
    g.DrawPicture(picture, piece.destination.x, piece.destination.y, piece.destination.w,
                  piece.destination.h, piece.source.x, piece.source.y, piece.source.w,
                  piece.source.h);
}

int32_t QRV_UI_BaseButton::getWidthByContent() {
    layout::Box box;
    computeContentGeometry(*Graphics(), caption(), icon, box.x, box.y, box.w, box.h);
    // Measured in the button's own graphics with its caption and icon.
    return layout::widthByContent(box, {menuType, leftCapMenuWidth, rightCapMenuWidth},
                                  resizeByContentExtraWidth);
}

int32_t QRV_UI_BaseButton::getHeightByContent() {
    layout::Box box;
    computeContentGeometry(*Graphics(), caption(), icon, box.x, box.y, box.w, box.h);
    return layout::heightByContent(box, resizeByContentExtraHeight);
}

// ----- Icon effects

pf::Ref<pf::Picture> QRV_UI_BaseButton::iconLook(IconLooks& looks, bool disabled) {
    // A two-entry cache per kind of look, keyed by source icon. A miss moves entry 0 to entry 1
    // and builds the new look into entry 0, so the two most recently used icons are kept.
    for (const IconLook& kept : looks) {
        if (kept.source == icon) return kept.look;
    }
    looks[1] = looks[0];
    looks[0] = {icon, disabled ? makeDisabledIcon(icon) : makePressedIcon(icon)};
    return looks[0].look;
}

pf::Ref<pf::Picture> QRV_UI_BaseButton::makeDisabledIcon(const pf::Ref<pf::Picture>& picture) {
    return QRV_UI_ButtonIconEffects::disabledIcon(picture);
}

pf::Ref<pf::Picture> QRV_UI_BaseButton::makePressedIcon(const pf::Ref<pf::Picture>& picture) {
    return QRV_UI_ButtonIconEffects::pressedIcon(picture);
}

void QRV_UI_BaseButton::mergePictureWithMask(const pf::Ref<pf::Picture>& destination, int32_t x,
                                             int32_t y, const pf::Ref<pf::Picture>& source) {
    // Does nothing when the button has no icon.
    if (!icon) return;
    QRV_UI_ButtonIconEffects::mergeWithMask(destination, x, y, source);
}
