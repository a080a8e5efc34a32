// The main window's share, donation and information links.
#include "app/App.h"
#include "app/AppConfig.h"
#include "main_window/Window7.h"
#include "platform/core/Number.h"
#include "platform/core/Text.h"
#include "platform/gui/System.h"

namespace {

// Fixed text pieces of the share links; the tagline ends every tweet message, after the match part
// when there is one.
struct LinkDesign {
    // Already percent-encoded: the product name, then for iPhone & iPad, Mac, Windows, Linux.
    const char* tagline =
        "Stadix%20Vantora%20for%20iPhone%20%26%20iPad%2C%20Mac%2C%20Windows%2C%20Linux";
    const char* messagePlaceholder = "<MESSAGE>";
    // Followed by the match's one-based number, so a link shared from the detail page points at
    // that match.
    const char* matchSuffix = "?m=";
    const char* detailPage = "matchdetail";
};
constexpr LinkDesign kLinks;

}  // namespace

// True only while the current panel preference equals the detail page's id; both kinds of share
// link use this to decide whether to add the match.
bool Window7::onMatchDetailPage() const {
    return App().pref_CurrentPanelId == kLinks.detailPage;
}

pf::String Window7::shareLink(const pf::String& shareTemplate) const {
    if (!onMatchDetailPage()) return shareTemplate;
    // The stored match index is zero-based, so index 4 gives the suffix "?m=5"; on any other page
    // the template is returned unchanged.
    return shareTemplate + kLinks.matchSuffix + pf::Str(App().pref_CurrentDetailMatchIndex + 1);
}

pf::String Window7::tweetLink() const {
    class App& app = App();
    // Off the detail page the message is the tagline alone.
    pf::String message = kLinks.tagline;
    if (onMatchDetailPage()) {
        const int32_t match = app.pref_CurrentDetailMatchIndex;
        // Every part taken from the data is percent-encoded.
        const auto encoded = [](const pf::String& part) { return AppConfig::percentEncode(part); };
        // On the detail page the message reads: first team, its result, a dash, second team, its
        // result, two colons, then the tagline; the literal separators are already
        // percent-encoded, and only the parts taken from the data are encoded here.
        message = encoded(app.team1OfMatch(match, true)) + "%20" +
                  encoded(app.stringResultsOfMatch(match, 1, false)) + "%20-%20" +
                  encoded(app.team2OfMatch(match, true)) + "%20" +
                  encoded(app.stringResultsOfMatch(match, 2, false)) + "%20%3A%3A%20" + message;
    }
    // Every exact occurrence of the placeholder in the tweet URL becomes the message; a URL
    // without it is opened unchanged.
    return pf::ReplaceAllExact(app.url_TWTweet, kLinks.messagePlaceholder, message);
}

void Window7::ButtonByTWShare_action(QRV_UI_Button&) {
    pf::System::openURL(tweetLink());
}

void Window7::ButtonGPShare_action(QRV_UI_Button&) {
    pf::System::openURL(shareLink(App().url_GPShare));
}

void Window7::ButtonFBShare_action(QRV_UI_Button&) {
    pf::System::openURL(shareLink(App().url_FBShare));
}

void Window7::ButtonIOSVersion_action(QRV_UI_Button&) {
    // One press opens two pages, one after the other.
    pf::System::openURL(App().url_StadixiOSSitePage);
    pf::System::openURL(App().url_StadixiOSLIVEAppStorePage);
}

void Window7::ButtonPayPalDonate_action(QRV_UI_Button&) {
    pf::System::openURL(App().url_PayPalDonatePage);
}

void Window7::ButtonQUORVAN_logo_action(QRV_UI_Button&) {
    pf::System::openURL(App().url_StadixSitePage);
}

void Window7::ButtonQUORVAN_site_action(QRV_UI_Button&) {
    pf::System::openURL(App().url_QuorvanHomePage);
}

void Window7::ButtonQUORVAN_email_action(QRV_UI_Button&) {
    pf::System::openURL(App().url_QuorvanMailTo);
}

// Each open handler only sets the button's icon through setDesignIcon; presses are answered by the
// action handlers above.
void Window7::ButtonByTWShare_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::ButtonGPShare_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::ButtonFBShare_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::ButtonIOSVersion_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::ButtonPayPalDonate_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::ButtonQUORVAN_logo_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
// The spare donation buttons show their icon and answer no press.
void Window7::ButtonByStage1121_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::ButtonByStage112111_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
void Window7::ButtonByStage11211_open(QRV_UI_Button& button) {
    setDesignIcon(button);
}
