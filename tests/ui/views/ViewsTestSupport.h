#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/gui/Graphics.h"
#include "ui/canvas/QRV_UI_Rect.h"
#include "ui/views/QRV_UI_ScrollView.h"
#include "ui/views/QRV_UI_ScrollViewMultiPanelTable.h"
#include "ui/views/QRV_UI_ScrollViewTable.h"
#include "ui/views/QRV_UI_TableCellView.h"

namespace viewstest {

// "x,y wxh" of a rectangle, whole numbers as such ("10,20 100x30", "-100,0 2.5x3").
std::string text(const QRV_UI_Rect& r);

// A scroll view or table with its protected state and steps in reach.
template <class Base>
class Open : public Base {
public:
    using Base::contentAlignModeH;
    using Base::contentAlignModeV;
    using Base::contentSizeRect;
    using Base::drawBackground;
    using Base::drawBorder;
    using Base::findSubViewIndexByPoint;
    using Base::findSubViewIndexByTag;
    using Base::layoutIfNeeded;
    using Base::scrollHNeeded;
    using Base::scrollPositionX;
    using Base::scrollPositionY;
    using Base::scrollVNeeded;
    using Base::subViewsRectArray;
    using Base::updateScrollBars;

    // Repaint requests (the toolkit's Refresh), counted.
    int refreshes = 0;
    void Refresh(bool erase) override {
        ++refreshes;
        Base::Refresh(erase);
    }
    // Sub-view i's rectangle in content coordinates.
    std::string rect(int i) const { return text(*this->subViewsRectArray.at(i)); }
};
using ScrollView = Open<QRV_UI_ScrollView>;
using Table = Open<QRV_UI_ScrollViewTable>;
using PanelTable = Open<QRV_UI_ScrollViewMultiPanelTable>;

// A cell that notes, into a shared log, its name and the rectangle of every paint.
class LogCell : public QRV_UI_TableCellView {
public:
    LogCell(std::string name, std::shared_ptr<std::vector<std::string>> log)
        : name_(std::move(name)), log_(std::move(log)) {}

protected:
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override;

private:
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};

// A plain view at the bounds given.
pf::Ref<QRV_UI_View> viewAt(int left, int top, int width, int height);

// Turns the diagnostics console's debugging and logging on for a scope and reads what it wrote.
class ConsoleLog {
public:
    ConsoleLog();
    ~ConsoleLog();
    // The lines written since the scope began.
    std::vector<std::string> lines() const;
    // The lines that start with the prefix.
    std::vector<std::string> linesStartingWith(const std::string& prefix) const;
};

}  // namespace viewstest
