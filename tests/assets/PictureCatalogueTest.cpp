/*
 * Checks the picture catalogue kPictureCatalogue, whose entries pair an accessor name with a file
 * name. The tests cover counts and uniqueness, how each accessor follows from its file name, which
 * extensions appear and how many symbols of each family there are. The helpers split a file name
 * at its last dot or find an accessor's file by a linear scan. The parameterised suite uses that
 * lookup to pin a sample of exact spellings. Every test only reads the catalogue, so the order
 * they run in does not matter.
 */
#include "assets/PictureCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace {

using assets::kPictureCatalogue;

// Keeps the dot, so "CRO_S.gif" gives ".gif", the form the extension checks compare against.
std::string extensionOf(const std::string& file) {
    return file.substr(file.rfind('.'));
}

// Everything before the last dot, so "icon_16_arrow-first.png" gives "icon_16_arrow-first"; with
// no dot, rfind returns npos and substr(0, npos) returns the whole string.
std::string stemOf(const std::string& file) {
    return file.substr(0, file.rfind('.'));
}

// Compares the exact accessor text against each entry in turn; nullptr means no entry has that
// accessor.
const char* fileOf(const std::string& accessor) {
    for (const auto& e : kPictureCatalogue)
        if (accessor == e.accessor) return e.fileName;
    return nullptr;
}

// The sets drop duplicates, so sizes of 203 for the catalogue and both sets together mean that no
// accessor and no file name repeats.
TEST(PictureCatalogue, Holds203DistinctAccessorsAndFiles) {
    std::set<std::string> accessors, files;
    for (const auto& e : kPictureCatalogue) {
        accessors.insert(e.accessor);
        files.insert(e.fileName);
    }
    EXPECT_EQ(kPictureCatalogue.size(), 203u);
    EXPECT_EQ(accessors.size(), 203u);
    EXPECT_EQ(files.size(), 203u);
}

TEST(PictureCatalogue, AccessorIsFileNameWithoutExtensionAndHyphens) {
    for (const auto& e : kPictureCatalogue) {
        std::string stem = stemOf(e.fileName);
        // Hyphens are removed after the extension is cut: "icon_16_arrow-first.png" becomes
        // "icon_16_arrowfirst", the accessor the spelling suite expects.
        stem.erase(std::remove(stem.begin(), stem.end(), '-'), stem.end());
        EXPECT_EQ(stem, e.accessor) << e.fileName;
        const std::string name = e.accessor;
        // The lambda takes unsigned char so that std::isalnum stays defined for any byte value.
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '_';
        })) << name;
    }
}

TEST(PictureCatalogue, OnlyTheFourNavigationArrowsHaveAHyphen) {
    std::set<std::string> hyphenated;
    for (const auto& e : kPictureCatalogue)
        if (std::string(e.fileName).find('-') != std::string::npos) hyphenated.insert(e.fileName);
    // Comparing whole sets fails on an extra hyphenated name as well as on a missing arrow.
    EXPECT_EQ(hyphenated,
              (std::set<std::string>{"icon_16_arrow-first.png", "icon_16_arrow-prev.png",
                                     "icon_16_arrow-next.png", "icon_16_arrow-last.png"}));
}

TEST(PictureCatalogue, FlagsAreGifTheBackdropJpegTheRestPng) {
    const std::set<std::string> codes = {"CRO", "CZE", "DEN", "ENG", "ESP", "FRA", "GER", "GRE",
                                         "IRL", "ITA", "NED", "POL", "POR", "RUS", "SWE", "UKR"};
    int gif = 0, jpg = 0, png = 0;
    for (const auto& e : kPictureCatalogue) {
        const std::string ext = extensionOf(e.fileName);
        const std::string name = e.accessor;
        if (ext == ".gif") {
            ++gif;
            // A GIF accessor must be exactly five characters: a code from the set followed by
            // "_S", "_M" or "_L"; 16 codes in three sizes give the 48 GIFs counted below.
            ASSERT_EQ(name.size(), 5u) << name;
            EXPECT_TRUE(codes.count(name.substr(0, 3))) << name;
            EXPECT_TRUE(name.substr(3) == "_S" || name.substr(3) == "_M" || name.substr(3) == "_L")
                << name;
        } else if (ext == ".jpg") {
            ++jpg;
            EXPECT_EQ(name, "Default_desktop_off");
        } else {
            ++png;
            // Anything that is neither .gif nor .jpg is counted here and must be .png, so the
            // three counts add up to the 203 entries.
            EXPECT_EQ(ext, ".png") << name;
        }
    }
    EXPECT_EQ(gif, 48);
    EXPECT_EQ(jpg, 1);
    EXPECT_EQ(png, 154);
}

TEST(PictureCatalogue, SymbolFamiliesComeInSmallAndMedium) {
    int events = 0, roles = 0, stats = 0;
    for (const auto& e : kPictureCatalogue) {
        const std::string name = e.accessor;
        // sm is true only for names ending in "_S" or "_M"; adding the bool counts those, so a
        // family name with any other ending is not counted.
        const bool sm = name.size() > 2 && (name.substr(name.size() - 2) == "_S" ||
                                            name.substr(name.size() - 2) == "_M");
        // rfind(prefix, 0) == 0 is a starts-with test.
        if (name.rfind("kEvent", 0) == 0) events += sm;
        if (name.rfind("kRole", 0) == 0) roles += sm;
        if (name.rfind("kStat", 0) == 0) stats += sm;
    }
    EXPECT_EQ(events, 44);
    EXPECT_EQ(roles, 8);
    EXPECT_EQ(stats, 30);
}

struct NamedFile {
    const char* accessor;
    const char* fileName;
};

// Each NamedFile value runs KeepsItsExactSpelling once, looking up the accessor through fileOf.
class CatalogueEntry : public testing::TestWithParam<NamedFile> {};

TEST_P(CatalogueEntry, KeepsItsExactSpelling) {
    const char* file = fileOf(GetParam().accessor);
    // Stops the test before EXPECT_STREQ would compare against a null pointer.
    ASSERT_NE(file, nullptr) << GetParam().accessor;
    EXPECT_STREQ(file, GetParam().fileName);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, CatalogueEntry,
    testing::Values(
        NamedFile{"icon_16_arrowfirst", "icon_16_arrow-first.png"}, NamedFile{"CRO_S", "CRO_S.gif"},
        NamedFile{"unknown_flag_S", "unknown_flag_S.png"},
        NamedFile{"Default_desktop_off", "Default_desktop_off.jpg"},
        NamedFile{"Button_bg_embossed_white", "Button_bg_embossed_white.png"},
        NamedFile{"Toolbar_bg_leopardFull", "Toolbar_bg_leopardFull.png"},
        NamedFile{"MenuIndicator_DoubleArrow", "MenuIndicator_DoubleArrow.png"},
        NamedFile{"kStatCornersKiks_S", "kStatCornersKiks_S.png"},
        NamedFile{"kStatFreeKiks_M", "kStatFreeKiks_M.png"},
        NamedFile{"kEventGPPS_M", "kEventGPPS_M.png"}, NamedFile{"kRoleGK_S", "kRoleGK_S.png"},
        NamedFile{"button_secondstage_on", "button_secondstage_on.png"},
        NamedFile{"audio_effects_icons_airhorn_on", "audio_effects_icons_airhorn_on.png"}));

}  // namespace
