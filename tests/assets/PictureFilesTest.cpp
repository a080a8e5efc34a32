// The pictures that the build draws into the resources folder: every catalogue file is there, is a
// picture of its format, and fits the controls and cells that cut and place it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "assets/PictureCatalogue.h"

namespace {

QString pathOf(const char* fileName) {
    return QStringLiteral(SV_RESOURCES_DIR "/") + QString::fromLatin1(fileName);
}

const char* fileOf(const std::string& accessor) {
    for (const auto& e : assets::kPictureCatalogue)
        if (accessor == e.accessor) return e.fileName;
    return nullptr;
}

QImage load(const std::string& accessor) {
    const char* file = fileOf(accessor);
    if (!file) return {};
    return QImage(pathOf(file)).convertToFormat(QImage::Format_ARGB32);
}

QByteArray head(const QString& path, int n) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(n);
}

// Every user of an installation reads the pictures: mode 0644, whatever the builder's umask.
TEST(PictureFiles, EveryPictureIsReadableByAll) {
    for (const auto& e : assets::kPictureCatalogue) {
        const QString path = pathOf(e.fileName);
        SCOPED_TRACE(path.toStdString());
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0644u);
    }
}

TEST(PictureFiles, EveryCatalogueFileDecodesInItsFormat) {
    for (const auto& e : assets::kPictureCatalogue) {
        const QString path = pathOf(e.fileName);
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(QFile::exists(path));
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        const QByteArray format = reader.format();
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_GT(image.width(), 0);
        if (path.endsWith(QLatin1String(".gif"))) {
            EXPECT_EQ(format, "gif");
            EXPECT_EQ(head(path, 4), "GIF8");
        } else if (path.endsWith(QLatin1String(".jpg"))) {
            EXPECT_EQ(format, "jpeg");
            EXPECT_EQ(head(path, 2), QByteArray("\xff\xd8", 2));
        } else {
            EXPECT_EQ(format, "png");
            EXPECT_TRUE(image.hasAlphaChannel());
        }
    }
}

// How a control cuts a skin: the number of frames stacked from the top, the columns left and
// right of the stretched centre (side caps and menu caps), the rows above and below it, and the
// frame height the control needs exactly (0 when free).
struct SkinCut {
    const char* accessor;
    int frames;
    int left;
    int right;
    int top;
    int bottom;
    int frameHeight;
    bool stretchedAcross;  // the control stretches the centre sideways
};

// Button styles: caps, menu caps; toolbar button looks; toolbar styles; the separator; the search
// field's rows and slices; the menu indicators' six rows; the window's own bars (the calendar
// filter bar puts a left cap of 30 on the dark command bar; the bottom bar caps 2 and 2; the
// options group box caps of 8).
const SkinCut kSkinCuts[] = {
    {"Button_bg_RoundTextured", 8, 7, 7 + 22 + 22, 7, 7, 0, true},
    {"Button_bg_Plastic", 8, 10, 10 + 20 + 20, 5, 5, 0, true},
    {"Button_bg_Label", 8, 11, 11 + 20 + 20, 8, 8, 0, true},
    {"Button_bg_Switch", 8, 17, 17, 9, 9, 0, true},
    {"Button_bg_PlasticSquared", 8, 3, 3 + 16 + 16, 2, 2, 0, true},
    {"Button_bg_ActionBarPlastic", 8, 3, 3 + 16 + 16, 2, 2, 0, true},
    {"ButtonPopupMenu_bg_Plastic", 8, 10, 20 + 20 + 20, 5, 5, 0, true},
    {"Button_bg_embossed_white", 8, 4, 4, 4, 4, 0, true},
    {"ToolbarButton_bg_Leopard", 8, 5, 5 + 16 + 16, 6, 6, 0, true},
    {"ToolbarButton_bg_Gnome", 8, 4, 4 + 20 + 20, 6, 6, 0, true},
    {"Toolbar_bg_leopard", 2, 0, 0, 0, 1, 0, true},
    {"Toolbar_bg_tiger", 2, 0, 0, 0, 1, 0, true},
    {"bg_leopard_commandbar_dark", 2, 30, 0, 6, 1, 0, true},
    {"bg_leopard_commandbar_light", 2, 3, 0, 8, 1, 0, true},
    {"Toolbar_bg_ActionBarLeopard", 2, 1, 1, 1, 1, 0, true},
    {"Toolbar_bg_TopActionBarLeopard", 2, 1, 1, 1, 1, 0, true},
    {"Toolbar_bg_BottomActionBarLeopard", 2, 1, 1, 1, 1, 0, true},
    {"Toolbar_bg_leopardFull", 2, 0, 0, 1, 1, 0, true},
    {"bg_leopard_bottomwindowbar", 2, 0, 0, 2, 2, 0, true},
    {"bg_groupbox_darker_25", 2, 8, 8, 8, 8, 0, true},
    {"ToolbarSeparator_bg_Leopard", 2, 0, 0, 0, 0, 0, false},
    {"SearchField_bg", 2, 2 * 24, 2 * 20, 0, 0, 22, true},
    {"MenuIndicator_downArrow", 6, 0, 0, 0, 0, 0, false},
    {"MenuIndicator_upArrow", 6, 0, 0, 0, 0, 0, false},
    {"MenuIndicator_leftArrow", 6, 0, 0, 0, 0, 0, false},
    {"MenuIndicator_rightArrow", 6, 0, 0, 0, 0, 0, false},
    {"MenuIndicator_DoubleArrow", 6, 0, 0, 0, 0, 0, false},
};

void PrintTo(const SkinCut& cut, std::ostream* os) {
    *os << cut.accessor;
}

class Skin : public testing::TestWithParam<SkinCut> {};

TEST_P(Skin, CutsIntoWholeFramesAndItsCaps) {
    const SkinCut& cut = GetParam();
    const QImage image = load(cut.accessor);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.height() % cut.frames, 0) << image.height();
    const int frameHeight = image.height() / cut.frames;
    EXPECT_GE(image.width(), cut.left + cut.right + 1);
    EXPECT_GE(frameHeight, cut.top + cut.bottom + 1);
    if (cut.frameHeight > 0) {
        EXPECT_EQ(frameHeight, cut.frameHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, Skin, testing::ValuesIn(kSkinCuts),
                         [](const auto& info) { return std::string(info.param.accessor); });

// Skins whose centre is stretched sideways: every column of the centre must be alike, or the
// stretch would smear whatever differs.
class StretchedSkin : public testing::TestWithParam<SkinCut> {};

TEST_P(StretchedSkin, CentreColumnsStretchWithoutSeams) {
    const SkinCut& cut = GetParam();
    const QImage image = load(cut.accessor);
    ASSERT_FALSE(image.isNull());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb reference = image.pixel(cut.left, y);
        for (int x = cut.left + 1; x < image.width() - cut.right; ++x)
            ASSERT_EQ(image.pixel(x, y), reference) << "column " << x << ", row " << y;
    }
}

std::vector<SkinCut> stretchedSkins() {
    std::vector<SkinCut> out;
    for (const SkinCut& cut : kSkinCuts)
        if (cut.stretchedAcross) out.push_back(cut);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Parts, StretchedSkin, testing::ValuesIn(stretchedSkins()),
                         [](const auto& info) { return std::string(info.param.accessor); });

QImage frameOf(const QImage& strip, int frames, int k) {
    const int h = strip.height() / frames;
    return strip.copy(0, (k - 1) * h, strip.width(), h);
}

TEST(PictureFiles, ButtonFramesShowDistinctStates) {
    for (const SkinCut& cut : kSkinCuts) {
        if (cut.frames != 8) continue;
        SCOPED_TRACE(cut.accessor);
        const QImage strip = load(cut.accessor);
        for (int k = 1; k <= 4; ++k)
            EXPECT_NE(frameOf(strip, 8, k), frameOf(strip, 8, k + 4))
                << "value off/on, frame " << k;
        EXPECT_NE(frameOf(strip, 8, 1), frameOf(strip, 8, 4)) << "normal/pressed, value off";
        EXPECT_NE(frameOf(strip, 8, 5), frameOf(strip, 8, 8)) << "normal/pressed, value on";
    }
}

TEST(PictureFiles, BarsHaveDistinctActiveAndInactiveFrames) {
    for (const SkinCut& cut : kSkinCuts) {
        if (cut.frames != 2) continue;
        SCOPED_TRACE(cut.accessor);
        const QImage strip = load(cut.accessor);
        EXPECT_NE(frameOf(strip, 2, 1), frameOf(strip, 2, 2));
    }
}

TEST(PictureFiles, SwitchKnobMovesFromTheLeftCapToTheRightCap) {
    const QImage strip = load("Button_bg_Switch");
    ASSERT_FALSE(strip.isNull());
    const QImage off = frameOf(strip, 8, 1), on = frameOf(strip, 8, 5);
    const int mid = off.height() / 2;
    // The knob is the lightest spot of the track row.
    const auto lightest = [mid](const QImage& f) {
        int best = 0, bestX = 0;
        for (int x = 0; x < f.width(); ++x) {
            const int v = qGray(f.pixel(x, mid));
            if (v > best) best = v, bestX = x;
        }
        return bestX;
    };
    EXPECT_LT(lightest(off), 17);
    EXPECT_GE(lightest(on), off.width() - 17);
}

// Sizes that let the cells place a picture without overlapping its neighbours.
struct SizeBound {
    const char* suffixOrName;
    int minWidth, maxWidth, minHeight, maxHeight;
};

void expectWithin(const QImage& image, const SizeBound& b, const std::string& name) {
    EXPECT_GE(image.width(), b.minWidth) << name;
    EXPECT_LE(image.width(), b.maxWidth) << name;
    EXPECT_GE(image.height(), b.minHeight) << name;
    EXPECT_LE(image.height(), b.maxHeight) << name;
}

TEST(PictureFiles, FlagsAndSymbolsFitTheirCells) {
    // Flags: the calendar's narrow row and the events' flag column (small), the event rows of 36
    // (medium), the calendar's 85-pixel row under its venue line (large).
    const std::map<std::string, SizeBound> flagBounds = {{"_S", {"_S", 8, 30, 8, 20}},
                                                         {"_M", {"_M", 16, 52, 18, 34}},
                                                         {"_L", {"_L", 30, 100, 24, 45}}};
    // Symbols: rows of 24 (small) and 36 (medium).
    const std::map<std::string, SizeBound> symbolBounds = {{"_S", {"_S", 8, 24, 8, 22}},
                                                           {"_M", {"_M", 16, 40, 16, 34}}};
    for (const auto& e : assets::kPictureCatalogue) {
        const std::string name = e.accessor;
        const std::string suffix = name.substr(name.size() - 2);
        const bool flag = std::string(e.fileName).find(".gif") != std::string::npos ||
                          name.rfind("unknown_flag", 0) == 0;
        const bool symbol = name.rfind("kEvent", 0) == 0 || name.rfind("kRole", 0) == 0 ||
                            name.rfind("kStat", 0) == 0;
        if (!flag && !symbol) continue;
        const QImage image = load(name);
        ASSERT_FALSE(image.isNull()) << name;
        expectWithin(image, (flag ? flagBounds : symbolBounds).at(suffix), name);
    }
}

TEST(PictureFiles, FlagSizesGrowFromSmallToLarge) {
    for (const char* code : {"CRO", "ENG", "UKR", "unknown_flag"}) {
        const std::string c = code;
        const QImage s = load(c + "_S"), m = load(c + "_M"), l = load(c + "_L");
        EXPECT_LT(s.width(), m.width()) << c;
        EXPECT_LT(m.width(), l.width()) << c;
        EXPECT_LT(s.height(), m.height()) << c;
        EXPECT_LT(m.height(), l.height()) << c;
    }
}

TEST(PictureFiles, CellDecorationsFitTheirPlaces) {
    const QImage on = load("score_box_on"), off = load("score_box_off");
    EXPECT_EQ(on.size(), off.size());  // results are placed by the "on" box's width
    expectWithin(on, {"score_box_on", 16, 26, 16, 30}, "score_box_on");  // bracket score column
    expectWithin(load("soccer_ball"), {"soccer_ball", 16, 71, 16, 80}, "soccer_ball");
    EXPECT_GT(load("shadow_bg_up_80").width(), 40);  // 20 columns are cut off on each side
    EXPECT_GT(load("shadow_bg_down_80").width(), 40);
    const QImage backdrop = load("Default_desktop_off");
    EXPECT_GE(backdrop.width(), 1600);
    EXPECT_GE(backdrop.height(), 1200);
}

TEST(PictureFiles, SmallControlsFitTheirControls) {
    EXPECT_EQ(load("window_resize_grip").size(), QSize(16, 16));   // drawn unscaled at (0, 0)
    const QImage separator = load("ToolbarSeparator_bg_Leopard");  // centred in 10 x 48
    EXPECT_LE(separator.width(), 10);
    EXPECT_LE(separator.height() / 2, 48);
    EXPECT_GT(load("SearchField_bg").width(), 88);  // narrower skins raise a warning
    for (const char* icon :
         {"icon_16_black_gear", "icon_16_black_globe", "icon_16_black_info", "icon_16_arrowfirst",
          "icon_16_arrowprev", "icon_16_arrownext", "icon_16_arrowlast"})
        EXPECT_EQ(load(icon).size(), QSize(16, 16)) << icon;
}

}  // namespace
