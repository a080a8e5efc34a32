/*
 * A container that builds a borderless text field at construction. Event_Open loads the skin, sets
 * the cap widths and places the field between the caps, locked left and right. Event_Paint draws
 * three slices of the skin. getState picks the skin's row, hasMenu picks the left cap's column,
 * and whether the field is empty picks the right cap's column. A click on the left cap builds a
 * menu through constructPopupMenu and reports the chosen item through popupMenuAction; a click on
 * the right cap empties the field. The field's text and selection changes are forwarded as
 * textChange and selChange.
 */
#include "ui/toolbar/QRV_UI_SearchField.h"

#include "assets/PictureAccessors.h"
#include "platform/core/DialogPresenter.h"
#include "platform/gui/Graphics.h"

namespace {

// The design of the control and of its text field.
struct SearchFieldDesign {
    int left, top, width, height;
};
constexpr SearchFieldDesign kContainer{0, 0, 148, 22};
// The field's placement before open; Event_Open replaces its height, text size, left, top and
// width.
constexpr SearchFieldDesign kFieldAtCreation{19, 1, 109, 20};
constexpr int kFieldTextSizeAtCreation = 13;
constexpr pf::Color kFieldTextColor(0x000000);
constexpr pf::Color kFieldBackColor(0xFFFFFF);
constexpr int kFieldHeight = 16;
constexpr int kFieldTextSize = 12;
constexpr int32_t kLeftCapWidth = 24;
constexpr int32_t kRightCapWidth = 20;
// The name the field is added under and later looked up by in TextFieldControl.
constexpr const char* kFieldName = "TextFieldControl";
constexpr const char* kNarrowSkinWarning =
    "Warning: bg image width should be greater that leftCap+centerTile+rightCap";

}  // namespace

QRV_UI_SearchField::QRV_UI_SearchField() {
    setBounds(kContainer.left, kContainer.top, kContainer.width, kContainer.height);
    setLocks(false, false, false, false);
    setEraseBackground(true);
    auto field = pf::make<pf::TextField>();
    field->setTextSize(kFieldTextSizeAtCreation);
    field->setBounds(kFieldAtCreation.left, kFieldAtCreation.top, kFieldAtCreation.width,
                     kFieldAtCreation.height);
    field->setLocks(true, true, false, false);
    field->setBorder(false);
    field->setTextColor(kFieldTextColor);
    field->setBackColor(kFieldBackColor);
    addControl(field, kFieldName);
    // The handlers get the field through this pointer, with no lookup by name.
    pf::TextField* f = field.get();
    field->TextChange.bind([this, f] { TextFieldControl_TextChange(*f); });
    field->SelChange.bind([this, f] { TextFieldControl_SelChange(*f); });
}

QRV_UI_SearchField::~QRV_UI_SearchField() = default;

pf::Ref<pf::TextField> QRV_UI_SearchField::TextFieldControl() const {
    // Null when no text field has that name; each caller checks before use.
    return pf::tryCast<pf::TextField>(controlByName(kFieldName));
}

void QRV_UI_SearchField::Event_Open() {
    backgroundImage = SearchField_bg();
    minWidth = -1;
    setMaxWidth(-1);
    leftCapWidth = kLeftCapWidth;
    rightCapWidth = kRightCapWidth;
    // A missing skin counts as a picture of width 0.
    const int32_t skinWidth = backgroundImage ? backgroundImage->Width() : 0;
    // With caps of 24 and 20, any skin 88 or fewer pixels wide raises the warning.
    if (skinWidth <= 2 * (leftCapWidth + rightCapWidth)) pf::MsgBox(kNarrowSkinWarning);
    if (auto field = TextFieldControl()) {
        field->setBorder(false);
        field->setHeight(kFieldHeight);
        field->setTextSize(kFieldTextSize);
        field->setLeft(leftCapWidth);
        // Centres the field vertically, one pixel lower: height 22 and field height 16 give (22 -
        // 16) / 2 + 1 = 4.
        field->setTop(static_cast<int>((Height() - field->Height()) / 2.0 + 1));
        // Fills the space between the caps: 148 - (24 + 20) = 104.
        field->setWidth(Width() - (leftCapWidth + rightCapWidth));
        field->setLockLeft(true);
        field->setLockRight(true);
    }
    setEraseBackground(false);
    setDoubleBuffer(false);
    open.raise();
}

int32_t QRV_UI_SearchField::getState() const {
    // An inactive window and a disabled control both give row 1.
    if (!isActive) return 1;
    return Enabled() ? 0 : 1;
}

void QRV_UI_SearchField::Event_Paint(pf::Graphics& g) {
    if (!backgroundImage) return;
    const int32_t w = Width();
    const int32_t h = Height();
    const int32_t l = leftCapWidth;
    const int32_t r = rightCapWidth;
    const int32_t p = backgroundImage->Width();
    const int32_t ph = backgroundImage->Height();
    // Frames are stacked vertically, each as tall as the control: state 1 at height 22 starts at
    // source y 22.
    const int32_t row = getState() * h;
    // Left cap, with or without the menu arrow.
    g.DrawPicture(backgroundImage, 0, 0, l, h, hasMenu ? l : 0, row, l, h);
    // Centre, stretched between the caps.
    g.DrawPicture(backgroundImage, l, 0, w - (l + r), h, 2 * l, row, p - 2 * (l + r), h);
    // Right cap, with the clear button while there is text.
    const auto field = TextFieldControl();
    const bool empty = !field || field->Text().isEmpty();
    g.DrawPicture(backgroundImage, w - r, 0, r, ph, empty ? p - r : p - 2 * r, row, r, ph);
}

bool QRV_UI_SearchField::Event_MouseDown(int x, int /*y*/) {
    // Both ends of the range are included, so x = leftCapWidth still counts as the left cap.
    if (x >= 0 && x <= leftCapWidth) {
        auto menu = pf::make<pf::MenuItem>();
        constructPopupMenu.raise(menu);
        // An empty menu has nothing to offer: nothing pops up.
        if (menu->Count() == 0) return false;
        auto item = menu->PopUp();
        // When popupMenuAction answers false, the chosen item's text is shown in a message box.
        if (item && !popupMenuAction.raise(item)) pf::MsgBox(item->Text);
    } else if (x >= Width() - rightCapWidth && x <= Width()) {
        auto field = TextFieldControl();
        // An empty field is left alone.
        if (field && !field->Text().isEmpty()) field->setText("");
    }
    return false;
}

void QRV_UI_SearchField::TextFieldControl_TextChange(pf::TextField& /*field*/) {
    // Only the right cap shows or hides the clear button.
    RefreshRect(Width() - rightCapWidth, 0, rightCapWidth, Height(), true);
    throwTextChangeEvent();
}

void QRV_UI_SearchField::TextFieldControl_SelChange(pf::TextField& /*field*/) {
    throwSelChangeEvent();
}

void QRV_UI_SearchField::Event_Resizing() {
    // A minWidth or MaxWidth below 1 turns that clamp off.
    if (minWidth > 0 && Width() < minWidth) pf::RectControl::setWidth(minWidth);
    if (MaxWidth() > 0 && Width() > MaxWidth()) pf::RectControl::setWidth(MaxWidth());
}

void QRV_UI_SearchField::Event_Resized() {}

void QRV_UI_SearchField::Event_Deactivate() {
    // The refresh repaints with the inactive row that getState now answers.
    isActive = false;
    Refresh(true);
}

void QRV_UI_SearchField::Event_Activate() {
    isActive = true;
    Refresh(true);
}

void QRV_UI_SearchField::setText(const pf::String& value) {
    // Does nothing when there is no field.
    if (auto field = TextFieldControl()) field->setText(value);
}

pf::String QRV_UI_SearchField::Text() const {
    auto field = TextFieldControl();
    // Answers an empty string when there is no field.
    return field ? field->Text() : pf::String();
}

void QRV_UI_SearchField::setFlexibleResize(bool value) {
    flexibleResize = value;
}

bool QRV_UI_SearchField::getFlexibleResize() const {
    return flexibleResize;
}

int32_t QRV_UI_SearchField::getMinWidth() const {
    return minWidth;
}

void QRV_UI_SearchField::setMinWidth(int32_t value) {
    // Event_Open sets minWidth back to -1, so a value set here before open does not last.
    minWidth = value;
}

int32_t QRV_UI_SearchField::getWidth() const {
    return Width();
}

void QRV_UI_SearchField::setWidth(int32_t value) {
    pf::RectControl::setWidth(value);
}

void QRV_UI_SearchField::throwTextChangeEvent() {
    textChange.raise();
}

void QRV_UI_SearchField::throwSelChangeEvent() {
    selChange.raise();
}
