// The main window's results download: the update button and the HTTP socket.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "app/App.h"
#include "app/DownloadRefusal.h"
#include "assets/PictureAccessors.h"
#include "main_window/Window7.h"
#include "platform/core/DialogPresenter.h"
#include "platform/core/Number.h"
#include "platform/core/Text.h"
#include "platform/io/DiskWorker.h"
#include "ui/canvas/QRV_UI_ToolbarButton.h"

namespace {

// A step of the download as the update button shows it.
struct UpdateStepDesign {
    pf::Ref<pf::Picture> (*icon)();
    const char* caption;
    // When set, the caption is this key's text in the current language.
    const char* captionKey = nullptr;
};

struct DownloadDesign {
    UpdateStepDesign rest{&button_update, ""};
    UpdateStepDesign starting{&icon_16_black_gear, "..."};
    UpdateStepDesign connected{&icon_16_black_globe, "0%"};
    UpdateStepDesign done{&button_update, ""};
    UpdateStepDesign failed{&icon_16_black_info, "", "kOnlineUpdateError"};
    const char* percentSign = "%";
    const char* proxyPortSeparator = ":";
    int32_t defaultProxyPort = 80;
};
const DownloadDesign kDownload;

// What a refused download's message says: this key's text in the current language, with the file
// and the reason (the system's text, or an encoding's name) at their placeholders.
struct RefusalDesign {
    DownloadRefusal::Kind kind;
    const char* textKey;
    const char* reasonPlaceholder;
};
constexpr const char* kFilePlaceholder = "<FILE>";
constexpr RefusalDesign kRefusals[] = {
    {DownloadRefusal::Kind::Unsaved, "kOnlineUpdateNotSaved", "<REASON>"},
    {DownloadRefusal::Kind::EncodingNotRead, "kOnlineUpdateEncodingNotRead", "<ENCODING>"},
    {DownloadRefusal::Kind::EncodingNotWhole, "kOnlineUpdateEncodingNotWhole", "<ENCODING>"},
};

pf::String captionOf(const UpdateStepDesign& step) {
    if (step.captionKey) return App().getLocalizedString(step.captionKey);
    return step.caption;
}

// The text with each placeholder replaced by its value, in one pass: a value is never searched.
std::string filledIn(std::string_view text,
                     std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        for (const auto& [placeholder, value] : values) {
            if (text.substr(i).starts_with(placeholder)) {
                out += value;
                i += placeholder.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

// The refusal said in the current language; empty for none.
pf::String refusalText(const DownloadRefusal& refusal) {
    for (const RefusalDesign& r : kRefusals) {
        if (r.kind != refusal.kind) continue;
        return filledIn(App().getLocalizedString(r.textKey).view(),
                        {{kFilePlaceholder, refusal.file.view()},
                         {r.reasonPlaceholder, refusal.reason.view()}});
    }
    return {};
}

}  // namespace

// ---- Pure parts
// ----------------------------------------------------------------------------------

Window7::ProxySetting Window7::proxySetting(bool enabled, const pf::String& proxyAddress) {
    ProxySetting proxy;
    proxy.port = kDownload.defaultProxyPort;
    if (!enabled) return proxy;
    proxy.address = pf::NthField(proxyAddress, kDownload.proxyPortSeparator, 1);
    if (pf::InStrExact(proxyAddress, kDownload.proxyPortSeparator) > 0)
        proxy.port =
            pf::toInt32(pf::Val(pf::NthField(proxyAddress, kDownload.proxyPortSeparator, 2)));
    return proxy;
}

pf::String Window7::progressCaption(int32_t received, int32_t total) {
    // An unknown total (no length announced) shows no progress.
    if (total <= 0) return kDownload.connected.caption;
    const double percent = pf::Ceil(static_cast<double>(received) / total * 100.0);
    return pf::Str(std::clamp(pf::toInt32(percent), 0, 100)) + kDownload.percentSign;
}

// ---- The update button
// ---------------------------------------------------------------------------

void Window7::showUpdateStep(const pf::Ref<pf::Picture>& icon, const pf::String& caption) {
    pf::Ref<QRV_UI_ToolbarButton> button = ToolbarButton_UpdateResults();
    // The caption's setter redraws, icon included.
    button->icon = icon;
    button->caption(caption);
}

void Window7::ToolbarButton_UpdateResults_open(QRV_UI_ToolbarButton& button) {
    button.icon = kDownload.rest.icon();
}

void Window7::ToolbarButton_UpdateResults_action(QRV_UI_ToolbarButton&) {
    resultsUpdateStart();
}

// ---- The download
// --------------------------------------------------------------------------------

void Window7::resultsUpdateStart() {
    class App& app = App();
    // Asked on every press, a cancel included: each draw of a mirror is recorded.
    const pf::String url = app.getUpdateUrl();
    pf::HTTPSocket& socket = *HTTPSocketUpdate();
    if (socket.IsConnected()) {
        // Closed silently: no event of this download reaches the window any more.
        socket.Close();
        resultsUpdateDone(false);
        return;
    }
    const ProxySetting proxy = proxySetting(app.pref_ProxyEnabled, app.pref_ProxyAddress);
    socket.ProxyAddress = proxy.address;
    socket.ProxyPort = proxy.port;
    showUpdateStep(kDownload.starting.icon(), captionOf(kDownload.starting));
    // Through a proxy, the password the secret store holds is needed first (at once when known).
    const uint32_t start = ++downloadStarts_;
    const std::weak_ptr<pf::Object> self = weak_from_this();
    app.whenProxyPasswordKnown([this, self, start, url] {
        const auto keep = self.lock();
        if (!keep || isClosed() || start != downloadStarts_) return;
        // After the disk work asked for before (the last download's removal among it); a
        // request still waiting for its connection is dropped before this one starts.
        pf::DiskWorker::whenIdle([this, self, start, url] {
            const auto keep = self.lock();
            if (!keep || isClosed() || start != downloadStarts_) return;
            HTTPSocketUpdate()->Get(url, App().getDownloadedResultsFile());
        });
    });
}

void Window7::resultsUpdateDone(bool success) {
    if (!success) return resultsStored(false, false);
    // The window answers while the results go onto the disk; they show once they are there.
    const uint32_t start = downloadStarts_;
    const std::weak_ptr<pf::Object> self = weak_from_this();
    App().storeDownloadedResults([this, self, start](bool stored) {
        const auto keep = self.lock();
        if (!keep || isClosed()) return;
        // A press since asked for another: the button tells of that one, the tables of these.
        if (start == downloadStarts_)
            resultsStored(true, stored);
        else if (stored)
            updateUILanguage();
    });
}

void Window7::resultsStored(bool received, bool stored) {
    class App& app = App();
    if (stored) {
        showUpdateStep(kDownload.done.icon(), captionOf(kDownload.done));
        updateUILanguage();
        return;
    }
    // The stored results stay as they were.
    showUpdateStep(kDownload.failed.icon(), captionOf(kDownload.failed));
    if (!received) app.deleteDownloadedResultsData();
    // A download refused for a reason the user can act on says it.
    if (received && app.downloadRefusal().kind != DownloadRefusal::Kind::None)
        pf::MsgBox(refusalText(app.downloadRefusal()));
}

// ---- Socket events
// -------------------------------------------------------------------------------

void Window7::HTTPSocketUpdate_Connected(pf::HTTPSocket&) {
    showUpdateStep(kDownload.connected.icon(), captionOf(kDownload.connected));
}

void Window7::HTTPSocketUpdate_ReceiveProgress(pf::HTTPSocket&, int32_t received, int32_t total,
                                               const pf::String&) {
    ToolbarButton_UpdateResults()->caption(progressCaption(received, total));
}

void Window7::HTTPSocketUpdate_Error(pf::HTTPSocket& socket, int32_t code) {
    resultsUpdateDone(false);
    // One that could not be written says why (a full disk): the user can make room.
    if (code == static_cast<int32_t>(pf::HttpError::FileError))
        pf::MsgBox(refusalText(App().unsavedDownloadRefusal(socket.FileErrorCode())));
}

void Window7::HTTPSocketUpdate_DownloadComplete(pf::HTTPSocket&, const pf::String&, int32_t status,
                                                const pf::HTTPSocket::Headers&,
                                                const pf::Ref<pf::FolderItem>&) {
    resultsUpdateDone(status == 200);
}

bool Window7::HTTPSocketUpdate_ProxyAuthenticationRequired(pf::HTTPSocket&, const pf::String&,
                                                           const pf::HTTPSocket::Headers&,
                                                           pf::String& user, pf::String& password) {
    // The socket asks at most once per request, and only for the proxy it was given.
    class App& app = App();
    user = app.pref_ProxyUsername;
    password = app.pref_ProxyPassword;
    return true;
}
