/*
 * Builds the fixed table of endpoints and identifiers, keeps a second, changeable copy for tests
 * to repoint, and derives mirror addresses and percent-encoded text from the copy in use.
 * defaults() returns its own table, which never changes; current() returns the copy that
 * setMirrors() alters and restoreDefaults() rebuilds.
 */
#include "app/AppConfig.h"

#include <algorithm>

#include "platform/core/Number.h"
#include "platform/gui/System.h"

namespace {

AppConfig::Table makeDefaults() {
    AppConfig::Table t;
    t.mirrors = {{
        {"https", "mirror1.stadixvantora.example", 0},
        {"https", "mirror2.stadixvantora.example", 0},
        {"https", "mirror3.stadixvantora.example", 0},
        {"https", "mirror4.stadixvantora.example", 0},
    }};
    t.makerSite = {"https", "www.stadixvantora.example", 0};
    t.donationService = {"https", "donate.stadixvantora.example", 0};
    t.appStore = {"https", "store.stadixvantora.example", 0};
    t.facebook = {"https", "facebook.stadixvantora.example", 0};
    t.twitter = {"https", "twitter.stadixvantora.example", 0};
    t.googlePlus = {"https", "plus.stadixvantora.example", 0};
    t.contactMail = "contact@stadixvantora.example";
    t.donationButtonId = "SVDONATE2012";
    t.storeAppId = "000000000";
    return t;
}

// Built on its first call; every change goes through this copy, so defaults() never sees it.
AppConfig::Table& currentTable() {
    static AppConfig::Table t = makeDefaults();
    return t;
}

}  // namespace

pf::String AppConfig::Endpoint::origin() const {
    pf::String s = scheme + "://" + host;
    if (port > 0) s += ":" + pf::Str(port);
    return s;
}

const AppConfig::Table& AppConfig::defaults() {
    static const Table t = makeDefaults();
    return t;
}

const AppConfig::Table& AppConfig::current() {
    return currentTable();
}

void AppConfig::setMirrors(const std::array<Endpoint, 4>& mirrors) {
    currentTable().mirrors = mirrors;
}

void AppConfig::restoreDefaults() {
    // Rebuilds the whole table, not only the mirrors.
    currentTable() = makeDefaults();
}

pf::String AppConfig::mirrorUrl(int mirror) {
    const auto& mirrors = current().mirrors;
    // An index out of range is clamped rather than refused: -1 gives mirror 0, and 7 gives mirror
    // 3.
    const auto i = static_cast<std::size_t>(std::clamp(mirror, 0, int(mirrors.size()) - 1));
    return mirrors[i].origin() + kResultsPath;
}

pf::String AppConfig::percentEncode(const pf::String& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text.str()) {
        // The unsigned cast keeps c >> 4 within 0..15 for bytes above 127.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High nibble first: a space (0x20) becomes "%20", and byte 0xC3 becomes "%C3".
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return pf::String(std::move(out));
}

bool AppConfig::isOpenableLink(const pf::String& url) {
    return pf::System::isOpenableURL(url);
}
