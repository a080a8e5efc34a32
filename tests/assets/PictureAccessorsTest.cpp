#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assets/PictureAccessors.h"
#include "assets/PictureLoader.h"
#include "platform/gui/Graphics.h"
#include "platform/io/KnownFolder.h"
#include "tests/assets/AssetFiles.h"
#include "tests/support/TestEnvironment.h"

namespace {

using svtest::AssetFiles;

pf::Color colourOf(const pf::Ref<pf::Picture>& p) {
    return p->Graphics()->Pixel(0, 0);
}

// Each test uses accessors of its own: the caches live as long as the process.
class Accessors : public testing::Test {
protected:
    void SetUp() override {
        dir_ = svtest::makeTempDir("resources");
        pf::KnownFolder::setResourcesPath(dir_);
    }
    void TearDown() override { pf::KnownFolder::setResourcesPath(""); }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }

    std::string dir_;
};

TEST_F(Accessors, EachLoadsTheFileOfItsName) {
    struct Case {
        pf::Ref<pf::Picture> (*accessor)();
        const char* fileName;
        QRgb colour;
    };
    const Case cases[] = {
        {&icon_16_arrowfirst, "icon_16_arrow-first.png", qRgb(1, 2, 3)},
        {&icon_16_arrowprev, "icon_16_arrow-prev.png", qRgb(4, 5, 6)},
        {&icon_16_arrownext, "icon_16_arrow-next.png", qRgb(7, 8, 9)},
        {&icon_16_arrowlast, "icon_16_arrow-last.png", qRgb(10, 11, 12)},
        {&CRO_S, "CRO_S.gif", qRgb(200, 0, 0)},
        {&unknown_flag_S, "unknown_flag_S.png", qRgb(0, 200, 0)},
        {&Button_bg_embossed_white, "Button_bg_embossed_white.png", qRgb(13, 14, 15)},
        {&kStatCornersKiks_S, "kStatCornersKiks_S.png", qRgb(16, 17, 18)},
    };
    for (const Case& c : cases)
        AssetFiles::write(file(c.fileName), c.colour);
    for (const Case& c : cases) {
        auto p = c.accessor();
        ASSERT_TRUE(p) << c.fileName;
        EXPECT_EQ(colourOf(p), pf::Color(c.colour & 0xFFFFFF)) << c.fileName;
    }
}

TEST_F(Accessors, TheBackdropIsAJpeg) {
    AssetFiles::writeJpg(file("Default_desktop_off.jpg"), qRgb(30, 60, 200));
    auto p = Default_desktop_off();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width(), 3);
    EXPECT_EQ(p->Height(), 2);
    EXPECT_NEAR(colourOf(p).Blue(), 200, 8);
}

TEST_F(Accessors, LaterCallsReturnTheSamePictureObject) {
    AssetFiles::writePng(file("soccer_ball.png"), qRgb(1, 1, 1));
    auto first = soccer_ball();
    ASSERT_TRUE(first);
    EXPECT_EQ(soccer_ball(), first);
    EXPECT_EQ(soccer_ball(), first);
}

TEST_F(Accessors, MissingThenFoundThenKeptAndNeverDecodedAgain) {
    EXPECT_TRUE(kEventGS_M().isNil());
    EXPECT_TRUE(kEventGS_M().isNil());
    AssetFiles::writePng(file("kEventGS_M.png"), qRgb(50, 60, 70));
    auto p = kEventGS_M();
    ASSERT_TRUE(p);
    EXPECT_EQ(colourOf(p), pf::RGB(50, 60, 70));
    // A new file is never read: the loaded picture stays, even when the file goes.
    AssetFiles::writePng(file("kEventGS_M.png"), qRgb(90, 90, 90));
    EXPECT_EQ(kEventGS_M(), p);
    EXPECT_EQ(colourOf(kEventGS_M()), pf::RGB(50, 60, 70));
    AssetFiles::remove(file("kEventGS_M.png"));
    EXPECT_EQ(kEventGS_M(), p);
}

TEST_F(Accessors, AnUnreadableFileGivesNilAndIsOpenedAgain) {
    AssetFiles::writeJunk(file("kRoleGK_S.png"));
    EXPECT_TRUE(kRoleGK_S().isNil());
    EXPECT_TRUE(kRoleGK_S().isNil());
    AssetFiles::writePng(file("kRoleGK_S.png"), qRgb(3, 3, 3));
    ASSERT_TRUE(kRoleGK_S());
    EXPECT_EQ(colourOf(kRoleGK_S()), pf::RGB(3, 3, 3));
}

TEST_F(Accessors, NoResourcesFolderGivesNilAndCachesNothing) {
    pf::KnownFolder::setResourcesPath("");
    if (pf::KnownFolder::Resources()) GTEST_SKIP() << "a resources folder is installed";
    EXPECT_TRUE(share_fb().isNil());
    pf::KnownFolder::setResourcesPath(dir_ + "/absent");
    EXPECT_TRUE(share_fb().isNil());
    pf::KnownFolder::setResourcesPath(dir_);
    AssetFiles::writePng(file("share_fb.png"), qRgb(5, 5, 5));
    EXPECT_TRUE(share_fb());
}

TEST_F(Accessors, OneSizeLoadsNoOther) {
    for (const char* name : {"GER_S.gif", "GER_M.gif", "GER_L.gif"}) {
        AssetFiles::writeGif(file(name), qRgb(0, 0, 9));
    }
    ASSERT_TRUE(GER_S());
    AssetFiles::remove(file("GER_M.gif"));
    AssetFiles::remove(file("GER_L.gif"));
    EXPECT_TRUE(GER_M().isNil());
    EXPECT_TRUE(GER_L().isNil());
}

}  // namespace

namespace {

TEST_F(Accessors, APrefetchedPictureIsTheOneTheAccessorKeeps) {
    AssetFiles::writePng(file("groupinfo_effect_2.png"), qRgb(40, 50, 60));
    prefetchPicture("groupinfo_effect_2");
    // A second start while the first read runs changes nothing.
    prefetchPicture("groupinfo_effect_2");
    auto first = groupinfo_effect_2();
    ASSERT_TRUE(first);
    EXPECT_EQ(colourOf(first), pf::Color(0x28323C));
    EXPECT_EQ(groupinfo_effect_2(), first);
    // Once kept, a prefetch neither reads again nor replaces it.
    prefetchPicture("groupinfo_effect_2");
    EXPECT_EQ(groupinfo_effect_2(), first);
}

// Waiting for the reads ends them all and keeps what they read: the file may go meanwhile.
TEST_F(Accessors, WaitingForTheReadsKeepsWhatTheyRead) {
    AssetFiles::writePng(file("groupinfo_effect_1.png"), qRgb(1, 2, 3));
    prefetchPicture("groupinfo_effect_1");
    assets::PictureLoader::waitForReads();
    std::filesystem::remove(file("groupinfo_effect_1.png"));
    auto read = groupinfo_effect_1();
    ASSERT_TRUE(read);
    EXPECT_EQ(colourOf(read), pf::Color(0x010203));
    // Nothing pending: a second wait returns at once.
    assets::PictureLoader::waitForReads();
}

TEST_F(Accessors, APrefetchOfAMissingFileLeavesTheAccessorTryingAgain) {
    prefetchPicture("kRoleGK_M");
    EXPECT_TRUE(kRoleGK_M().isNil());
    AssetFiles::writePng(file("kRoleGK_M.png"), qRgb(7, 7, 7));
    auto found = kRoleGK_M();
    ASSERT_TRUE(found);
    EXPECT_EQ(colourOf(found), pf::Color(0x070707));
}

TEST_F(Accessors, APrefetchOfAnUnknownNameDoesNothing) {
    prefetchPicture("no_such_picture");
    prefetchPicture("");
    SUCCEED();
}

}  // namespace

namespace {

// Read ahead in order, each picture is the one its accessor keeps, whether the thread or the
// accessor read it; names that are unknown or have no file are passed over.
TEST_F(Accessors, PicturesReadAheadAreTheOnesTheAccessorsKeep) {
    AssetFiles::writePng(file("share_tw.png"), qRgb(10, 20, 30));
    AssetFiles::writePng(file("share_gp.png"), qRgb(40, 50, 60));
    AssetFiles::writeGif(file("POL_S.gif"), qRgb(200, 0, 0));
    readPicturesAhead({"share_tw", "no_such_picture", "ios_version", "share_gp", "POL_S"});
    // Asked for at once: the last one may not have been reached yet.
    auto last = POL_S();
    auto first = share_tw();
    ASSERT_TRUE(first);
    ASSERT_TRUE(last);
    EXPECT_EQ(colourOf(first), pf::Color(0x0A141E));
    EXPECT_EQ(colourOf(last), pf::Color(0xC80000));
    EXPECT_EQ(share_tw(), first);
    assets::PictureLoader::waitForReads();
    ASSERT_TRUE(share_gp());
    EXPECT_EQ(colourOf(share_gp()), pf::Color(0x28323C));
    // Its file was missing: read when it is there.
    EXPECT_TRUE(ios_version().isNil());
    AssetFiles::writePng(file("ios_version.png"), qRgb(1, 1, 1));
    ASSERT_TRUE(ios_version());
    EXPECT_EQ(colourOf(ios_version()), pf::Color(0x010101));
    // Once kept, a read ahead neither reads again nor replaces it.
    AssetFiles::writePng(file("share_tw.png"), qRgb(90, 90, 90));
    readPicturesAhead({"share_tw"});
    EXPECT_EQ(share_tw(), first);
}

// A picture read ahead from a resources folder that is no longer the one is read again.
TEST_F(Accessors, APictureReadAheadFromAnotherFolderIsReadAgain) {
    AssetFiles::writePng(file("donate_cards.png"), qRgb(1, 2, 3));
    readPicturesAhead({"donate_cards"});
    assets::PictureLoader::waitForReads();
    const std::string other = svtest::makeTempDir("other-resources");
    AssetFiles::writePng(other + "/donate_cards.png", qRgb(4, 5, 6));
    pf::KnownFolder::setResourcesPath(other);
    auto read = donate_cards();
    ASSERT_TRUE(read);
    EXPECT_EQ(colourOf(read), pf::Color(0x040506));
}

}  // namespace
