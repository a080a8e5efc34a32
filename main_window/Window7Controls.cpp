// The main window's controls: their creation from the layout, accessors and event bindings.
#include <string_view>
#include <utility>

#include "assets/PictureAccessors.h"
#include "main_window/Window7.h"
#include "platform/core/Exception.h"

namespace {

using Design = Window7::ControlDesign;
using Align = Design::Align;

// Binds an event of a control to a window method that takes the control, then the event's
// arguments.
template <auto E, auto M>
struct Bind;
// Deduces everything from the two member pointers. B and the signature R(A...) come from the event
// member E, and C comes from the first parameter of the window method M. The event's arguments
// must therefore match the method's remaining parameters.
template <class B, class C, class R, class... A, pf::Event<R(A...)> B::*E,
          R (Window7::*M)(C&, A...)>
struct Bind<E, M> {
    static void apply(class Window7& window, pf::Object& object) {
        // A reference dynamic_cast throws std::bad_cast when the created object is not a C. A
        // layout class that disagrees with the handler's parameter therefore fails here, during
        // creation.
        C& control = dynamic_cast<C&>(object);
        (control.*E).bind([&window, &control](A... args) -> R {
            // The lambda keeps references to the window and the control, so it relies on both
            // outliving the event's binding.
            return (window.*M)(control, std::forward<A>(args)...);
        });
    }
};

// Every event of a control that the window handles: the control's name, the event's, and how to
// bind it.
struct Binding {
    std::string_view control;
    std::string_view event;
    void (*apply)(class Window7&, pf::Object&);
};

// The method is the control's name, "_" and the event's name.
#define SV_ON(type, control, event) \
    Binding{#control, #event, &Bind<&type::event, &Window7::control##_##event>::apply},

// Built by SV_WINDOW7_HANDLERS, with one entry per handled event. createControls expects each
// entry to match exactly one control design by name.
const Binding kBindings[] = {
    SV_WINDOW7_HANDLERS(SV_ON)
    // The one handler whose name differs from its event in letter case.
    Binding{"ScrollBar1", "valueChanged",
            &Bind<&QRV_UI_RSScrollbar::valueChanged, &Window7::ScrollBar1_ValueChanged>::apply},
};

#undef SV_ON

// Reads the lock string by position: left, top, right, bottom. Any other character, or a string
// that is too short, leaves that side unlocked. For example, "LT" locks left and top, and "L-R"
// locks left and right.
void applyLocks(pf::RectControl& c, std::string_view locks) {
    const auto set = [&](std::size_t i, char flag) { return locks.size() > i && locks[i] == flag; };
    c.setLocks(set(0, 'L'), set(1, 'T'), set(2, 'R'), set(3, 'B'));
}

// Only Align::Right gives right-aligned text, and every other alignment falls back to left. A
// label is multiline unless the design marks it singleLine.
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

// Every text field starts disabled, whatever the design says.
pf::Ref<pf::RectControl> makeTextField(const Design& d) {
    auto field = pf::make<pf::TextField>();
    // Usable only while the proxy is switched on.
    field->setEnabled(false);
    field->setTextSize(d.textSize);
    field->setPassword(d.password);
    field->setTabIndex(d.tabIndex);
    return field;
}

// Size-managed canvases: a plain one is a flexible item of its toolbar; the other classes are not.
void applySizeManaged(QRV_UI_SizeManagedCanvas& c, const Design& d, bool flexibleByClass) {
    // A negative design value keeps the class default, 1 forces flexible, and any other value such
    // as 0 or 2 forces fixed. For example, flexible = -1 on a plain canvas gives true.
    c.flexibleResizeInToolbar(d.flexible < 0 ? flexibleByClass : d.flexible == 1);
}

pf::Ref<pf::RectControl> makeSizeManagedCanvas(const Design& d) {
    auto canvas = pf::make<QRV_UI_SizeManagedCanvas>();
    applySizeManaged(*canvas, d, true);
    return canvas;
}

// The values common to the window's backgrounds and toolbars.
struct BackgroundDesign {
    int currentState = 1;
    int numberOfStates = 1;
};
constexpr BackgroundDesign kBackground;

// Shared by backgrounds, toolbars and separators. It always fixes the scale factor at 1.0 and sets
// the cap sizes and resize mode from the design. It turns flexibility off unless the design asks
// for it.
void applyBackground(QRV_UI_DeactivableBackground& b, const Design& d) {
    applySizeManaged(b, d, false);
    b.scaleFactor = 1.0;
    b.resizeMode = d.resizeMode;
    b.leftCapWidth = d.caps.left;
    b.rightCapWidth = d.caps.right;
    b.topCapHeight = d.caps.top;
    b.bottomCapHeight = d.caps.bottom;
    b.numberOfStates(kBackground.numberOfStates);
    b.currentState(kBackground.currentState);
    b.moveWindowByBackground = d.moveWindowByBackground;
}

pf::Ref<pf::RectControl> makeDeactivableBackground(const Design& d) {
    auto background = pf::make<QRV_UI_DeactivableBackground>();
    applyBackground(*background, d);
    return background;
}

// Toolbars keep their items where the layout puts them until their width first changes.
struct ToolbarDesign {
    bool autoPositionEnclosedItems = false;
    int defaultControlsSpacing = 0;
    int toolBarOrientation = 0;
    int style = 0;
};
constexpr ToolbarDesign kToolbar;

// Applies the background values first, then the toolbar class values. The style is set only by
// makeToolbar, because a base toolbar has none here.
void applyToolbar(QRV_UI_BaseToolbar& t, const Design& d) {
    applyBackground(t, d);
    t.autoPositionEnclosedItems = kToolbar.autoPositionEnclosedItems;
    t.defaultControlsSpacing = kToolbar.defaultControlsSpacing;
    t.toolBarOrientation = kToolbar.toolBarOrientation;
}

pf::Ref<pf::RectControl> makeBaseToolbar(const Design& d) {
    auto toolbar = pf::make<QRV_UI_BaseToolbar>();
    applyToolbar(*toolbar, d);
    return toolbar;
}

pf::Ref<pf::RectControl> makeToolbar(const Design& d) {
    auto toolbar = pf::make<QRV_UI_Toolbar>();
    applyToolbar(*toolbar, d);
    // A negative design style selects the class style, 0.
    toolbar->style = d.style < 0 ? kToolbar.style : d.style;
    return toolbar;
}

// Separators are empty, flexible spacers unless the layout says otherwise.
struct SeparatorDesign {
    int style = 1;
    bool flexible = true;
    int minWidth = 0;
};
constexpr SeparatorDesign kSeparator;

// applyBackground sets flexibility with a default of false, and the second applySizeManaged call
// overrides it with the separator default of true. That second call must stay after
// applyBackground.
pf::Ref<pf::RectControl> makeSeparator(const Design& d) {
    auto separator = pf::make<QRV_UI_ToolbarSeparator>();
    applyBackground(*separator, d);
    applySizeManaged(*separator, d, kSeparator.flexible);
    separator->minWidth(kSeparator.minWidth);
    separator->style = d.style < 0 ? kSeparator.style : d.style;
    return separator;
}

struct SearchFieldDesign {
    bool hasMenu = false;
    bool flexibleResize = false;
    int minWidth = -1;
};
constexpr SearchFieldDesign kSearchField;

// The design is ignored, so every search field gets only the class values.
pf::Ref<pf::RectControl> makeSearchField(const Design&) {
    auto field = pf::make<QRV_UI_SearchField>();
    field->hasMenu = kSearchField.hasMenu;
    field->flexibleResize = kSearchField.flexibleResize;
    field->minWidth = kSearchField.minWidth;
    return field;
}

// The default heights of the tables' cells.
struct TableDesign {
    // Has no default, so each TableDesign constant must give it.
    int rowHeight;
    int sectionHeight = 24;
};
constexpr TableDesign kCalendarTable{.rowHeight = 64};
constexpr TableDesign kDetailTable{.rowHeight = 48};

template <class T>
pf::Ref<pf::RectControl> makeTable(const TableDesign& design) {
    auto table = pf::make<T>();
    table->defaultRowCellHeight = design.rowHeight;
    table->defaultSectionCellHeight = design.sectionHeight;
    return table;
}

// The buttons' class values: the plain button draws no skin and writes in the system font; the
// toolbar button is skinned and at least 80 wide.
struct ButtonDesign {
    int style;
    const char* textFont;
    int minWidth;
};
// A plain button uses style 1 and the "System" font, and minWidth -1 is passed as its class
// minimum width.
constexpr ButtonDesign kButton{.style = 1, .textFont = "System", .minWidth = -1};
constexpr ButtonDesign kToolbarButton{.style = 0, .textFont = "", .minWidth = 80};

void applyButton(QRV_UI_BaseButton& b, const Design& d, const ButtonDesign& cls) {
    applySizeManaged(b, d, false);
    // The kClassMinWidth sentinel selects the class minimum width, for example 80 for a toolbar
    // button. Any other value is used as given.
    b.minWidth(d.minWidth == Design::kClassMinWidth ? cls.minWidth : d.minWidth);
    // Kept as the value a click returns to.
    b.value(d.value);
    b.toggleable = d.toggleable;
    b.enableMouseOverState = d.mouseOver;
    b.swapPressedState = false;
    b.worksWhileDeactivated = false;
    b.embossCaptionWhenPressed = false;
    // A design's captionFrom function, when set, takes precedence over its fixed caption text.
    b.caption(d.captionFrom ? d.captionFrom() : pf::String(d.caption));
    b.captionPositionOffsetX = d.captionOffsetX;
    b.captionPositionOffsetY = d.captionOffsetY;
    b.textSize = d.textSize;
    b.textColor = pf::RGB(0, 0, 0);
    // ownFont clears the font name instead of using the class font.
    b.textFont = d.ownFont ? "" : cls.textFont;
    b.iconPositionRefX = d.iconRefX;
    b.iconPositionOffsetX = d.iconOffsetX;
    b.iconPositionOffsetY = d.iconOffsetY;
    b.menuType = d.menuType;
    b.menuIndicatorSize = d.menuIndicatorSize;
    b.menuIndicatorPosition = d.menuIndicatorPosition;
}

pf::Ref<pf::RectControl> makeButton(const Design& d) {
    auto button = pf::make<QRV_UI_Button>();
    applyButton(*button, d, kButton);
    // A negative design style selects the class style, which is 1 for plain buttons.
    button->style = d.style < 0 ? kButton.style : d.style;
    return button;
}

pf::Ref<pf::RectControl> makeToolbarButton(const Design& d) {
    auto button = pf::make<QRV_UI_ToolbarButton>();
    applyButton(*button, d, kToolbarButton);
    button->style = d.style < 0 ? kToolbarButton.style : d.style;
    return button;
}

pf::Ref<pf::RectControl> makeStage2View(const Design&) {
    return pf::make<Stage2View>();
}

struct HeaderDesign {
    int matchNumber = 0;
};
constexpr HeaderDesign kHeader;

// Every header starts at match number 0 until a page sets it.
pf::Ref<pf::RectControl> makeMatchDetailHeader(const Design&) {
    auto header = pf::make<MatchDetailHeader>();
    header->matchNumber = kHeader.matchNumber;
    return header;
}

// The scroll bars' values before they open.
struct ScrollBarDesign {
    int minimum = 0;
    // The bars open with a range of 0 to 3000, steps of 10 and 50, and a value of 0.
    int maximum = 3000;
    int value = 0;
    int lineStep = 10;
    int pageStep = 50;
    bool acceptFocus = true;
    bool tabStop = true;
};
constexpr ScrollBarDesign kScrollBar;

pf::Ref<pf::RectControl> makeScrollBar(const Design&) {
    auto bar = pf::make<QRV_UI_RSScrollbar>();
    bar->setMinimum(kScrollBar.minimum);
    bar->setMaximum(kScrollBar.maximum);
    bar->setValue(kScrollBar.value);
    bar->setLineStep(kScrollBar.lineStep);
    bar->setPageStep(kScrollBar.pageStep);
    bar->setAcceptFocus(kScrollBar.acceptFocus);
    bar->setTabStop(kScrollBar.tabStop);
    return bar;
}

struct WindowResizerDesign {
    bool liveUpdate = true;
};
constexpr WindowResizerDesign kWindowResizer;

pf::Ref<pf::RectControl> makeWindowResizer(const Design&) {
    auto grip = pf::make<QRV_UI_WindowResizer>();
    grip->LiveUpdate = kWindowResizer.liveUpdate;
    return grip;
}

struct PagePanelDesign {
    int pages = 5;
};
constexpr PagePanelDesign kPagePanel;

pf::Ref<pf::RectControl> makePagePanel(const Design&) {
    // Design pages 1 to 5 are placed at indexes 0 to 4 by createControls.
    return pf::make<pf::PagePanel>(kPagePanel.pages);
}

// How each class of the layout is made with its class values.
struct ClassMaker {
    std::string_view className;
    pf::Ref<pf::RectControl> (*make)(const Design&);
};
// Searched by exact class name. The socket class is absent because createControls handles it
// before this lookup.
const ClassMaker kMakers[] = {
    {"page panel", &makePagePanel},
    {"label", &makeLabel},
    {"text field", &makeTextField},
    {"QRV_UI_RSScrollbar", &makeScrollBar},
    {"QRV_UI_WindowResizer", &makeWindowResizer},
    {"QRV_UI_SizeManagedCanvas", &makeSizeManagedCanvas},
    {"QRV_UI_Button", &makeButton},
    {"QRV_UI_ToolbarButton", &makeToolbarButton},
    {"Stage2View", &makeStage2View},
    {"MatchDetailHeader", &makeMatchDetailHeader},
    {"QRV_UI_DeactivableBackground", &makeDeactivableBackground},
    {"QRV_UI_BaseToolbar", &makeBaseToolbar},
    {"QRV_UI_Toolbar", &makeToolbar},
    {"QRV_UI_ToolbarSeparator", &makeSeparator},
    {"QRV_UI_SearchField", &makeSearchField},
    {"QRV_UI_ScrollViewTable",
     [](const Design&) { return makeTable<QRV_UI_ScrollViewTable>(kCalendarTable); }},
    {"QRV_UI_ScrollViewMultiPanelTable",
     [](const Design&) { return makeTable<QRV_UI_ScrollViewMultiPanelTable>(kDetailTable); }},
};

}  // namespace

// Walks the designs in order, creating, naming, parenting, sizing, placing and binding each
// control. A parent is found by name, so it must appear earlier in the list, and an unknown parent
// leaves the control unparented. An unknown class throws. Afterwards, the bindings counted must
// equal the size of kBindings.
void Window7::createControls() {
    std::size_t bound = 0;
    for (const Design& d : controlDesigns()) {
        if (std::string_view(d.className) == "HTTP client socket") {
            socket_ = pf::make<pf::HTTPSocket>();
            bound += bindEvents(d, *socket_);
            continue;
        }
        const ClassMaker* maker = nullptr;
        for (const ClassMaker& m : kMakers) {
            // The loop has no break, so if two makers share a class name the later one is used.
            if (m.className == d.className) maker = &m;
        }
        if (!maker) throw pf::Exception(std::string("No class ") + d.className);
        pf::Ref<pf::RectControl> c = maker->make(d);
        addControl(c, d.name);
        if (pf::Ref<pf::RectControl> parent = controlByName(d.parent)) c->setParent(parent.get());
        c->setBounds(d.bounds.left, d.bounds.top, d.bounds.width, d.bounds.height);
        applyLocks(*c, d.locks);
        // A page of 0 or less leaves the control off the page panel. Any other page needs
        // MainPagePanel to have been created already, or the accessor throws NilObjectException.
        if (d.page > 0) MainPagePanel()->place(c, d.page - 1);
        if (d.hidden) c->setVisible(false);
        bound += bindEvents(d, *c);
    }
    // A binding whose control the layout lacks is a slip of the pen.
    if (bound != std::size(kBindings)) throw pf::Exception("A binding names no control");
}

// Returns how many bindings name this control, which can be several when it handles several
// events. If two designs share a name, their bindings are counted twice and the final check in
// createControls fails.
int Window7::bindEvents(const ControlDesign& design, pf::Object& control) {
    int bound = 0;
    for (const Binding& b : kBindings) {
        if (b.control != design.name) continue;
        b.apply(*this, control);
        ++bound;
    }
    return bound;
}

template <class T>
pf::Ref<T> Window7::control(const char* name) const {
    // The name is looked up on every call, and a name with no control throws NilObjectException.
    pf::Ref<pf::RectControl> c = controlByName(name);
    if (!c) throw pf::NilObjectException();
    return pf::cast<T>(c);
}

// ---- Accessors ----------------------------------------------------------------------------------

#define SV_ACCESSOR(type, name)           \
    pf::Ref<type> Window7::name() const { \
        return control<type>(#name);      \
    }
// Generates one const accessor per listed control, each passing its own name as text to
// control<T>.
SV_WINDOW7_CONTROLS(SV_ACCESSOR)
#undef SV_ACCESSOR

pf::Ref<pf::HTTPSocket> Window7::HTTPSocketUpdate() const {
    // Null until createControls has met the HTTP client socket design.
    if (!socket_) throw pf::NilObjectException();
    return socket_;
}

// ---- Handlers that the pages fill in -----------------------------------------------------------

// The icons the layout gives the buttons of the update, navigation and translation.
void Window7::Button_MatchesNumberLast_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_First11112_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_MatchesNumberNext_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_First111121_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_First1111211_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_First11112111_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_First11112112_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_MatchesNumberMenu_open(QRV_UI_Button&) {
    // This button's menu of matches is built when it opens, and it gets no icon.
    buildMatchesMenu();
}
void Window7::Button_MatchesNumberPrev_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::Button_MatchesNumberFirst_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}

// ---- Pictures of the backgrounds ----------------------------------------------------------------

pf::Ref<pf::Picture> Window7::designPicture(const pf::RectControl& control) {
    // Returns null when no design has the control's name or that design gives no picture function.
    // Otherwise it calls the function on every request.
    const ControlDesign* d = controlDesign(control.Name());
    return d && d->picture ? d->picture() : nullptr;
}

void Window7::QRV_UI_DeactivableBackground1_paint(QRV_UI_BaseToolbar& bar, pf::Graphics&) {
    // Given at every paint; the same picture again would only be copied again.
    pf::Ref<pf::Picture> picture = designPicture(bar);
    // The picture is compared by reference, so the image is set again only when a different
    // picture comes back.
    if (bar.sourceImage() != picture) bar.sourceImage(picture);
}

void Window7::QRV_UI_MultiStateImageCanvas1_open(QRV_UI_DeactivableBackground& bar) {
    bar.sourceImage(designPicture(bar));
}

void Window7::QRV_UI_DeactivableBackground2_open(QRV_UI_BaseToolbar& box) {
    box.sourceImage(designPicture(box));
}

void Window7::QRV_UI_DeactivableBackground21_open(QRV_UI_BaseToolbar&) {}

void Window7::setDesignIcon(QRV_UI_BaseButton& button) {
    // The icon becomes null when the design gives no picture.
    button.icon = designPicture(button);
}
