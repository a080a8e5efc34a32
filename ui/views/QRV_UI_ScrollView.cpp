#include "ui/views/QRV_UI_ScrollView.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "assets/PictureAccessors.h"
#include "diagnostics/QRV_Debug.h"
#include "platform/core/Color.h"
#include "platform/core/Number.h"
#include "platform/core/String.h"
#include "platform/gui/IdleTask.h"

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

// The backdrop copies of every scroll view: a picture scaled to the size a view draws it at,
// shared by the views that draw it at that size and kept while some view uses it. All the sizes
// the views need are made together, in one read of a picture's file. While sizes keep changing (a
// window being resized), or while the exact copy is still being read ahead, the nearest copy at
// hand stands in, drawn scaled; once sizes have been still for a moment, the exact copies are made
// and the views that drew a stand-in are drawn again.
struct QRV_UI_ScrollView::BackdropCache {
    pf::Ref<pf::Picture> source;
    pf::Ref<pf::Picture> scaled;
    // The size this view drew its picture at last, and its own size then.
    int drawnW = 0, drawnH = 0;
    int viewW = 0, viewH = 0;
    bool standingIn = false;
};

namespace {

struct BackdropCopy {
    pf::WeakRef<pf::Picture> source;
    int w, h;
    pf::Ref<pf::Picture> scaled;
};

struct BackdropDesign {
    int quietMs;  // how long sizes stay still before the exact copies are made
};
const BackdropDesign kBackdrops{150};

struct Backdrops {
    std::vector<QRV_UI_ScrollView*> views;
    std::vector<BackdropCopy> copies;
    std::unique_ptr<pf::IdleTask> settle;
    // Copies being read ahead, and what for, in the order the readings began.
    struct Reading {
        pf::Ref<pf::Picture> source;
        std::vector<pf::Picture::Size> sizes;
        pf::Picture::DrawnAhead ahead;
    };
    std::vector<Reading> readings;
};

Backdrops& backdrops() {
    static Backdrops* b = new Backdrops;
    return *b;
}

// The copy kept of the picture at the size; nil when there is none.
pf::Ref<pf::Picture> keptCopy(const pf::Ref<pf::Picture>& picture, int w, int h) {
    for (const BackdropCopy& c : backdrops().copies) {
        if (c.w == w && c.h == h && c.source.lock() == picture) return c.scaled;
    }
    return nullptr;
}

// Whether the reading makes the copy of the picture at the size.
bool makes(const Backdrops::Reading& r, const pf::Ref<pf::Picture>& picture, int w, int h) {
    return r.source == picture && std::any_of(r.sizes.begin(), r.sizes.end(), [&](const auto& s) {
               return s.width == w && s.height == h;
           });
}

// Whether a reading under way makes the copy of the picture at the size.
bool beingRead(const pf::Ref<pf::Picture>& picture, int w, int h) {
    return std::any_of(backdrops().readings.begin(), backdrops().readings.end(),
                       [&](const auto& r) { return makes(r, picture, w, h); });
}

// The copies of the readings that `which` picks join the others, each reading's once it is done
// (waited for). A copy of a size no view of `wanted` draws (read for a window's size that changed
// since) is kept only while the picture is still being read, to stand in meanwhile, and only
// while nothing holds it.
template <class Wants, class Which>
void takeReadings(const Wants& wanted, Which which) {
    Backdrops& b = backdrops();
    std::vector<Backdrops::Reading> taken;
    for (auto it = b.readings.begin(); it != b.readings.end();) {
        if (which(*it)) {
            taken.push_back(std::move(*it));
            it = b.readings.erase(it);
        } else {
            ++it;
        }
    }
    if (taken.empty()) return;
    for (Backdrops::Reading& reading : taken) {
        const std::vector<pf::Ref<pf::Picture>> made = reading.ahead.take();
        for (std::size_t k = 0; k < reading.sizes.size() && k < made.size(); ++k) {
            const auto [w, h] = reading.sizes[k];
            if (made[k] && !keptCopy(reading.source, w, h))
                b.copies.push_back({reading.source, w, h, made[k]});
        }
    }
    // What the readings held of the copies goes with them.
    taken.clear();
    std::erase_if(b.copies, [&](const BackdropCopy& c) {
        const pf::Ref<pf::Picture> source = c.source.lock();
        if (!source) return true;
        const bool used = std::any_of(wanted.begin(), wanted.end(), [&](const auto& x) {
            return x.picture == source && x.w == c.w && x.h == c.h;
        });
        const bool reading = std::any_of(b.readings.begin(), b.readings.end(),
                                         [&](const auto& r) { return r.source == source; });
        return !used && !reading && c.scaled.shared().use_count() == 1;
    });
}

// Every reading's copies, waiting for those still being read.
template <class Wants>
void takeReadings(const Wants& wanted) {
    takeReadings(wanted, [](const Backdrops::Reading&) { return true; });
}

// The copies of the readings done, without waiting.
template <class Wants>
void takeReadingsDone(const Wants& wanted) {
    takeReadings(wanted, [](const Backdrops::Reading& r) { return r.ahead.ready(); });
}

// The copy of the picture at the size from the reading that makes it, waiting for it; nil when
// none is being read.
template <class Wants>
pf::Ref<pf::Picture> waitForCopy(const Wants& wanted, const pf::Ref<pf::Picture>& picture, int w,
                                 int h) {
    if (!beingRead(picture, w, h)) return nullptr;
    takeReadings(wanted, [&](const Backdrops::Reading& r) { return makes(r, picture, w, h); });
    return keptCopy(picture, w, h);
}

// The copy of the picture nearest in size, nil when there is none.
pf::Ref<pf::Picture> nearestCopy(const pf::Ref<pf::Picture>& picture, int w, int h) {
    pf::Ref<pf::Picture> best;
    long bestDistance = 0;
    for (const BackdropCopy& c : backdrops().copies) {
        if (c.source.lock() != picture) continue;
        const long distance = std::labs(long(c.w) - w) + std::labs(long(c.h) - h);
        if (!best || distance < bestDistance) {
            best = c.scaled;
            bestDistance = distance;
        }
    }
    return best;
}

// The sizes of the copies of source wanted and neither kept nor being read, each once.
template <class Wants>
std::vector<pf::Picture::Size> missingSizes(const Wants& wanted,
                                            const pf::Ref<pf::Picture>& source) {
    std::vector<pf::Picture::Size> sizes;
    for (const auto& x : wanted) {
        if (x.picture != source || keptCopy(source, x.w, x.h) || beingRead(source, x.w, x.h))
            continue;
        const bool listed = std::any_of(sizes.begin(), sizes.end(), [&](const auto& s) {
            return s.width == x.w && s.height == x.h;
        });
        if (!listed) sizes.push_back({x.w, x.h});
    }
    return sizes;
}

}  // namespace

QRV_UI_ScrollView::QRV_UI_ScrollView() : backdrop_(std::make_unique<BackdropCache>()) {
    // The pointer is the scroll view's own: its owner learns only of clicks.
    MouseMove.seal([](int, int) {});
    MouseDown.seal([](int, int) { return false; });
    MouseDrag.seal([](int, int) {});
    MouseWheel.seal([](int, int, int, int) { return false; });
    MouseUp.seal([](int, int) {});
    DoubleClick.seal([](int, int) {});
    backdrops().views.push_back(this);
}

QRV_UI_ScrollView::~QRV_UI_ScrollView() {
    Backdrops& b = backdrops();
    std::erase(b.views, this);
    // A reading ahead ends with the views: no thread outlives them.
    if (b.views.empty()) takeReadings(backdropsWanted());
    // Copies no other view holds go with it.
    backdrop_->scaled.reset();
    std::erase_if(b.copies, [](const BackdropCopy& c) {
        return c.source.expired() || c.scaled.shared().use_count() == 1;
    });
}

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

bool QRV_UI_ScrollView::placeBackdrop(int gW, int gH, BackdropPlace& place) const {
    const pf::Ref<pf::Picture> picture = backgroundImage;
    const double pW = picture->Width(), pH = picture->Height();
    if (pW <= 0 || pH <= 0) return false;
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
    const auto at = [](int align, double area, double size) {
        if (align == 0) return pf::toInt32((area - size) / 2);
        if (align == 2) return pf::toInt32(area - size);
        return 0;
    };
    place.x = at(backgroundImageAlignH, gW, dw);
    place.y = at(backgroundImageAlignV, gH, dh);
    place.w = pf::toInt32(dw);
    place.h = pf::toInt32(dh);
    if (place.w <= 0 || place.h <= 0) return false;
    // Natural size, or a mask the scaled copy would not keep: drawn as it is.
    place.direct = (place.w == pW && place.h == pH) || picture->Mask(false);
    return true;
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
    BackdropPlace p;
    if (!placeBackdrop(gW, gH, p)) return;
    if (p.direct) {
        g.DrawPicture(picture, p.x, p.y, p.w, p.h, 0, 0, picture->Width(), picture->Height());
        return;
    }
    BackdropCache& c = *backdrop_;
    pf::Ref<pf::Picture> copy;
    // The views' copies, read where this view's own copy is not at hand.
    std::vector<BackdropWant> wanted;
    if (c.source == picture && c.scaled && c.scaled->Width() == p.w && c.scaled->Height() == p.h) {
        copy = c.scaled;
    } else {
        wanted = backdropsWanted();
        takeReadingsDone(wanted);
        copy = keptCopy(picture, p.w, p.h);
    }
    c.drawnW = p.w;
    c.drawnH = p.h;
    c.viewW = Width();
    c.viewH = Height();
    // This view drew the picture at another size (it is being resized), or its copy is still
    // being read: the nearest copy at hand stands in.
    pf::Ref<pf::Picture> stand;
    if (!copy && c.source == picture && c.scaled) {
        stand = nearestCopy(picture, p.w, p.h);
        if (!stand) stand = c.scaled;
    } else if (!copy && beingRead(picture, p.w, p.h)) {
        stand = nearestCopy(picture, p.w, p.h);
    }
    if (stand) {
        g.DrawPicture(stand, p.x, p.y, p.w, p.h, 0, 0, stand->Width(), stand->Height());
        c.standingIn = true;
        Backdrops& b = backdrops();
        if (!b.settle)
            b.settle = std::make_unique<pf::IdleTask>(settleBackdrops, kBackdrops.quietMs);
        b.settle->schedule();
        return;
    }
    if (!copy) copy = waitForCopy(wanted, picture, p.w, p.h);
    if (!copy) {
        makeBackdropCopies(picture, p.w, p.h);
        copy = keptCopy(picture, p.w, p.h);
    }
    c.source = picture;
    c.scaled = copy;
    c.standingIn = false;
    if (copy) g.DrawPicture(copy, p.x, p.y);
}

std::vector<QRV_UI_ScrollView::BackdropWant> QRV_UI_ScrollView::backdropsWanted(BackdropViews views,
                                                                                int page) {
    const auto chosen = [views, page](const QRV_UI_ScrollView& view) {
        switch (views) {
            case BackdropViews::shown:
                return view.isShown();
            case BackdropViews::onPage:
                return view.Visible() && (view.PanelIndex() < 0 || view.PanelIndex() == page);
            case BackdropViews::all:
                break;
        }
        return true;
    };
    std::vector<BackdropWant> wanted;
    for (QRV_UI_ScrollView* view : backdrops().views) {
        const pf::Ref<pf::Picture> own = view->backgroundImage;
        if (!own || !chosen(*view)) continue;
        const BackdropCache& c = *view->backdrop_;
        if (c.drawnW > 0 && c.viewW == view->Width() && c.viewH == view->Height()) {
            // As drawn last, unless the view changed size since.
            wanted.push_back({own, c.drawnW, c.drawnH, view});
        } else if (view->Width() > 0 && view->Height() > 0) {
            BackdropPlace p;
            if (view->placeBackdrop(view->Width(), view->Height(), p) && !p.direct)
                wanted.push_back({own, p.w, p.h, view});
        }
    }
    return wanted;
}

void QRV_UI_ScrollView::makeBackdropCopies(const pf::Ref<pf::Picture>& picture, int w, int h) {
    Backdrops& b = backdrops();
    std::vector<BackdropWant> wanted = backdropsWanted();
    if (picture) wanted.insert(wanted.begin(), {picture, w, h, nullptr});
    // The copies read ahead that are done; those still being read only when a view shown now (or
    // the caller) needs them: the others are taken once done, by the first view that draws them.
    takeReadings(wanted, [&wanted](const Backdrops::Reading& r) {
        return r.ahead.ready() ||
               std::any_of(wanted.begin(), wanted.end(), [&r](const BackdropWant& x) {
                   return (!x.view || x.view->isShown()) && makes(r, x.picture, x.w, x.h);
               });
    });
    const auto isWanted = [&](const pf::Ref<pf::Picture>& source, int cw, int ch) {
        return std::any_of(wanted.begin(), wanted.end(), [&](const BackdropWant& x) {
            return x.w == cw && x.h == ch && x.picture == source;
        });
    };
    // The copies of sizes no view wants any more go before the new ones are made, so that the
    // two never take memory together.
    for (QRV_UI_ScrollView* view : b.views) {
        BackdropCache& c = *view->backdrop_;
        if (c.scaled && !isWanted(c.source, c.scaled->Width(), c.scaled->Height()))
            c.scaled.reset();
    }
    const auto unwanted = [&](const BackdropCopy& c) {
        if (c.source.expired()) return true;
        return !isWanted(c.source.lock(), c.w, c.h) && c.scaled.shared().use_count() == 1;
    };
    std::erase_if(b.copies, unwanted);
    // The missing sizes of each picture, made in one pass.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const pf::Ref<pf::Picture>& source = wanted[i].picture;
        bool first = true;
        for (std::size_t j = 0; j < i && first; ++j)
            first = wanted[j].picture != source;
        if (!first) continue;
        const std::vector<pf::Picture::Size> sizes = missingSizes(wanted, source);
        if (sizes.empty()) continue;
        const std::vector<pf::Ref<pf::Picture>> made = pf::Picture::drawnAt(source, sizes);
        for (std::size_t k = 0; k < sizes.size(); ++k) {
            if (made[k]) b.copies.push_back({source, sizes[k].width, sizes[k].height, made[k]});
        }
    }
    // Every view takes its copy; the copies no view wants or holds go.
    for (const BackdropWant& x : wanted) {
        if (!x.view) continue;
        BackdropCache& c = *x.view->backdrop_;
        if (pf::Ref<pf::Picture> copy = keptCopy(x.picture, x.w, x.h)) {
            c.source = x.picture;
            c.scaled = copy;
        }
    }
    std::erase_if(b.copies, unwanted);
}

void QRV_UI_ScrollView::readBackdropsAhead(BackdropViews views, int page) {
    const std::vector<BackdropWant> wanted = backdropsWanted(views, page);
    // The first picture with a missing copy that would be read from its file.
    const auto fromFile = std::find_if(wanted.begin(), wanted.end(), [](const auto& x) {
        return !x.picture->pixelsInMemory() && !keptCopy(x.picture, x.w, x.h) &&
               !beingRead(x.picture, x.w, x.h);
    });
    if (fromFile == wanted.end()) return;
    Backdrops::Reading reading;
    reading.source = fromFile->picture;
    reading.sizes = missingSizes(wanted, reading.source);
    if (reading.sizes.empty()) return;
    reading.ahead = pf::Picture::drawnAtAhead(reading.source, reading.sizes);
    backdrops().readings.push_back(std::move(reading));
}

bool QRV_UI_ScrollView::readingBackdrops() {
    const std::vector<Backdrops::Reading>& readings = backdrops().readings;
    return std::any_of(readings.begin(), readings.end(),
                       [](const Backdrops::Reading& r) { return !r.ahead.ready(); });
}

void QRV_UI_ScrollView::settleBackdrops() {
    Backdrops& b = backdrops();
    if (b.settle) b.settle->cancel();
    makeBackdropCopies(nullptr, 0, 0);
    for (QRV_UI_ScrollView* view : b.views) {
        if (!view->backdrop_->standingIn) continue;
        view->backdrop_->standingIn = false;
        view->redraw();
    }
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
