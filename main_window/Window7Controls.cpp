// The main window's controls: the layout table, their creation, accessors and event bindings.
#include <string_view>
#include <utility>

#include "main_window/Window7.h"
#include "platform/core/Exception.h"

namespace {

using Design = Window7::ControlDesign;
using Align = Design::Align;

// The layout, in creation order.
// clang-format off
const std::vector<Design> kControls = {
    {.number = 33, .name = "MainPagePanel", .className = "page panel",
     .bounds = {0, 55, 640, 454}, .locks = "LTRB"},
    {.number = 68, .name = "Option_TimezoneConversionLabel1", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas1", .page = 5, .bounds = {37, 321, 277, 40}, .locks = "LTR-",
     .caption = "Proxy server:", .align = Align::Right, .bold = true},
    {.number = 69, .name = "Option_TimezoneConversionLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas1", .page = 5, .bounds = {37, 256, 277, 40}, .locks = "LTR-",
     .caption = "Timezone conversion:", .captionKey = "kOptionsViewTimezoneConversionLabel",
     .align = Align::Right, .bold = true},
    {.number = 70, .name = "Option_RestoreLastScreenLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas1", .page = 5, .bounds = {37, 202, 277, 40}, .locks = "LTR-",
     .caption = "Restore last screen:", .captionKey = "kOptionsViewRestoreLastTabLabel",
     .align = Align::Right, .bold = true},
    {.number = 71, .name = "Option_UpdateOnStartLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas1", .page = 5, .bounds = {37, 148, 277, 40}, .locks = "LTR-",
     .caption = "Update results on start:", .captionKey = "kOptionsViewUpdateOnStartLabel",
     .align = Align::Right, .bold = true},
    {.number = 72, .name = "Option_LanguageLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas1", .page = 5, .bounds = {37, 89, 277, 40}, .locks = "LTR-",
     .caption = "Language:", .captionKey = "kOptionsViewLanguageLabel", .align = Align::Right,
     .bold = true},
    {.number = 74, .name = "Option_LanguageCreditsLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 112, 242, 33},
     .locks = "LTR-", .caption = "thanks to:", .textSize = 10, .align = Align::Right},
    {.number = 76, .name = "Option_UpdateOnStartDescriptionLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 170, 281, 26},
     .locks = "LTR-", .caption = "Update the results automatically when the app start",
     .captionKey = "kOptionsViewUpdateOnStartText", .textSize = 10},
    {.number = 78, .name = "Option_RestoreLastScreenDescriptionLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 224, 281, 26},
     .locks = "LTR-", .caption = "Restore last active tab when app will be relaunched",
     .captionKey = "kOptionsViewRestoreLastTabText", .textSize = 10},
    {.number = 80, .name = "Option_TimezoneConversionDescriptionLabel", .className = "label",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 278, 281, 26},
     .locks = "LTR-", .caption = "Translate matches date and time with your timezone area",
     .captionKey = "kOptionsViewTimezoneConversionText", .textSize = 10},
    {.number = 83, .name = "Option_ProxyPassword", .className = "text field",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {393, 419, 208, 21},
     .locks = "LTR-", .events = "Open, TextChange", .textSize = 12, .password = true,
     .tabIndex = 8},
    {.number = 84, .name = "StaticText3", .className = "label", .parent = "QRV_UI_SizeManagedCanvas2",
     .page = 5, .bounds = {320, 420, 70, 20}, .locks = "LT--", .caption = "Password:",
     .textSize = 11, .align = Align::Right, .singleLine = true},
    {.number = 85, .name = "Option_ProxyUsername", .className = "text field",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {393, 388, 208, 21},
     .locks = "LTR-", .events = "Open, TextChange", .textSize = 12, .tabIndex = 7},
    {.number = 86, .name = "StaticText2", .className = "label", .parent = "QRV_UI_SizeManagedCanvas2",
     .page = 5, .bounds = {320, 389, 70, 20}, .locks = "LT--", .caption = "Username:",
     .textSize = 11, .align = Align::Right, .singleLine = true},
    {.number = 87, .name = "StaticText1", .className = "label", .parent = "QRV_UI_SizeManagedCanvas2",
     .page = 5, .bounds = {321, 368, 280, 18}, .locks = "LTR-",
     .caption = "Example: proxy.stadixvantora.example:7045", .textSize = 9},
    {.number = 88, .name = "Option_ProxyAddress", .className = "text field",
     .parent = "QRV_UI_SizeManagedCanvas2", .page = 5, .bounds = {320, 345, 281, 21},
     .locks = "LTR-", .events = "Open, TextChange", .textSize = 12, .tabIndex = 6},
    {.number = 99, .name = "HTTPSocketUpdate", .className = "HTTP client socket", .bounds = {},
     .locks = "----",
     .events = "Connected, DownloadComplete, Error, ReceiveProgress, ProxyAuthenticationRequired"},
};
// clang-format on

// Binds an event of a control to a window method that takes the control, then the event's
// arguments.
template <auto E, auto M>
struct Bind;
template <class B, class C, class R, class... A, pf::Event<R(A...)> B::*E,
          R (Window7::*M)(C&, A...)>
struct Bind<E, M> {
    static void apply(class Window7& window, pf::Object& object) {
        C& control = dynamic_cast<C&>(object);
        (control.*E).bind([&window, &control](A... args) -> R {
            return (window.*M)(control, std::forward<A>(args)...);
        });
    }
};

struct Binding {
    std::string_view control;
    std::string_view event;
    void (*apply)(class Window7&, pf::Object&);
};

// The method is the control's name, "_" and the event's name.
#define SV_ON(control, event, member)                                          \
    Binding {                                                                  \
#control, #event, &Bind < member, &Window7::control##_##event> ::apply \
    }

const Binding kBindings[] = {
    SV_ON(Option_ProxyPassword, Open, &pf::TextField::Open),
    SV_ON(Option_ProxyPassword, TextChange, &pf::TextField::TextChange),
    SV_ON(Option_ProxyUsername, Open, &pf::TextField::Open),
    SV_ON(Option_ProxyUsername, TextChange, &pf::TextField::TextChange),
    SV_ON(Option_ProxyAddress, Open, &pf::TextField::Open),
    SV_ON(Option_ProxyAddress, TextChange, &pf::TextField::TextChange),
    SV_ON(HTTPSocketUpdate, Connected, &pf::HTTPSocket::Connected),
    SV_ON(HTTPSocketUpdate, DownloadComplete, &pf::HTTPSocket::DownloadComplete),
    SV_ON(HTTPSocketUpdate, Error, &pf::HTTPSocket::Error),
    SV_ON(HTTPSocketUpdate, ReceiveProgress, &pf::HTTPSocket::ReceiveProgress),
    SV_ON(HTTPSocketUpdate, ProxyAuthenticationRequired,
          &pf::HTTPSocket::ProxyAuthenticationRequired),
};

#undef SV_ON

void applyLocks(pf::RectControl& c, std::string_view locks) {
    const auto set = [&](std::size_t i, char flag) { return locks.size() > i && locks[i] == flag; };
    c.setLocks(set(0, 'L'), set(1, 'T'), set(2, 'R'), set(3, 'B'));
}

pf::Ref<pf::RectControl> makeLabel(const Design& d) {
    auto label = pf::make<pf::StaticText>();
    label->setText(d.caption);
    label->setTextAlign(d.align == Align::Right ? pf::StaticText::Align::Right
                                                : pf::StaticText::Align::Left);
    label->setBold(d.bold);
    label->setMultiline(!d.singleLine);
    label->setTextSize(d.textSize);
    return label;
}

pf::Ref<pf::RectControl> makeTextField(const Design& d) {
    auto field = pf::make<pf::TextField>();
    // Usable only while the proxy is switched on.
    field->setEnabled(false);
    field->setTextSize(d.textSize);
    field->setPassword(d.password);
    field->setTabIndex(d.tabIndex);
    return field;
}

struct PagePanelDesign {
    int pages = 5;
};
constexpr PagePanelDesign kPagePanel;

pf::Ref<pf::RectControl> makePagePanel(const Design&) {
    return pf::make<pf::PagePanel>(kPagePanel.pages);
}

// How each class of the layout is made with its class values.
struct ClassMaker {
    std::string_view className;
    pf::Ref<pf::RectControl> (*make)(const Design&);
};
const ClassMaker kMakers[] = {
    {"page panel", &makePagePanel},
    {"label", &makeLabel},
    {"text field", &makeTextField},
};

}  // namespace

const std::vector<Window7::ControlDesign>& Window7::controlDesigns() {
    return kControls;
}

const Window7::ControlDesign* Window7::controlDesign(const pf::String& name) {
    for (const Design& d : kControls) {
        if (name.equalsExact(d.name)) return &d;
    }
    return nullptr;
}

void Window7::createControls() {
    for (const Design& d : kControls) {
        if (std::string_view(d.className) == "HTTP client socket") {
            socket_ = pf::make<pf::HTTPSocket>();
            bindEvents(d, *socket_);
            continue;
        }
        const ClassMaker* maker = nullptr;
        for (const ClassMaker& m : kMakers) {
            if (m.className == d.className) maker = &m;
        }
        if (!maker) throw pf::Exception(std::string("No class ") + d.className);
        pf::Ref<pf::RectControl> c = maker->make(d);
        addControl(c, d.name);
        c->setBounds(d.bounds.left, d.bounds.top, d.bounds.width, d.bounds.height);
        applyLocks(*c, d.locks);
        if (d.page > 0) MainPagePanel()->place(c, d.page - 1);
        if (d.hidden) c->setVisible(false);
        bindEvents(d, *c);
    }
}

void Window7::bindEvents(const ControlDesign& design, pf::Object& control) {
    std::string_view events = design.events;
    while (!events.empty()) {
        const std::size_t comma = events.find(',');
        std::string_view event = events.substr(0, comma);
        events = comma == std::string_view::npos ? std::string_view() : events.substr(comma + 1);
        while (!event.empty() && event.front() == ' ')
            event.remove_prefix(1);
        const Binding* binding = nullptr;
        for (const Binding& b : kBindings) {
            if (b.control == design.name && b.event == event) binding = &b;
        }
        if (!binding)
            throw pf::Exception(std::string("No handler ") + design.name + "_" +
                                std::string(event));
        binding->apply(*this, control);
    }
}

template <class T>
pf::Ref<T> Window7::control(const char* name) const {
    pf::Ref<pf::RectControl> c = controlByName(name);
    if (!c) throw pf::NilObjectException();
    return pf::cast<T>(c);
}

// ---- Accessors ----------------------------------------------------------------------------------

#define SV_ACCESSOR(type, name)           \
    pf::Ref<type> Window7::name() const { \
        return control<type>(#name);      \
    }

SV_ACCESSOR(pf::PagePanel, MainPagePanel)
SV_ACCESSOR(pf::StaticText, Option_TimezoneConversionLabel1)
SV_ACCESSOR(pf::StaticText, Option_TimezoneConversionLabel)
SV_ACCESSOR(pf::StaticText, Option_RestoreLastScreenLabel)
SV_ACCESSOR(pf::StaticText, Option_UpdateOnStartLabel)
SV_ACCESSOR(pf::StaticText, Option_LanguageLabel)
SV_ACCESSOR(pf::StaticText, Option_LanguageCreditsLabel)
SV_ACCESSOR(pf::StaticText, Option_UpdateOnStartDescriptionLabel)
SV_ACCESSOR(pf::StaticText, Option_RestoreLastScreenDescriptionLabel)
SV_ACCESSOR(pf::StaticText, Option_TimezoneConversionDescriptionLabel)
SV_ACCESSOR(pf::TextField, Option_ProxyPassword)
SV_ACCESSOR(pf::StaticText, StaticText3)
SV_ACCESSOR(pf::TextField, Option_ProxyUsername)
SV_ACCESSOR(pf::StaticText, StaticText2)
SV_ACCESSOR(pf::StaticText, StaticText1)
SV_ACCESSOR(pf::TextField, Option_ProxyAddress)

#undef SV_ACCESSOR

pf::Ref<pf::HTTPSocket> Window7::HTTPSocketUpdate() const {
    if (!socket_) throw pf::NilObjectException();
    return socket_;
}
