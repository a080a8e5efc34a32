#include "ui/toolbar/QRV_UI_RSScrollbar.h"

namespace {

struct RSScrollbarDesign {
    // Dark enough to stand out from the light track.
    pf::Color thumb = pf::Color(0x7A7A7A);
};
constexpr RSScrollbarDesign kDesign;

}  // namespace

QRV_UI_RSScrollbar::QRV_UI_RSScrollbar() {
    ValueChanged.seal([] {});
    setThumbColor(kDesign.thumb);
}

template <class Set>
void QRV_UI_RSScrollbar::assign(bool silent, Set&& set) {
    // The bar reports the change while it is being assigned, so the flag covers it.
    disableEvents = silent;
    set();
    disableEvents = false;
}

void QRV_UI_RSScrollbar::value(bool silent, int n) {
    assign(silent, [&] { setValue(n); });
}

void QRV_UI_RSScrollbar::maximum(bool silent, int n) {
    assign(silent, [&] { setMaximum(n); });
}

void QRV_UI_RSScrollbar::minimum(bool silent, int n) {
    assign(silent, [&] { setMinimum(n); });
}

void QRV_UI_RSScrollbar::Event_ValueChanged() {
    if (!disableEvents) valueChanged.raise();
}
