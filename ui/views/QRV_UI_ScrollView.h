#pragma once

#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Variant.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "ui/canvas/QRV_UI_Rect.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"
#include "ui/views/QRV_UI_View.h"

// A view that owns an ordered list of sub-views, never placed on a window, and draws them into its
// own graphics at rectangles of its choosing. Each paint lays the sub-views out again, measures and
// aligns the content, brings the attached scroll bars in step, then paints the background, the
// visible sub-views and the border. A content point is shown at its coordinate minus the scroll
// position minus the alignment offset of its axis; hit-testing adds both back. The scroll view
// takes the canvas's mouse events itself: its owner learns of clicks through subViewClicked and
// subViewDoubleClicked only.
class QRV_UI_ScrollView : public QRV_UI_View {
public:
    using GraphicsEvent = pf::Event<void(pf::Graphics& g)>;
    using IndexEvent = pf::Event<void(int index)>;

    QRV_UI_ScrollView();
    ~QRV_UI_ScrollView() override;

    int defaultSubViewItemHeight = 48;
    // Attached by the owner; the owner answers their valueChanged with vScrollChanged(true) and
    // hScrollChanged(true).
    pf::Ref<QRV_UI_RSScrollbar> vScrollBar;
    pf::Ref<QRV_UI_RSScrollbar> hScrollBar;
    // Painted behind the sub-views, nil for white. Placement 0 centre, 1 start, 2 end, other start.
    pf::Ref<pf::Picture> backgroundImage;
    int backgroundImageAlignH = 0;
    int backgroundImageAlignV = 0;
    // 0 natural, 1 to the width, 2 to the height, 3 (and other) stretched, 4 fill the width, 5 fill
    // the height, 6 whole picture visible, 7 whole area covered (4 to 7 keep the proportions).
    int backgroundImageScaleMode = 0;
    // False: a click deselects every other sub-view. True: each click touches only its own.
    bool allowMultipleSelection = false;
    // True: a click flips the clicked sub-view's selection; false: a click selects it.
    bool toggleSelection = true;
    int defaultSubViewItemWidth = 48;
    bool needLayout = true;
    // True: that axis's bar is left alone and no position is taken from it.
    bool disableHScrollbar = false;
    bool disableVScrollbar = false;
    // Subtracted from content coordinates when drawing and hit-testing (set by alignContent).
    int contentAlignOffsetX = 0;
    int contentAlignOffsetY = 0;
    // False: the content rectangle always reaches back to the origin.
    bool scrollAreaUseRealContenSize = false;

    IndexEvent subViewClicked;
    GraphicsEvent willPaintBackground;
    GraphicsEvent didPaintBackground;
    GraphicsEvent willPaintSubViews;
    GraphicsEvent didPaintSubViews;
    IndexEvent subViewDoubleClicked;

    void Event_MouseMove(int x, int y) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;
    void Event_MouseUp(int x, int y) override;
    void Event_DoubleClick(int x, int y) override;

    // Appends the view with a rectangle of its Left, Top, Width and Height; a nil view is refused.
    virtual void addSubView(const pf::Ref<QRV_UI_View>& view);
    // Empties the view; repaints later when asked. Scroll positions stay until the next paint.
    virtual void removeAllSubViews(bool repaint);
    // Nil outside 0 .. count - 1.
    virtual pf::Ref<QRV_UI_View> getSubViewAtIndex(int index);
    virtual int getSubViewCount();
    // The last sub-view whose tag equals the value (variant comparison), as a variant; nil for
    // none.
    virtual pf::Variant getSubViewWithTag(const pf::Variant& value);
    // The topmost sub-view under the view point, as a variant; nil for none.
    virtual pf::Variant getSubViewAtPoint(int x, int y);
    // Takes the scroll position from the bar of the axis; repaints later when asked.
    virtual void vScrollChanged(bool repaint);
    virtual void hScrollChanged(bool repaint);
    // Recomputes both alignment offsets; repaints later when asked.
    virtual void alignContent(bool repaint);
    // Selection rules, a repaint request, then subViewClicked. An index outside the sub-views
    // does nothing.
    virtual void clickSubView(int index);
    // Modes: 0 or 1 start, 2 centre, 3 end, other values keep the last offset.
    virtual void setContentAlign(int modeH, int modeV, bool repaint);
    // Raises subViewDoubleClicked; an index outside the sub-views does nothing.
    virtual void doubleClickSubView(int index);

    // The background pictures are drawn through copies scaled to the size drawn. While a view's
    // size keeps changing, the nearest copy stands in, scaled as it is drawn; a short quiet time
    // later the exact copies of every view are made, all sizes of a picture in one pass, and the
    // views that drew a stand-in are drawn again. This makes them now (before a picture of the
    // views is taken, say).
    static void settleBackdrops();
    // Which views a reading ahead is for: those shown now, those shown once a page (`page`) of
    // their page panel is the current one (and those on no page), or every view.
    enum class BackdropViews { shown, onPage, all };
    // Starts reading the copies the views will draw at their present sizes on a worker thread,
    // for a picture read from its file; the first view that draws takes them, waiting if need be,
    // unless another copy of the picture is at hand meanwhile: that one then stands in. Copies
    // kept already, or being read, are not read again.
    static void readBackdropsAhead(BackdropViews views = BackdropViews::all, int page = -1);
    // Whether a reading ahead is still under way.
    static bool readingBackdrops();

protected:
    void drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>& r) override;

    // Topmost sub-view containing the view point, -1 for none.
    virtual int findSubViewIndexByPoint(int x, int y);
    virtual void updateScrollBars();
    virtual void drawBackground(pf::Graphics& g);
    virtual bool scrollVNeeded();
    virtual void drawBorder(pf::Graphics& g);
    virtual void drawSubViews(pf::Graphics& g);
    virtual bool scrollHNeeded();
    // Last index whose sub-view's tag equals the value, -1 for none.
    virtual int findSubViewIndexByTag(const pf::Variant& value);
    // Replaces every sub-view's rectangle; the base places each at its getViewRect.
    virtual void layoutSubViews();
    virtual void layoutIfNeeded();
    // Asks for a repaint later, without erasing.
    virtual void redraw();
    // Measures contentSizeRect from the sub-view rectangles.
    virtual void layoutContentRect();

    // Sets the rectangle of sub-view i (in place: nothing else holds the layout's rectangles).
    void setSubViewRect(int i, double x, double y, double w, double h);
    bool validIndex(int index) const;

    int scrollPositionY = 0;
    std::vector<pf::Ref<QRV_UI_View>> subViewsArray;
    int scrollPositionX = 0;
    pf::Ref<QRV_UI_Rect> contentSizeRect;
    std::vector<pf::Ref<QRV_UI_Rect>> subViewsRectArray;
    int contentAlignModeH = -1;
    int contentAlignModeV = -1;

private:
    struct BackdropCache;
    struct BackdropPlace {
        int x = 0, y = 0, w = 0, h = 0;
        // Drawn as it is, without a scaled copy.
        bool direct = false;
    };

    // Where and at what size the background picture is drawn in an area of gW x gH; false when
    // nothing is drawn.
    bool placeBackdrop(int gW, int gH, BackdropPlace& place) const;
    // A copy a view wants (none for a copy asked for no view).
    struct BackdropWant {
        pf::Ref<pf::Picture> picture;
        int w, h;
        QRV_UI_ScrollView* view;
    };
    // Every view's copy (or only those of the views chosen): at its last drawn size, or at its own
    // size when it changed since.
    static std::vector<BackdropWant> backdropsWanted(BackdropViews views = BackdropViews::all,
                                                     int page = -1);
    // Makes the missing copies for every view and for picture at w x h, one pass per picture;
    // drops the copies no longer in use.
    static void makeBackdropCopies(const pf::Ref<pf::Picture>& picture, int w, int h);

    // The position reached by dragging one axis, kept within the content.
    int dragPosition(int position, int from, int to, double contentMin, double contentSize,
                     int viewSize) const;
    // Sets one bar for the content; the axis's new scroll position is its value.
    int fitBar(QRV_UI_RSScrollbar& bar, bool needed, double contentSize, int viewSize, int position,
               bool pageStepFirst);

    int clickX = 0;
    int clickY = 0;
    int mouseDownClickSubViewindex = -1;
    std::unique_ptr<BackdropCache> backdrop_;
};
