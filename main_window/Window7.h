#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/IdleTask.h"
#include "platform/gui/PagePanel.h"
#include "platform/gui/Picture.h"
#include "platform/gui/StaticText.h"
#include "platform/gui/TextField.h"
#include "platform/gui/Window.h"
#include "platform/net/HTTPSocket.h"
#include "tournament_views/MatchDetailHeader.h"
#include "tournament_views/Stage2View.h"
#include "ui/canvas/QRV_UI_Button.h"
#include "ui/canvas/QRV_UI_DeactivableBackground.h"
#include "ui/canvas/QRV_UI_SizeManagedCanvas.h"
#include "ui/canvas/QRV_UI_ToolbarButton.h"
#include "ui/toolbar/QRV_UI_BaseToolbar.h"
#include "ui/toolbar/QRV_UI_RSScrollbar.h"
#include "ui/toolbar/QRV_UI_SearchField.h"
#include "ui/toolbar/QRV_UI_Toolbar.h"
#include "ui/toolbar/QRV_UI_ToolbarSeparator.h"
#include "ui/toolbar/QRV_UI_WindowResizer.h"
#include "ui/views/QRV_UI_ScrollViewMultiPanelTable.h"
#include "ui/views/QRV_UI_ScrollViewTable.h"

class App;

// Every control of the main window with its class, in creation order.
// clang-format off
#define SV_WINDOW7_CONTROLS(X) \
    X(QRV_UI_Toolbar, QRV_UI_Toolbar2) \
    X(QRV_UI_ToolbarButton, ToolbarButton_Stage2) \
    X(QRV_UI_ToolbarButton, ToolbarButton_Groups) \
    X(QRV_UI_ToolbarButton, ToolbarButton_Matches) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator1) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator5) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator4) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator3) \
    X(QRV_UI_ToolbarButton, ToolbarButton_Options) \
    X(QRV_UI_ToolbarButton, ToolbarButton_UpdateResults) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator8) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator9) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator10) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator11) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator2) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator24) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator27) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator26) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator25) \
    X(QRV_UI_ToolbarButton, ToolbarButton_MatchDetail) \
    X(QRV_UI_BaseToolbar, QRV_UI_DeactivableBackground1) \
    X(QRV_UI_WindowResizer, QRV_UI_Button2) \
    X(QRV_UI_Button, ButtonByTWShare) \
    X(QRV_UI_Button, ButtonGPShare) \
    X(QRV_UI_Button, ButtonFBShare) \
    X(QRV_UI_Button, ButtonIOSVersion) \
    X(QRV_UI_Button, ButtonPayPalDonate) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator28) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator29) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator30) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator31) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator32) \
    X(pf::PagePanel, MainPagePanel) \
    X(QRV_UI_RSScrollbar, ScrollBar1) \
    X(QRV_UI_ScrollViewTable, TableGroups) \
    X(QRV_UI_RSScrollbar, ScrollBarGroups) \
    X(QRV_UI_ScrollViewTable, TableMatches) \
    X(Stage2View, Stage2) \
    X(QRV_UI_ScrollViewMultiPanelTable, MatchDetailView) \
    X(QRV_UI_RSScrollbar, ScrollBarMatchDetail) \
    X(MatchDetailHeader, MatchDetailHeaderView) \
    X(QRV_UI_DeactivableBackground, QRV_UI_MultiStateImageCanvas1) \
    X(QRV_UI_Button, ButtonByDate) \
    X(QRV_UI_Button, ButtonByStage) \
    X(QRV_UI_SearchField, TeamFilterField) \
    X(QRV_UI_Toolbar, QRV_UI_Toolbar1) \
    X(QRV_UI_Button, ToolbarButtonDetail_Events) \
    X(QRV_UI_Button, ToolbarButtonDetail_Formations) \
    X(QRV_UI_Button, ToolbarButtonDetail_Statistics) \
    X(QRV_UI_Button, ToolbarButtonDetail_Scorers) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator14) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator16) \
    X(QRV_UI_Button, Button_MatchesNumberLast) \
    X(QRV_UI_Button, Button_First11112) \
    X(QRV_UI_Button, Button_MatchesNumberNext) \
    X(QRV_UI_Button, Button_First111121) \
    X(QRV_UI_Button, Button_First1111211) \
    X(QRV_UI_Button, Button_First11112111) \
    X(QRV_UI_Button, Button_First11112112) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator15) \
    X(QRV_UI_Button, Button_MatchesNumberMenu) \
    X(QRV_UI_Button, Button_MatchesNumberPrev) \
    X(QRV_UI_Button, Button_MatchesNumberFirst) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator22) \
    X(QRV_UI_ToolbarSeparator, QRV_UI_ToolbarSeparator23) \
    X(QRV_UI_BaseToolbar, QRV_UI_DeactivableBackground2) \
    X(QRV_UI_SizeManagedCanvas, QRV_UI_SizeManagedCanvas1) \
    X(pf::StaticText, Option_TimezoneConversionLabel1) \
    X(pf::StaticText, Option_TimezoneConversionLabel) \
    X(pf::StaticText, Option_RestoreLastScreenLabel) \
    X(pf::StaticText, Option_UpdateOnStartLabel) \
    X(pf::StaticText, Option_LanguageLabel) \
    X(QRV_UI_SizeManagedCanvas, QRV_UI_SizeManagedCanvas2) \
    X(pf::StaticText, Option_LanguageCreditsLabel) \
    X(QRV_UI_Button, QRV_UI_Button1) \
    X(pf::StaticText, Option_UpdateOnStartDescriptionLabel) \
    X(QRV_UI_Button, Option_RestoreLastScreenButton) \
    X(pf::StaticText, Option_RestoreLastScreenDescriptionLabel) \
    X(QRV_UI_Button, Option_TimezoneConversionButton) \
    X(pf::StaticText, Option_TimezoneConversionDescriptionLabel) \
    X(QRV_UI_Button, Option_LanguageMenu) \
    X(QRV_UI_Button, Option_UpdateOnStartButton) \
    X(pf::TextField, Option_ProxyPassword) \
    X(pf::StaticText, StaticText3) \
    X(pf::TextField, Option_ProxyUsername) \
    X(pf::StaticText, StaticText2) \
    X(pf::StaticText, StaticText1) \
    X(pf::TextField, Option_ProxyAddress) \
    X(QRV_UI_Button, Option_UseProxy) \
    X(QRV_UI_BaseToolbar, QRV_UI_DeactivableBackground21) \
    X(QRV_UI_SizeManagedCanvas, QRV_UI_SizeManagedCanvas3) \
    X(QRV_UI_SizeManagedCanvas, QRV_UI_SizeManagedCanvas4) \
    X(QRV_UI_Button, ButtonQUORVAN_logo) \
    X(QRV_UI_Button, ButtonQUORVAN_site) \
    X(QRV_UI_Button, ButtonQUORVAN_email) \
    X(QRV_UI_Button, ButtonByStage1121) \
    X(QRV_UI_Button, ButtonByStage112111) \
    X(QRV_UI_Button, ButtonByStage11211) \
    X(QRV_UI_Button, Option_ResetAllDataButton) \
    X(pf::StaticText, Option_ProxyPasswordNote)
// clang-format on

// Every event of a control that the window handles, with the control's class: the window's
// method <control>_<event> (declared from this list, defined in the page's file) takes the control,
// then the event's arguments, and is bound to the event by the control's name when it is made.
// clang-format off
#define SV_WINDOW7_HANDLERS(X) \
    /* The page buttons: their normal icon when they open; a click shows their page. */ \
    X(QRV_UI_ToolbarButton, ToolbarButton_Stage2, open) \
    X(QRV_UI_ToolbarButton, ToolbarButton_Stage2, action) \
    X(QRV_UI_ToolbarButton, ToolbarButton_Groups, open) \
    X(QRV_UI_ToolbarButton, ToolbarButton_Groups, action) \
    X(QRV_UI_ToolbarButton, ToolbarButton_Matches, open) \
    X(QRV_UI_ToolbarButton, ToolbarButton_Matches, action) \
    X(QRV_UI_ToolbarButton, ToolbarButton_Options, open) \
    X(QRV_UI_ToolbarButton, ToolbarButton_Options, action) \
    X(QRV_UI_ToolbarButton, ToolbarButton_MatchDetail, open) \
    X(QRV_UI_ToolbarButton, ToolbarButton_MatchDetail, action) \
    X(QRV_UI_ToolbarButton, ToolbarButton_UpdateResults, open) \
    X(QRV_UI_ToolbarButton, ToolbarButton_UpdateResults, action) \
    /* The link buttons' icons; the spare donation buttons only show theirs. */ \
    X(QRV_UI_Button, ButtonByTWShare, open) \
    X(QRV_UI_Button, ButtonGPShare, open) \
    X(QRV_UI_Button, ButtonFBShare, open) \
    X(QRV_UI_Button, ButtonIOSVersion, open) \
    X(QRV_UI_Button, ButtonPayPalDonate, open) \
    X(QRV_UI_Button, ButtonQUORVAN_logo, open) \
    X(QRV_UI_Button, ButtonByStage1121, open) \
    X(QRV_UI_Button, ButtonByStage112111, open) \
    X(QRV_UI_Button, ButtonByStage11211, open) \
    X(Stage2View, Stage2, Open) \
    X(Stage2View, Stage2, didPaintBackground) \
    X(Stage2View, Stage2, subViewDoubleClicked) \
    X(QRV_UI_Button, ButtonByDate, action) \
    X(QRV_UI_Button, ButtonByStage, action) \
    X(QRV_UI_Button, ToolbarButtonDetail_Events, action) \
    X(QRV_UI_Button, ToolbarButtonDetail_Formations, action) \
    X(QRV_UI_Button, ToolbarButtonDetail_Statistics, action) \
    X(QRV_UI_Button, ToolbarButtonDetail_Scorers, action) \
    /* The match-detail toolbar's icons, its hidden buttons' included. */ \
    X(QRV_UI_Button, Button_MatchesNumberLast, open) \
    X(QRV_UI_Button, Button_MatchesNumberLast, action) \
    X(QRV_UI_Button, Button_First11112, open) \
    X(QRV_UI_Button, Button_MatchesNumberNext, open) \
    X(QRV_UI_Button, Button_MatchesNumberNext, action) \
    X(QRV_UI_Button, Button_First111121, open) \
    X(QRV_UI_Button, Button_First1111211, open) \
    X(QRV_UI_Button, Button_First1111211, action) \
    X(QRV_UI_Button, Button_First11112111, open) \
    X(QRV_UI_Button, Button_First11112112, open) \
    X(QRV_UI_Button, Button_MatchesNumberMenu, open) \
    X(QRV_UI_Button, Button_MatchesNumberMenu, popupMenuAction) \
    X(QRV_UI_Button, Button_MatchesNumberPrev, open) \
    X(QRV_UI_Button, Button_MatchesNumberPrev, action) \
    X(QRV_UI_Button, Button_MatchesNumberFirst, open) \
    X(QRV_UI_Button, Button_MatchesNumberFirst, action) \
    X(QRV_UI_Button, QRV_UI_Button1, open) \
    X(QRV_UI_Button, QRV_UI_Button1, action) \
    X(QRV_UI_Button, Option_RestoreLastScreenButton, open) \
    X(QRV_UI_Button, Option_RestoreLastScreenButton, action) \
    X(QRV_UI_Button, Option_TimezoneConversionButton, open) \
    X(QRV_UI_Button, Option_TimezoneConversionButton, action) \
    X(QRV_UI_Button, Option_LanguageMenu, open) \
    X(QRV_UI_Button, Option_LanguageMenu, popupMenuAction) \
    X(QRV_UI_Button, Option_UpdateOnStartButton, open) \
    X(QRV_UI_Button, Option_UpdateOnStartButton, action) \
    X(QRV_UI_Button, Option_UseProxy, open) \
    X(QRV_UI_Button, Option_UseProxy, action) \
    X(QRV_UI_Button, Option_ResetAllDataButton, action) \
    /* The bottom bar's picture, given at each paint. */ \
    X(QRV_UI_BaseToolbar, QRV_UI_DeactivableBackground1, paint) \
    X(QRV_UI_ScrollViewTable, TableGroups, Open) \
    X(QRV_UI_ScrollViewTable, TableGroups, willPaint) \
    X(QRV_UI_ScrollViewTable, TableMatches, Open) \
    X(QRV_UI_ScrollViewTable, TableMatches, willPaint) \
    X(QRV_UI_ScrollViewTable, TableMatches, cellDoubleClicked) \
    X(QRV_UI_ScrollViewMultiPanelTable, MatchDetailView, Open) \
    X(QRV_UI_ScrollViewMultiPanelTable, MatchDetailView, willPaint) \
    /* The backgrounds' pictures, given when they open. */ \
    X(QRV_UI_DeactivableBackground, QRV_UI_MultiStateImageCanvas1, open) \
    X(QRV_UI_BaseToolbar, QRV_UI_DeactivableBackground2, open) \
    X(QRV_UI_BaseToolbar, QRV_UI_DeactivableBackground21, open) \
    X(QRV_UI_SearchField, TeamFilterField, textChange) \
    X(QRV_UI_RSScrollbar, ScrollBarGroups, valueChanged) \
    X(QRV_UI_RSScrollbar, ScrollBarMatchDetail, valueChanged) \
    X(pf::TextField, Option_ProxyPassword, Open) \
    X(pf::TextField, Option_ProxyPassword, TextChange) \
    X(pf::TextField, Option_ProxyUsername, Open) \
    X(pf::TextField, Option_ProxyUsername, TextChange) \
    X(pf::TextField, Option_ProxyAddress, Open) \
    X(pf::TextField, Option_ProxyAddress, TextChange) \
    X(pf::HTTPSocket, HTTPSocketUpdate, Connected) \
    X(pf::HTTPSocket, HTTPSocketUpdate, DownloadComplete) \
    X(pf::HTTPSocket, HTTPSocketUpdate, Error) \
    X(pf::HTTPSocket, HTTPSocketUpdate, ReceiveProgress) \
    X(pf::HTTPSocket, HTTPSocketUpdate, ProxyAuthenticationRequired) \
    /* Share, donation and information links: each opens its address; the share buttons add the */ \
    /* match on the match-detail page. */ \
    X(QRV_UI_Button, ButtonByTWShare, action) \
    X(QRV_UI_Button, ButtonGPShare, action) \
    X(QRV_UI_Button, ButtonFBShare, action) \
    X(QRV_UI_Button, ButtonIOSVersion, action) \
    X(QRV_UI_Button, ButtonPayPalDonate, action) \
    X(QRV_UI_Button, ButtonQUORVAN_logo, action) \
    X(QRV_UI_Button, ButtonQUORVAN_site, action) \
    X(QRV_UI_Button, ButtonQUORVAN_email, action)
// clang-format on

// The type of the window's handler of a control's event: the control, then the event's arguments.
template <class Control, auto Event>
struct Window7Handler;
template <class Control, class Owner, class R, class... A, pf::Event<R(A...)> Owner::*E>
struct Window7Handler<Control, E> {
    using Function = R(Control&, A...);
};

// The main window, the only visible one: a toolbar of page buttons, a page panel of five pages and
// a bottom bar of link buttons. It owns no tournament data and no preferences: it reads the
// application object and writes each choice of the user into its preference fields at once.
// Closing it ends the application.
class Window7 : public pf::Window {
public:
    // One control of the layout. Bounds are window coordinates at the design size 640 x 560.
    struct ControlDesign {
        enum class Align { Left, Right };
        struct Bounds {
            int left = 0;
            int top = 0;
            int width = 0;
            int height = 0;
        };
        // The control's place in the creation order, 1 for the first.
        int number = 0;
        const char* name = "";
        // The control's class as the layout names it ("QRV_UI_Button", "label", "page panel").
        const char* className = "";
        // The control that encloses it; "" for the window itself.
        const char* parent = "";
        // 0: shown on every page; 1 to 5: shown only on that page of MainPagePanel.
        int page = 0;
        Bounds bounds;
        // Locked edges, left, top, right, bottom: "LTRB", "-" for an edge not locked.
        const char* locks = "LT--";
        // The skin style of an in-house control; -1 for the class's own.
        int style = -1;
        // The picture its open handler gives it (icon or background); null for none.
        pf::Ref<pf::Picture> (*picture)() = nullptr;
        // The caption or text at design time, and the localization key whose text replaces it
        // at each refresh of the texts, first when the window opens ("" for a text that stays or
        // that the window sets itself); a design text that ends in ":" keeps the ":" after it.
        const char* caption = "";
        const char* captionKey = "";
        // Class values that differ from the class's common ones.
        bool hidden = false;
        bool value = false;
        int textSize = 0;
        // Drawn backgrounds and toolbars.
        bool moveWindowByBackground = false;
        int resizeMode = 0;
        struct Caps {
            int left = 0;
            int right = 0;
            int top = 0;
            int bottom = 0;
        } caps;
        // Size-managed controls: whether a toolbar that encloses it gives it a share of its
        // width changes; -1 for the class's own.
        int flexible = -1;
        // Buttons.
        int captionOffsetX = 0;
        int captionOffsetY = 0;
        int iconRefX = 0;
        int iconOffsetX = 0;
        int iconOffsetY = 0;
        // The class's own minimum width when kClassMinWidth.
        static constexpr int kClassMinWidth = -1000;
        int minWidth = kClassMinWidth;
        bool mouseOver = false;
        bool toggleable = false;
        // The button's own font instead of the system font.
        bool ownFont = false;
        int menuType = 0;
        int menuIndicatorSize = 0;
        int menuIndicatorPosition = 0;
        // A caption taken from the configuration (the maker's addresses); null for none.
        pf::String (*captionFrom)() = nullptr;
        // Labels.
        Align align = Align::Left;
        bool bold = false;
        bool singleLine = false;
        // Text fields.
        bool password = false;
        int tabIndex = -1;
    };

    Window7();
    ~Window7() override;

    // The layout: every control in creation order.
    static const std::vector<ControlDesign>& controlDesigns();
    // The layout's row of a control; null for a name it lacks.
    static const ControlDesign* controlDesign(const pf::String& name);

    // Grouping of the calendar: 0 by date, 1 by stage.
    int32_t matchesGroupingOrder = 0;

    // ---- Accessors, one per control ------------------------------------------------------------
#define SV_WINDOW7_ACCESSOR(type, name) pf::Ref<type> name() const;
    SV_WINDOW7_CONTROLS(SV_WINDOW7_ACCESSOR)
#undef SV_WINDOW7_ACCESSOR
    pf::Ref<pf::HTTPSocket> HTTPSocketUpdate() const;

    // ---- Event handlers of the controls ------------------------------------------------------
#define SV_WINDOW7_HANDLER(type, control, event) \
    virtual Window7Handler<type, &type::event>::Function control##_##event;
    SV_WINDOW7_HANDLERS(SV_WINDOW7_HANDLER)
#undef SV_WINDOW7_HANDLER
    // The one handler whose name differs from its event in letter case.
    virtual void ScrollBar1_ValueChanged(QRV_UI_RSScrollbar& bar);

    // ---- The window's methods -------------------------------------------------------------------

    // Applies every localized text and refreshes every table.
    virtual void updateUILanguage();

    // Calendar page. A build makes the cells with their keys only; a fill sets every shown value
    // of the existing cells and, with refresh, repaints the table.
    virtual void buildMatchesTable();
    virtual void buildMatchestableByDate();
    virtual void buildMatchestableByStage();
    virtual void updateMatchesTable(bool refresh);

    // Group standings page.
    virtual void buildGroupsTable();
    virtual void updateGroupsTable(bool refresh);

    // Knockout bracket page.
    virtual void buildStage2Table();
    virtual void updateStage2Table(bool refresh);

    // Rebuilds the match-detail page for the match of that index.
    virtual void buildDetailOfMatch(int32_t matchIndex);
    // Shows the match of that index on the match-detail page.
    virtual void showDetailOfMatch(int32_t matchIndex);
    // Fills the match-detail header for the stored match; no repaint.
    virtual void buildMatchDetailHeader();
    // Files the rows of the four detail panels for the stored match; shows none of them.
    virtual void buildMatchDetailTable();
    // Shows the detail panel of that id and stores the id.
    virtual void switchDetailPanel(const pf::String& panelId);
    // Shows the page of that id ("matchdetail", "calendar", "groups", "stage2", "options"; letter
    // case ignored) and stores the id as given, also one that names no page.
    virtual void switchPanel(const pf::String& pageId);
    // Builds the matches menu of the match-detail page.
    virtual void buildMatchesMenu();
    // Starts the download of the results into the download file, through the proxy of the
    // preferences; while the socket is connected, cancels the download instead.
    virtual void resultsUpdateStart();
    // Ends a download: on success puts the download in place of the stored results (an invalid
    // one fails) and refreshes the window; on failure deletes the download. The update button
    // shows the outcome.
    virtual void resultsUpdateDone(bool success);
    // The button's last step of a download: `received` whole, then `stored` in place of the
    // results (and shown) or not.
    void resultsStored(bool received, bool stored);
    // Makes the language of that id current and refreshes the window; the preferences keep the
    // id only when the language loaded.
    virtual void setLanguage(const pf::String& languageId);
    // Resets the results to the default ones and refreshes the window; the preferences stay.
    void resetResults();

    // The socket's proxy for the preferences: the host before the first ":" and the number after
    // it (port 80 without one); an empty host (switch off, no address) connects directly.
    struct ProxySetting {
        pf::String address;
        int32_t port = 0;
    };
    static ProxySetting proxySetting(bool enabled, const pf::String& proxyAddress);
    // The update button's caption for a progress report: the percentage received, rounded up,
    // within 0..100; "0%" while the total is unknown.
    static pf::String progressCaption(int32_t received, int32_t total);
    // The File menu's reset command: asks, then resets the results and refreshes the window.
    // Always answers true (handled).
    virtual bool _FileResetalldata_Action();
    // How many canvases of the pages not shown have been painted since the opening.
    int hiddenCanvasesPainted() const {
        return hiddenCanvasesPainted_;
    }

protected:
    void AddMenuHandlers() override;
    // Builds the tables, fills every text, chooses the page and the detail panel (the stored ones
    // when the user asked to restore them) and starts the download when asked.
    void Event_Open() override;
    // Closes the socket and quits the application.
    void Event_Close() override;
    // The application object keeps the bounds the window last had.
    void Event_Moved() override;
    void Event_Resized() override;
    void Event_EnableMenuItems() override;

private:
    // Creates every control of the layout in its order, applies its design values and binds its
    // events.
    void createControls();
    // Binds every event the window handles for the control; answers how many.
    int bindEvents(const ControlDesign& design, pf::Object& control);
    // The control of that name as T: NilObjectException when missing, IllegalCastException when
    // of another class.
    template <class T>
    pf::Ref<T> control(const char* name) const;
    // The picture the layout gives the control (nil for none).
    static pf::Ref<pf::Picture> designPicture(const pf::RectControl& control);
    // Gives the button the icon of the layout (a plain assignment: no redraw).
    static void setDesignIcon(QRV_UI_BaseButton& button);

    // Shows a step of the download on the update button: its icon first, then its caption.
    void showUpdateStep(const pf::Ref<pf::Picture>& icon, const pf::String& caption);
    // The proxy fields are usable exactly while the proxy is switched on.
    void enableProxyFields(bool enabled);
    // Under the proxy fields: the example of an address, or the application object's note on
    // the password (no secret store keeps it, the store is late, or the password may not be the
    // one last typed).
    void showProxyPasswordNote();

    // The calendar grouped by day (0) or by stage (1): both buttons' states, then rebuilt and
    // filled.
    void groupMatchesBy(int32_t order);
    void buildMatchesTableOf(int32_t order);
    // The language menu's text of the current language; "" when no item carries it.
    pf::String languageMenuCaption();
    // A match or detail panel the user chose: shown, and the preferences saved.
    void showChosenMatch(int32_t matchIndex);
    void showChosenDetailPanel(const pf::String& panelId);

    // Whether the current page is the match-detail page.
    bool onMatchDetailPage() const;
    // A share template, with the current match's number on the match-detail page.
    pf::String shareLink(const pf::String& shareTemplate) const;
    // The post address: the current match's teams and scores on the match-detail page, then the
    // tagline.
    pf::String tweetLink() const;

    // The page the window opens on: the stored one when the last page is restored, else the
    // calendar; and its page panel value.
    pf::String openingPageId() const;
    int openingPageValue() const;
    // Paints the next canvas not shown now into a picture that is dropped, so that the first
    // visit of a page finds the fonts, text shapes and pictures it draws with made already; the
    // one after it at the event loop's next turn.
    void paintNextHiddenCanvas();

    pf::Ref<pf::HTTPSocket> socket_;
    // The hidden pages painted once, a while after the opening, one canvas a turn of the loop.
    std::unique_ptr<pf::IdleTask> hiddenPagesPaint_;
    std::unique_ptr<pf::IdleTask> hiddenCanvasPaint_;
    // The index of the control looked at next; the canvases painted.
    int nextHiddenCanvas_ = 0;
    int hiddenCanvasesPainted_ = 0;
    // Counts the download starts: a start still waiting for the proxy password goes on only if
    // no later one came.
    uint32_t downloadStarts_ = 0;
};

// The main window: the open one, or a new one (laid out and opened) when there is none.
pf::Ref<class Window7> Window7();

// The accessor names of the pictures the window draws as it opens, in the order it first draws
// them.
const std::vector<const char*>& openingPictures();

// The text styles the window first paints in as it opens on its opening page, in that order.
const std::vector<pf::Graphics::ExpectedStyle>& openingTextStyles();

// Readies the application object to run the program with this window: the menu bar it shows and
// the factory its start-up gets the main window from; and starts reading the opening's pictures.
void installMainWindow(class App& app);
