#pragma once

#include <array>
#include <cstdint>

#include "platform/core/String.h"

// The addresses the program reaches and where it keeps its secret: configuration, in one table.
// Every host lies under the reserved domain stadixvantora.example until real hosts exist; the
// scheme is https (the transport verifies certificates). Tests point the mirrors elsewhere
// (loopback http servers).
class AppConfig {
public:
    // scheme://host[:port]; port 0 is the scheme's own.
    struct Endpoint {
        pf::String scheme;
        pf::String host;
        int port = 0;

        pf::String origin() const;
    };

    struct Table {
        // The results mirrors, in their fixed order (the first is drawn two times in five).
        std::array<Endpoint, 4> mirrors;
        // The maker's site: home page, product pages, the translation page.
        Endpoint makerSite;
        Endpoint donationService;
        Endpoint appStore;
        Endpoint facebook;
        Endpoint twitter;
        Endpoint googlePlus;
        pf::String contactMail;
        pf::String donationButtonId;
        pf::String storeAppId;
    };

    // Where the results file lies on every mirror.
    static constexpr const char* kResultsPath = "/vantora/desktop/live/Results_01.plist";
    // The secret store's service and the key of the proxy password in it.
    static constexpr const char* kSecretService = "StadixVantora";
    static constexpr const char* kProxyPasswordKey = "ProxyPassword";
    // How long a download through a proxy waits for the store's answer before it goes without.
    static constexpr int kSecretStoreWaitMs = 5000;
    // A downloaded results file larger than this is refused.
    static constexpr int64_t kMaxDownloadBytes = 4 * 1024 * 1024;
    // Files of the data folder larger than these are not read (treated as no property list). The
    // stored results are the rewriting of a download, which adds at most one line end for every
    // two bytes ("><").
    static constexpr int64_t kMaxResultsBytes = kMaxDownloadBytes + kMaxDownloadBytes / 2;
    static constexpr int64_t kMaxPreferencesBytes = 1024 * 1024;
    // The preferences are written this long after the last change asked for it: the write, synced
    // to the disk, comes after the frames that show the change, and a burst gives one write.
    static constexpr int kPreferencesSaveQuietMs = 500;

    static const Table& defaults();
    static const Table& current();
    // Test hooks: other mirrors until restoreDefaults().
    static void setMirrors(const std::array<Endpoint, 4>& mirrors);
    static void restoreDefaults();

    // The results file's full address on mirror 0..3.
    static pf::String mirrorUrl(int mirror);

    // Every byte outside the unreserved characters (letters, digits, "-", ".", "_", "~") as "%XX".
    static pf::String percentEncode(const pf::String& text);
    // Whether the program may hand the address to the desktop: http, https and mailto only, with
    // no blank or control character.
    static bool isOpenableLink(const pf::String& url);
};
