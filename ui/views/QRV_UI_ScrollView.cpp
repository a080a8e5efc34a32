#include "ui/views/QRV_UI_ScrollView.h"

#include <utility>
#include <vector>

#include "assets/PictureAccessors.h"
#include "diagnostics/QRV_Debug.h"
#include "platform/core/Color.h"
#include "platform/core/Number.h"
#include "platform/core/String.h"

namespace {

// The scroll view's design values.
struct Design {
    pf::Color background;  // under the sub-views when there is no background picture
    pf::Color frame;       // the one-pixel frame
    int shadowInset;       // columns left out at each side of a shadow strip's picture
    double dragDivisor;    // pointer distance per pixel of drag scrolling
};
const Design kDesign{pf::Color(0xFFFFFF), pf::Color(0x5F5F5F), 20, 4.0};

// Builds and sends a diagnostics line, only while the console can write it.
template <class Line>
void logLine(Line&& line) {
    auto console = QRV_Debug();
    if (console->debugEnabled) console->logMessage(line());
}

}  // namespace

namespace {

// The scaled copies in use, found by picture and size: views that draw the same picture at the
// same size (the pages' tables) share one copy, which lives as long as a view holds it.
pf::Ref<pf::Picture> scaledCopy(const pf::Ref<pf::Picture>& picture, int w, int h) {
    struct Shared {
        pf::WeakRef<pf::Picture> source;
        int w, h;
        pf::WeakRef<pf::Picture> scaled;
    };
    static std::vector<Shared> copies;
    std::erase_if(copies, [](const Shared& c) { return c.source.expired() || c.scaled.expired(); });
    for (const Shared& c : copies) {
        if (c.w == w && c.h == h && c.source.lock() == picture) return c.scaled.lock();
    }
    pf::Ref<pf::Picture> scaled = pf::Picture::create(w, h, 32);
    if (!scaled) return nullptr;
    scaled->Graphics()->DrawPicture(picture, 0, 0, w, h, 0, 0, picture->Width(), picture->Height());
    copies.push_back({picture, w, h, scaled});
    return scaled;
}

}  // namespace

// The background picture scaled to the size it is drawn at, kept until the picture or the size
// changes, so that a paint copies pixels instead of scaling them.
struct QRV_UI_ScrollView::BackdropCache {
    pf::Ref<pf::Picture> source;
    pf::Ref<pf::Picture> scaled;

    const pf::Ref<pf::Picture>& scaledTo(const pf::Ref<pf::Picture>& picture, int w, int h) {
        if (source == picture && scaled && scaled->Width() == w && scaled->Height() == h) {
            return scaled;
        }
        source = picture;
        // The old copy is let go first, so that it is not kept beside the new one.
        scaled.reset();
        scaled = scaledCopy(picture, w, h);
        return scaled;
    }
};

QRV_UI_ScrollView::QRV_UI_ScrollView() : backdrop_(std::make_unique<BackdropCache>()) {
    // The pointer is the scroll view's own: its owner learns only of clicks.
    MouseMove.seal([](int, int) {});
    MouseDown.seal([](int, int) { return false; });
    MouseDrag.seal([](int, int) {});
    MouseWheel.seal([](int, int, int, int) { return false; });
    MouseUp.seal([](int, int) {});
    DoubleClick.seal([](int, int) {});
}

QRV_UI_ScrollView::~QRV_UI_ScrollView() = default;

// ---- Sub-views

void QRV_UI_ScrollView::addSubView(const pf::Ref<QRV_UI_View>& view) {
    if (!view) return;
    subViewsArray.push_back(view);
    subViewsRectArray.push_back(
        pf::make<QRV_UI_Rect>(view->Left(), view->Top(), view->Width(), view->Height()));
    needLayout = true;
}

void QRV_UI_ScrollView::removeAllSubViews(bool repaint) {
    subViewsArray.clear();
    subViewsRectArray.clear();
    needLayout = true;
    if (repaint) redraw();
}

bool QRV_UI_ScrollView::validIndex(int index) const {
    return index >= 0 && index < static_cast<int>(subViewsArray.size());
}

pf::Ref<QRV_UI_View> QRV_UI_ScrollView::getSubViewAtIndex(int index) {
    return validIndex(index) ? subViewsArray[index] : nullptr;
}

int QRV_UI_ScrollView::getSubViewCount() {
    return static_cast<int>(subViewsArray.size());
}

int QRV_UI_ScrollView::findSubViewIndexByTag(const pf::Variant& value) {
    for (int i = getSubViewCount() - 1; i >= 0; --i) {
        if (subViewsArray[i]->tag == value) return i;
    }
    return -1;
}

pf::Variant QRV_UI_ScrollView::getSubViewWithTag(const pf::Variant& value) {
    const int index = findSubViewIndexByTag(value);
    if (index == -1) return pf::Variant();
    return pf::Variant(getSubViewAtIndex(index));
}

// ---- Layout

void QRV_UI_ScrollView::setSubViewRect(int i, double x, double y, double w, double h) {
    auto& r = subViewsRectArray[i];
    if (!r) {
        r = pf::make<QRV_UI_Rect>(x, y, w, h);
        return;
    }
    r->x = x;
    r->y = y;
    r->w = w;
    r->h = h;
}

void QRV_UI_ScrollView::layoutSubViews() {
    for (int i = 0; i < getSubViewCount(); ++i)
        subViewsRectArray[i] = subViewsArray[i]->getViewRect();
}

void QRV_UI_ScrollView::layoutIfNeeded() {
    if (!needLayout) return;
    layoutSubViews();
    layoutContentRect();
    needLayout = false;
}

void QRV_UI_ScrollView::layoutContentRect() {
    int left = 0, top = 0, right = 0, bottom = 0;
    for (std::size_t i = 0; i < subViewsRectArray.size(); ++i) {
        const QRV_UI_Rect& r = *subViewsRectArray[i];
        if (i == 0 && scrollAreaUseRealContenSize) {
            left = pf::toInt32(r.x_min());
            top = pf::toInt32(r.y_min());
            right = pf::toInt32(r.x_max());
            bottom = pf::toInt32(r.y_max());
        }
        if (r.x_min() < left) left = pf::toInt32(r.x_min());
        if (r.y_min() < top) top = pf::toInt32(r.y_min());
        if (right < r.x_max() + 1) right = pf::toInt32(r.x_max() + 1);
        if (bottom < r.y_max() + 1) bottom = pf::toInt32(r.y_max() + 1);
    }
    if (!scrollAreaUseRealContenSize) {
        if (left < 0) left = 0;
        if (top < 0) top = 0;
    }
    contentSizeRect = pf::make<QRV_UI_Rect>(left, top, right - left, bottom - top);
    logLine([&] { return "Content rect= " + contentSizeRect->toString(); });
}

bool QRV_UI_ScrollView::scrollHNeeded() {
    layoutIfNeeded();
    return Width() < contentSizeRect->w;
}

bool QRV_UI_ScrollView::scrollVNeeded() {
    layoutIfNeeded();
    return Height() < contentSizeRect->h;
}

namespace {

// One axis's alignment offset: content larger than the view starts at its minimum; smaller
// content goes by the mode (0, 1 start, 2 centre, 3 end with the last pixel on the view's last);
// another mode keeps the offset.
int alignedOffset(int offset, bool scrolls, int mode, double min, double med, double max,
                  int viewSize) {
    if (scrolls || mode == 0 || mode == 1) return pf::toInt32(min);
    if (mode == 2) return pf::toInt32(med - viewSize / 2.0);
    if (mode == 3) return pf::toInt32(max + 1 - viewSize);
    return offset;
}

}  // namespace

void QRV_UI_ScrollView::alignContent(bool repaint) {
    layoutIfNeeded();
    const pf::Ref<QRV_UI_Rect> content = contentSizeRect;
    const QRV_UI_Rect& c = *content;
    contentAlignOffsetX = alignedOffset(contentAlignOffsetX, scrollHNeeded(), contentAlignModeH,
                                        c.x_min(), c.x_med(), c.x_max(), Width());
    contentAlignOffsetY = alignedOffset(contentAlignOffsetY, scrollVNeeded(), contentAlignModeV,
                                        c.y_min(), c.y_med(), c.y_max(), Height());
    if (repaint) redraw();
}

void QRV_UI_ScrollView::setContentAlign(int modeH, int modeV, bool repaint) {
    contentAlignModeH = modeH;
    contentAlignModeV = modeV;
    alignContent(repaint);
}

// ---- Scroll bars

int QRV_UI_ScrollView::fitBar(QRV_UI_RSScrollbar& bar, bool needed, double contentSize,
                              int viewSize, int position, bool pageStepFirst) {
    if (needed) {
        bar.setEnabled(true);
        if (pageStepFirst) bar.setPageStep(viewSize);
        bar.minimum(true, 0);
        bar.maximum(true, pf::toInt32(contentSize - viewSize));
        if (!pageStepFirst) bar.setPageStep(viewSize);
        bar.value(true, position);
    } else {
        bar.setEnabled(false);
        bar.minimum(true, 0);
        bar.maximum(true, 0);
        bar.setPageStep(0);
        bar.value(true, 0);
    }
    return bar.Value();
}

void QRV_UI_ScrollView::updateScrollBars() {
    if (hScrollBar && !disableHScrollbar) {
        const bool needed = scrollHNeeded();
        scrollPositionX =
            fitBar(*hScrollBar, needed, contentSizeRect->w, Width(), scrollPositionX, true);
    }
    if (vScrollBar && !disableVScrollbar) {
        const bool needed = scrollVNeeded();
        scrollPositionY =
            fitBar(*vScrollBar, needed, contentSizeRect->h, Height(), scrollPositionY, false);
    }
}

void QRV_UI_ScrollView::vScrollChanged(bool repaint) {
    if (!vScrollBar || disableVScrollbar) return;
    scrollPositionY = vScrollBar->Value();
    if (repaint) redraw();
}

void QRV_UI_ScrollView::hScrollChanged(bool repaint) {
    if (!hScrollBar || disableHScrollbar) return;
    scrollPositionX = hScrollBar->Value();
    if (repaint) redraw();
}

// ---- Painting

void QRV_UI_ScrollView::redraw() {
    Refresh(false);
}

void QRV_UI_ScrollView::drawView(pf::Graphics& g, const pf::Ref<QRV_UI_Rect>&) {
    needLayout = true;
    layoutIfNeeded();
    alignContent(false);
    updateScrollBars();
    willPaintBackground.raise(g);
    g.setUseOldRenderer(true);
    drawBackground(g);
    g.setUseOldRenderer(false);
    didPaintBackground.raise(g);
    willPaintSubViews.raise(g);
    drawSubViews(g);
    didPaintSubViews.raise(g);
    drawBorder(g);
    needLayout = true;
}

void QRV_UI_ScrollView::drawSubViews(pf::Graphics& g) {
    const int gW = g.Width(), gH = g.Height();
    if (gW <= 0 || gH <= 0) return;
    int drawn = 0, skipped = 0;
    const QRV_UI_Rect area(0, 0, gW, gH);
    // The count is read again at every pass: a sub-view's paint events may change the list.
    for (int i = 0; i < getSubViewCount(); ++i) {
        const QRV_UI_Rect& r = *subViewsRectArray[i];
        const double vx = r.x_min() - scrollPositionX - contentAlignOffsetX;
        const double vy = r.y_min() - scrollPositionY - contentAlignOffsetY;
        if (!QRV_UI_Rect(vx, vy, r.w, r.h).isIntersectingWithRect(area.x, area.y, area.w, area.h)) {
            ++skipped;
            continue;
        }
        const pf::Ref<QRV_UI_View> view = subViewsArray[i];
        auto v = pf::make<QRV_UI_Rect>(vx, vy, r.w, r.h);
        if (!clipSubViews) {
            view->drawIntoGraphicsRect(&g, v);
        } else {
            auto clipped =
                g.Clip(pf::toInt32(v->x), pf::toInt32(v->y), pf::toInt32(v->w), pf::toInt32(v->h));
            v->x_min(0);
            v->y_min(0);
            view->drawIntoGraphicsRect(clipped.get(), v);
        }
        ++drawn;
    }
    logLine([&] {
        return "Cell draw count: Drawed=" + pf::Str(drawn) + " Not drawed=" + pf::Str(skipped);
    });
}

void QRV_UI_ScrollView::drawBackground(pf::Graphics& g) {
    const int gW = g.Width(), gH = g.Height();
    if (gW <= 0 || gH <= 0) return;
    const pf::Ref<pf::Picture> picture = backgroundImage;
    if (!picture) {
        g.setForeColor(kDesign.background);
        g.FillRect(0, 0, gW, gH);
        return;
    }
    const double pW = picture->Width(), pH = picture->Height();
    if (pW <= 0 || pH <= 0) return;
    const double fitWidth = gW / pW, fitHeight = gH / pH;
    int mode = backgroundImageScaleMode;
    if (mode == 6) mode = fitWidth < fitHeight ? 4 : 5;
    if (mode == 7) mode = fitWidth < fitHeight ? 5 : 4;
    double dw = gW, dh = gH;
    switch (mode) {
        case 0:
            dw = pW;
            dh = pH;
            break;
        case 1:
            dh = pH;
            break;
        case 2:
            dw = pW;
            break;
        case 4:
            dh = pf::Round(pH * fitWidth);
            break;
        case 5:
            dw = pf::Round(pW * fitHeight);
            break;
        default:
            break;
    }
    const auto place = [](int align, double area, double size) {
        if (align == 0) return pf::toInt32((area - size) / 2);
        if (align == 2) return pf::toInt32(area - size);
        return 0;
    };
    const int x = place(backgroundImageAlignH, gW, dw);
    const int y = place(backgroundImageAlignV, gH, dh);
    const int w = pf::toInt32(dw), h = pf::toInt32(dh);
    if (w <= 0 || h <= 0) return;
    if ((w == pW && h == pH) || picture->Mask(false)) {
        // Natural size, or a mask the scaled copy would not keep: drawn as it is.
        g.DrawPicture(picture, x, y, w, h, 0, 0, picture->Width(), picture->Height());
        return;
    }
    g.DrawPicture(backdrop_->scaledTo(picture, w, h), x, y);
}

void QRV_UI_ScrollView::drawBorder(pf::Graphics& g) {
    const int gW = g.Width(), gH = g.Height();
    if (gW <= 0 || gH <= 0) return;
    g.setForeColor(kDesign.frame);
    g.DrawLine(0, 0, gW - 1, 0);
    g.DrawLine(gW - 1, 0, gW - 1, gH - 1);
    g.DrawLine(gW - 1, gH - 1, 0, gH - 1);
    g.DrawLine(0, gH - 1, 0, 0);
    const auto strip = [&](const pf::Ref<pf::Picture>& shadow, bool top) {
        if (!shadow) return;
        const int pW = shadow->Width(), pH = shadow->Height();
        const int half = pf::toInt32(pH / 2.0);
        const int y = top ? 0 : pf::toInt32(gH - pH / 2.0);
        g.DrawPicture(shadow, 0, y, gW, half, kDesign.shadowInset, 0, pW - 2 * kDesign.shadowInset,
                      pH);
    };
    strip(shadow_bg_up_80(), true);
    strip(shadow_bg_down_80(), false);
}

// ---- Pointer

int QRV_UI_ScrollView::findSubViewIndexByPoint(int x, int y) {
    layoutIfNeeded();
    const int cx = x + scrollPositionX + contentAlignOffsetX;
    const int cy = y + scrollPositionY + contentAlignOffsetY;
    for (int i = getSubViewCount() - 1; i >= 0; --i) {
        if (subViewsRectArray[i]->IsPointInside(cx, cy)) return i;
    }
    return -1;
}

pf::Variant QRV_UI_ScrollView::getSubViewAtPoint(int x, int y) {
    const int index = findSubViewIndexByPoint(x, y);
    if (index == -1) return pf::Variant();
    return pf::Variant(getSubViewAtIndex(index));
}

void QRV_UI_ScrollView::Event_MouseMove(int x, int y) {
    logLine([&] {
        layoutIfNeeded();
        return "Move: X=" + pf::Str(x) + " Y=" + pf::Str(y) +
               " itemIndex=" + pf::Str(findSubViewIndexByPoint(x, y));
    });
}

bool QRV_UI_ScrollView::Event_MouseDown(int x, int y) {
    clickX = x;
    clickY = y;
    mouseDownClickSubViewindex = findSubViewIndexByPoint(x, y);
    return true;
}

int QRV_UI_ScrollView::dragPosition(int position, int from, int to, double contentMin,
                                    double contentSize, int viewSize) const {
    int next = pf::toInt32(position + (to - from) / kDesign.dragDivisor);
    const double last = (contentSize - viewSize) + contentMin;
    if (next < contentMin) {
        next = pf::toInt32(contentMin);
    } else if (next > last) {
        next = pf::toInt32(last);
    }
    return next;
}

void QRV_UI_ScrollView::Event_MouseDrag(int x, int y) {
    layoutIfNeeded();
    bool changed = false;
    if (scrollHNeeded()) {
        scrollPositionX = dragPosition(scrollPositionX, clickX, x, contentSizeRect->x_min(),
                                       contentSizeRect->w, Width());
        changed = true;
    }
    if (scrollVNeeded()) {
        scrollPositionY = dragPosition(scrollPositionY, clickY, y, contentSizeRect->y_min(),
                                       contentSizeRect->h, Height());
        changed = true;
    }
    if (changed) redraw();
}

bool QRV_UI_ScrollView::Event_MouseWheel(int, int, int deltaX, int deltaY) {
    bool handled = false;
    if (hScrollBar && deltaX != 0) {
        hScrollBar->value(false, hScrollBar->Value() + deltaX * hScrollBar->LineStep());
        handled = true;
    }
    if (vScrollBar && deltaY != 0) {
        vScrollBar->value(false, vScrollBar->Value() + deltaY * vScrollBar->LineStep());
        handled = true;
    }
    return handled;
}

void QRV_UI_ScrollView::Event_MouseUp(int x, int y) {
    const int index = findSubViewIndexByPoint(x, y);
    const int pressed = std::exchange(mouseDownClickSubViewindex, -1);
    if (index != -1 && index == pressed) clickSubView(index);
}

void QRV_UI_ScrollView::Event_DoubleClick(int x, int y) {
    const int index = findSubViewIndexByPoint(x, y);
    if (index != -1) doubleClickSubView(index);
}

void QRV_UI_ScrollView::clickSubView(int index) {
    if (!validIndex(index)) return;
    if (!allowMultipleSelection) {
        for (int i = 0; i < getSubViewCount(); ++i) {
            if (i != index) subViewsArray[i]->selected = false;
        }
    }
    auto& view = *subViewsArray[index];
    view.selected = toggleSelection ? !view.selected : true;
    redraw();
    subViewClicked.raise(index);
}

void QRV_UI_ScrollView::doubleClickSubView(int index) {
    if (!validIndex(index)) return;
    subViewDoubleClicked.raise(index);
}
