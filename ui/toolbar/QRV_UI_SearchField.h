#pragma once

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/gui/ContainerControl.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/Picture.h"
#include "platform/gui/TextField.h"

// A skinned search box: a borderless text field inside a rounded frame drawn from one skin
// picture. The left cap (a magnifier) opens the owner's menu; the right cap clears the text while
// there is some. Every change of the text and of the selection is reported.
class QRV_UI_SearchField : public pf::ContainerControl {
public:
    QRV_UI_SearchField();
    ~QRV_UI_SearchField() override;

    // Draws the left cap with the menu arrow.
    bool hasMenu = false;
    bool flexibleResize = false;
    // The smallest width a resize keeps; below 1 for none. Reset by the open event.
    int32_t minWidth = -1;

    // Before the menu pops up: the owner appends its items.
    pf::Event<void(const pf::Ref<pf::MenuItem>& menu)> constructPopupMenu;
    // An item was chosen; true when the owner handled it.
    pf::Event<bool(const pf::Ref<pf::MenuItem>& item)> popupMenuAction;
    pf::Event<void()> open;
    pf::Event<void()> textChange;
    pf::Event<void()> selChange;

    virtual void TextFieldControl_TextChange(pf::TextField& field);
    virtual void TextFieldControl_SelChange(pf::TextField& field);
    void Event_Paint(pf::Graphics& g) override;
    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_Resized() override;
    void Event_Resizing() override;
    void Event_Deactivate() override;
    void Event_Activate() override;
    virtual void setText(const pf::String& value);
    virtual pf::String Text() const;
    virtual void setFlexibleResize(bool value);
    virtual bool getFlexibleResize() const;
    virtual int32_t getMinWidth() const;
    virtual void setMinWidth(int32_t value);
    virtual int32_t getWidth() const;
    virtual void setWidth(int32_t value);

protected:
    // 1 while the window is inactive or the control disabled, else 0: the skin's row.
    virtual int32_t getState() const;
    virtual void throwTextChangeEvent();
    virtual void throwSelChangeEvent();

    bool isActive = true;

private:
    pf::Ref<pf::TextField> TextFieldControl() const;

    int32_t leftCapWidth = 0;
    int32_t rightCapWidth = 0;
    pf::Ref<pf::Picture> backgroundImage;
};
