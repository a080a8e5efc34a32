/*
 * Checks the application's fixed endpoints and its two text helpers. The default table must give
 * every endpoint https, a host under one reserved domain and port 0, and the contact mail the same
 * domain. Mirrors can be swapped and put back. Percent encoding and the link filter are checked
 * against fixed cases.
 */
#include <gtest/gtest.h>

#include "app/AppConfig.h"

namespace {

TEST(AppConfig, DefaultsUseHttpsUnderTheReservedDomain) {
    const AppConfig::Table& t = AppConfig::defaults();
    for (const AppConfig::Endpoint& e :
         {t.mirrors[0], t.mirrors[1], t.mirrors[2], t.mirrors[3], t.makerSite, t.donationService,
          t.appStore, t.facebook, t.twitter, t.googlePlus}) {
        EXPECT_EQ(e.scheme, "https") << e.host.str();
        EXPECT_TRUE(e.host.view().ends_with(".stadixvantora.example")) << e.host.str();
        EXPECT_EQ(e.port, 0);
    }
    EXPECT_TRUE(t.contactMail.view().ends_with("@stadixvantora.example"));
}

TEST(AppConfig, MirrorsAreReplaceable) {
    // Index 2 is the third mirror, so the URL below carries port 4713.
    AppConfig::setMirrors({{{"http", "127.0.0.1", 4711},
                            {"http", "127.0.0.1", 4712},
                            {"http", "127.0.0.1", 4713},
                            {"http", "127.0.0.1", 4714}}});
    EXPECT_EQ(AppConfig::mirrorUrl(2),
              "http://127.0.0.1:4713/vantora/desktop/live/Results_01.plist");
    // The check above is an EXPECT, not an ASSERT, so this restore still runs when it fails and
    // later tests see the default mirrors.
    AppConfig::restoreDefaults();
    EXPECT_EQ(AppConfig::mirrorUrl(2),
              "https://mirror3.stadixvantora.example/vantora/desktop/live/Results_01.plist");
}

TEST(AppConfig, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
    // Reserved bytes become %XX in upper-case hex, and each UTF-8 byte of a non-ASCII letter is
    // encoded on its own, so "Ü" gives two escapes. Letters, digits and "-._~" pass through
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"https://host/vantora/", "https%3A%2F%2Fhost%2Fvantora%2F"},
        {"CZE-GRE 1:0", "CZE-GRE%201%3A0"},
        {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"Ünïcode", "%C3%9Cn%C3%AFcode"},
        {"safe-._~AZaz09", "safe-._~AZaz09"},
        {"", ""},
    };
    for (const auto& [plain, encoded] : cases)
        EXPECT_EQ(AppConfig::percentEncode(plain), encoded) << plain;
}

TEST(AppConfig, OnlyWebAndMailLinksOpen) {
    const std::pair<const char*, bool> cases[] = {
        {"https://www.stadixvantora.example/vantora/", true},
        {"HTTP://www.stadixvantora.example", true},
        {"mailto:contact@stadixvantora.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://host/file", false},
        {"https://", false},
        {"https://host/a b", false},
        {"https://host/\n", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases)
        EXPECT_EQ(AppConfig::isOpenableLink(url), allowed) << url;
}

}  // namespace
