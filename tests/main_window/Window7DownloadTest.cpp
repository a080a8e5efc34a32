// The results download on the window's side, step by step, on a scripted transport.
#include <QTest>

#include <memory>
#include <string>

#include "app/AppConfig.h"
#include "assets/PictureAccessors.h"
#include "main_window/Window7.h"
#include "platform/core/Random.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/GuiProbe.h"
#include "tests/support/net/FakeHttpTransport.h"
#include "ui/canvas/QRV_UI_ToolbarButton.h"

namespace {

using pf::testsupport::GuiProbe;

const std::string kFullResults = std::string(SV_WINDOW_FIXTURES_DIR) + "/FullResults.xml";

class Download : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        pf::HTTPSocket::setTransportFactory([this] {
            auto t = std::make_unique<svtest::FakeHttpTransport>();
            transport = t.get();
            return t;
        });
        // Counts the mirror draws: one per press.
        pf::Random::setSource([this] {
            ++draws;
            return 0.5;
        });
        start();
        window = Window7();
        if (!window->controlByName("ToolbarButton_UpdateResults")) {
            // Until the layout has the button: one bound as the layout binds it.
            auto b = pf::make<QRV_UI_ToolbarButton>();
            window->addControl(b, "ToolbarButton_UpdateResults");
            b->setBounds(4, 4, 67, 48);
            b->action.bind(
                [w = window.get(), b = b.get()] { w->ToolbarButton_UpdateResults_action(*b); });
            window->ToolbarButton_UpdateResults_open(*b);
        }
        button = pf::cast<QRV_UI_BaseButton>(window->controlByName("ToolbarButton_UpdateResults"));
        ASSERT_TRUE(transport);
        stored = svtest::readFile(file("results.xml"));
        // The steps are told apart by their pictures.
        ASSERT_TRUE(button_update() && icon_16_black_gear() && icon_16_black_globe() &&
                    icon_16_black_info());
    }
    void TearDown() override {
        AppTest::TearDown();
        pf::HTTPSocket::setTransportFactory({});
    }

    void press() {
        QWidget* w = GuiProbe::widget(*button);
        const QPoint at = w->rect().center();
        QTest::mouseMove(w, at);
        GuiProbe::processEvents();
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        GuiProbe::processEvents();
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        GuiProbe::processEvents();
    }
    // The button shows this icon and caption.
    void expectStep(const pf::Ref<pf::Picture>& icon, const std::string& caption) {
        EXPECT_TRUE(button->icon == icon) << "caption " << button->caption().str();
        EXPECT_EQ(button->caption().str(), caption);
    }
    void expectFailed() {
        expectStep(icon_16_black_info(), "Error!");
        EXPECT_EQ(svtest::readFile(file("results.xml")), stored);
        EXPECT_FALSE(apptest::exists(file("Results_01.plist")));
    }

    svtest::FakeHttpTransport* transport = nullptr;
    int draws = 0;
    pf::Ref<class Window7> window;
    pf::Ref<QRV_UI_BaseButton> button;
    std::string stored;
};

TEST_F(Download, EachStepOnTheButtonThenTheNewResults) {
    expectStep(button_update(), "");
    EXPECT_EQ(app->stringResultsOfMatch(0, 2, false), "");

    press();
    EXPECT_EQ(draws, 1);
    ASSERT_EQ(transport->started().size(), 1u);
    EXPECT_EQ(transport->started()[0].url,
              "https://mirror2.stadixvantora.example/vantora/desktop/live/Results_01.plist");
    EXPECT_EQ(transport->started()[0].proxyHost, "");
    expectStep(icon_16_black_gear(), "...");

    ASSERT_TRUE(transport->connect());
    expectStep(icon_16_black_globe(), "0%");

    const std::string body = svtest::readFile(kFullResults);
    const auto total = static_cast<int64_t>(body.size());
    ASSERT_TRUE(transport->data(body.substr(0, 1), total));
    // One byte of a long body already shows 1%.
    expectStep(icon_16_black_globe(), "1%");
    ASSERT_TRUE(transport->data(body.substr(1, total / 2 - 1), total));
    expectStep(icon_16_black_globe(), "50%");
    ASSERT_TRUE(transport->data(body.substr(total / 2, total - 1 - total / 2), total));
    expectStep(icon_16_black_globe(), "100%");
    ASSERT_TRUE(transport->data(body.substr(total - 1), total));
    expectStep(icon_16_black_globe(), "100%");

    ASSERT_TRUE(transport->finish(200));
    expectStep(button_update(), "");
    EXPECT_EQ(app->stringResultsOfMatch(0, 1, false), "0");
    EXPECT_EQ(app->stringResultsOfMatch(0, 2, false), "1");
    EXPECT_NE(svtest::readFile(file("results.xml")), stored);
    EXPECT_FALSE(apptest::exists(file("Results_01.plist")));
}

struct EndCase {
    const char* name;
    // The transport's end: an HTTP status, or an error when 0.
    int status;
    const char* body;
};

TEST_F(Download, EveryOtherEndFailsAndKeepsTheStoredResults) {
    const EndCase cases[] = {
        {"not found", 404, "<html>gone</html>"},
        {"not modified", 304, ""},
        {"partial", 206, "<?xml version=\"1.0\"?>"},
        {"redirect", 302, ""},
        {"web page", 200, "<html><body>Maintenance</body></html>"},
        {"connection lost", 0, "<?xml version=\"1.0\"?><plist"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        press();
        ASSERT_TRUE(transport->connect());
        const std::string body = c.body;
        if (!body.empty()) {
            ASSERT_TRUE(transport->data(body, 0));
        }
        // No length announced: no progress shown.
        expectStep(icon_16_black_globe(), "0%");
        if (c.status)
            ASSERT_TRUE(transport->finish(c.status));
        else
            ASSERT_TRUE(transport->fail(pf::HttpError::ConnectionLost));
        expectFailed();
    }
}

TEST_F(Download, APressWhileConnectedCancels) {
    press();
    ASSERT_TRUE(transport->connect());
    ASSERT_TRUE(transport->data("<?xml", 1000));
    expectStep(icon_16_black_globe(), "1%");
    ASSERT_TRUE(apptest::exists(file("Results_01.plist")));

    press();
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(transport->abortCount(), 1);
    EXPECT_EQ(transport->started().size(), 1u);
    expectFailed();
    // The dropped download reaches the window no more.
    EXPECT_FALSE(transport->data("<plist>", 1000));
    EXPECT_FALSE(transport->finish(200));
    expectFailed();
}

TEST_F(Download, APressBeforeTheConnectionStartsAnew) {
    press();
    press();
    EXPECT_EQ(draws, 2);
    // The first request is dropped before the second goes out: one request writes the file.
    EXPECT_EQ(transport->abortCount(), 1);
    ASSERT_EQ(transport->started().size(), 2u);
    expectStep(icon_16_black_gear(), "...");
    ASSERT_TRUE(transport->connect());
    ASSERT_TRUE(transport->data(svtest::readFile(kFullResults), 0));
    ASSERT_TRUE(transport->finish(200));
    expectStep(button_update(), "");
    EXPECT_EQ(app->stringResultsOfMatch(0, 2, false), "1");
}

struct ProxyCase {
    bool enabled;
    const char* address;
    const char* host;
    int32_t port;
};

TEST(DownloadProxy, TheProxyOfThePreferences) {
    const ProxyCase cases[] = {
        {false, "proxy.example:3128", "", 80},
        {true, "", "", 80},
        {true, "proxy.example:3128", "proxy.example", 3128},
        {true, "proxy.example", "proxy.example", 80},
        {true, "proxy.example:", "proxy.example", 0},
        {true, "proxy.example:abc", "proxy.example", 0},
        {true, "proxy.example:8080:1", "proxy.example", 8080},
        {true, "proxy.example:3128x", "proxy.example", 3128},
        {true, ":3128", "", 3128},
        {true, "proxy.example:99999999999", "proxy.example", 2147483647},
        {true, "proxy.example:-5", "proxy.example", -5},
    };
    for (const ProxyCase& c : cases) {
        SCOPED_TRACE(c.address);
        const Window7::ProxySetting p = Window7::proxySetting(c.enabled, c.address);
        EXPECT_EQ(p.address.str(), c.host);
        EXPECT_EQ(p.port, c.port);
    }
}

struct ProgressCase {
    int32_t received;
    int32_t total;
    const char* caption;
};

TEST(DownloadProgress, PercentRoundedUpWithinTheRange) {
    const ProgressCase cases[] = {
        {1, 1000, "1%"},
        {999, 1000, "100%"},
        {1000, 1000, "100%"},
        {500, 1000, "50%"},
        {501, 1000, "51%"},
        {0, 1000, "0%"},
        {0, 0, "0%"},
        {10, 0, "0%"},
        {10, -1, "0%"},
        {2000, 1000, "100%"},
        {2147483647, 2147483647, "100%"},
        {1, 2147483647, "1%"},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.received) + " of " + std::to_string(c.total));
        EXPECT_EQ(Window7::progressCaption(c.received, c.total).str(), c.caption);
    }
}

TEST_F(Download, ThroughTheProxyWithItsCredentialsOnce) {
    app->pref_ProxyEnabled = true;
    app->pref_ProxyAddress = "127.0.0.1:3128";
    app->pref_ProxyUsername = "fan";
    app->pref_ProxyPassword = "s3cret";
    press();
    ASSERT_EQ(transport->started().size(), 1u);
    EXPECT_EQ(transport->started()[0].proxyHost, "127.0.0.1");
    EXPECT_EQ(transport->started()[0].proxyPort, 3128);
    ASSERT_TRUE(transport->connect());
    // Another proxy gets nothing.
    std::string user, password;
    EXPECT_FALSE(transport->proxyAuthentication("127.0.0.2", 3128, "r", &user, &password));
    EXPECT_EQ(user, "");
    EXPECT_TRUE(transport->proxyAuthentication("127.0.0.1", 3128, "r", &user, &password));
    EXPECT_EQ(user, "fan");
    EXPECT_EQ(password, "s3cret");
    // Once per request.
    user.clear();
    EXPECT_FALSE(transport->proxyAuthentication("127.0.0.1", 3128, "r", &user, &password));
    EXPECT_EQ(user, "");
    ASSERT_TRUE(transport->connect());
    expectStep(icon_16_black_globe(), "0%");
    ASSERT_TRUE(transport->finish(407));
    expectFailed();
}

TEST_F(Download, AProxyPortOutsideItsRangeFails) {
    app->pref_ProxyEnabled = true;
    for (const char* address : {"127.0.0.1:", "127.0.0.1:0", "127.0.0.1:65536", "127.0.0.1:x"}) {
        SCOPED_TRACE(address);
        app->pref_ProxyAddress = address;
        press();
        ASSERT_TRUE(apptest::waitUntil([&] { return button->caption() == "Error!"; }));
        expectFailed();
    }
    EXPECT_TRUE(transport->started().empty());
}

TEST_F(Download, ClosingTheWindowDropsTheDownload) {
    press();
    ASSERT_TRUE(transport->connect());
    ASSERT_TRUE(transport->data("<?xml", 1000));
    window->Close();
    EXPECT_EQ(transport->abortCount(), 1);
    EXPECT_FALSE(transport->finish(200));
    EXPECT_EQ(svtest::readFile(file("results.xml")), stored);
    EXPECT_FALSE(apptest::exists(file("Results_01.plist")));
}

}  // namespace
