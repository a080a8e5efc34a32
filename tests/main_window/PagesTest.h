#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "main_window/Window7.h"
#include "platform/core/Date.h"
#include "platform/io/KnownFolder.h"
#include "tests/app/AppTestSupport.h"
#include "ui/views/QRV_UI_ScrollViewTable.h"

// The main window, recording the matches it was asked to show.
class PagesWindow : public Window7 {
public:
    void showDetailOfMatch(int32_t matchIndex) override { shown.push_back(matchIndex); }
    std::vector<int32_t> shown;
};

// The application started at a fixed machine zone, with the default or the full-tournament
// results, and a main window opened on it.
class PagesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
        std::filesystem::create_directories(dataDir());
    }
    void TearDown() override {
        if (window) window->Close();
        pf::Date::setZone({});
        pf::KnownFolder::setResourcesPath("");
        AppTest::TearDown();
    }
    void open(double zone, bool fullResults, bool convert = true) {
        pf::Date::setZone([zone](int64_t) { return zone; });
        if (fullResults)
            apptest::writeFile(
                file("results.xml"),
                apptest::readFile(std::string(SV_WINDOW_FIXTURES_DIR) + "/FullResults.xml"));
        app = std::make_unique<class App>();
        app->Event_Open();
        app->pref_ConvertMatchDateToLocalTimezone = convert;
        window = pf::Window::create<PagesWindow>();
    }
    // The table's items in order.
    static std::vector<pf::Ref<QRV_UI_View>> items(QRV_UI_ScrollViewTable& table) {
        std::vector<pf::Ref<QRV_UI_View>> out;
        for (int32_t p = 0; p < table.getCellItemCount(); ++p)
            if (auto item = table.getCellItem(p)) out.push_back(item);
        return out;
    }
    pf::Ref<PagesWindow> window;
};
