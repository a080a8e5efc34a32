/*
 * Builds the team flag pictures in three 4:3 sizes and a placeholder flag for each size, and hands
 * each to a PictureSet under its name. Most flags come from an SVG drawing that is rendered
 * several times larger than needed and then smoothly scaled down. England's flag is drawn directly
 * at its final size instead. A team code or size letter missing from the tables throws
 * invalid_argument, and an unreadable SVG throws runtime_error.
 */
#include "tools/picture_generator/FlagPainter.h"

#include <QFile>
#include <QSvgRenderer>
#include <stdexcept>

#include "tools/picture_generator/PictureSet.h"
#include "tools/picture_generator/Shapes.h"
#include "tools/picture_generator/Theme.h"

namespace picgen {
namespace {

// Flag sizes, 4:3 like the ISO drawings.
struct FlagSize {
    char letter;
    int width;
    int height;
};
// addTo walks this table in order, so each team is registered as L, then M, then S.
constexpr FlagSize kFlagSizes[] = {{'L', 60, 45}, {'M', 40, 30}, {'S', 24, 18}};

// Team code and the ISO drawing of its flag; none for England, whose flag is drawn here.
struct TeamFlag {
    const char* code;
    const char* iso;
};
// A code that is missing here makes teamFlag throw, because the search is linear and has no
// fallback.
constexpr TeamFlag kTeamFlags[] = {
    {"CRO", "hr"}, {"CZE", "cz"}, {"DEN", "dk"}, {"ENG", nullptr}, {"ESP", "es"}, {"FRA", "fr"},
    {"GER", "de"}, {"GRE", "gr"}, {"IRL", "ie"}, {"ITA", "it"},    {"NED", "nl"}, {"POL", "pl"},
    {"POR", "pt"}, {"RUS", "ru"}, {"SWE", "se"}, {"UKR", "ua"},
};

// Drawing values.
struct FlagDesign {
    const char* isoFolder;
    int supersample;  // flags are drawn this many times larger, then reduced
    QColor stGeorgeField;
    QColor stGeorgeCross;
    qreal stGeorgeCrossShare;  // cross width as a share of the flag's height
    QColor unknownTop;
    QColor unknownBottom;
    QColor unknownMark;
    qreal unknownMarkShare;  // height of the question mark as a share of the flag's height
};
// With a supersample of 4, the large 60x45 flag is rendered at 240x180 before it is reduced.
constexpr FlagDesign kFlag{
    .isoFolder = "/usr/share/iso-flags-svg/country-4x3",
    .supersample = 4,
    .stGeorgeField = theme::rgb(0xffffff),
    .stGeorgeCross = theme::rgb(0xce1124),
    .stGeorgeCrossShare = 0.2,
    .unknownTop = theme::rgb(0x626c78),
    .unknownBottom = theme::rgb(0x3e4650),
    .unknownMark = theme::rgb(0xebeff3, 220),
    .unknownMarkShare = 0.62,
};

// Linear search by letter; any letter other than L, M or S throws.
FlagSize sizeOf(char letter) {
    for (const FlagSize& s : kFlagSizes)
        if (s.letter == letter) return s;
    throw std::invalid_argument("unknown flag size");
}

// The big image is exactly supersample times the target size, so ignoring the aspect ratio does
// not distort it; smooth scaling averages the extra pixels into soft edges.
QImage reduce(const QImage& big, const FlagSize& size) {
    return big.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Drawn at its own size on whole pixels, so that the cross stays crisp in the small flags.
QImage stGeorge(const FlagSize& size) {
    QImage image = Shapes::blank(size.width, size.height);
    image.fill(kFlag.stGeorgeField);
    QPainter p(&image);
    // Bar width rounded to whole pixels: L gives 45*0.2=9, so the bars start at x=(60-9)/2=25 and
    // y=(45-9)/2=18; S gives qRound(3.6)=4, so x=10 and y=7.
    const int bar = qRound(size.height * kFlag.stGeorgeCrossShare);
    p.fillRect(QRect((size.width - bar) / 2, 0, bar, size.height), kFlag.stGeorgeCross);
    p.fillRect(QRect(0, (size.height - bar) / 2, size.width, bar), kFlag.stGeorgeCross);
    p.end();
    return image;
}

}  // namespace

QImage FlagPainter::teamFlag(const QString& code, char letter) {
    const FlagSize size = sizeOf(letter);
    for (const TeamFlag& team : kTeamFlags) {
        if (code != QLatin1String(team.code)) continue;
        // A null drawing name selects the cross, and no file is read.
        if (!team.iso) return stGeorge(size);
        const QString file =
            QStringLiteral("%1/%2.svg")
                .arg(QString::fromLatin1(kFlag.isoFolder), QString::fromLatin1(team.iso));
        QSvgRenderer svg(file);
        if (!svg.isValid()) throw std::runtime_error("cannot read flag " + file.toStdString());
        const int k = kFlag.supersample;
        QImage big = Shapes::blank(size.width * k, size.height * k);
        QPainter p;
        Shapes::begin(p, big);
        // The drawing is stretched to fill the whole supersampled canvas.
        svg.render(&p, QRectF(0, 0, big.width(), big.height()));
        p.end();
        return reduce(big, size);
    }
    throw std::invalid_argument("unknown team " + code.toStdString());
}

QImage FlagPainter::unknownFlag(char letter) {
    const FlagSize size = sizeOf(letter);
    QImage image = Shapes::blank(size.width, size.height);
    QPainter p;
    Shapes::begin(p, image);
    QLinearGradient field(0, 0, 0, size.height);
    field.setColorAt(0, kFlag.unknownTop);
    field.setColorAt(1, kFlag.unknownBottom);
    p.fillRect(image.rect(), field);
    const QPointF centre(size.width / 2.0, size.height / 2.0);
    // The question mark is 62% of the flag's height, e.g. 27.9 pixels for L, centred at (30,
    // 22.5).
    p.fillPath(Shapes::centredText(QStringLiteral("?"), size.height * kFlag.unknownMarkShare, true,
                                   centre),
               kFlag.unknownMark);
    p.end();
    return image;
}

void FlagPainter::addTo(PictureSet& set) {
    for (const TeamFlag& team : kTeamFlags) {
        for (const FlagSize& size : kFlagSizes) {
            const QString code = QString::fromLatin1(team.code);
            const char letter = size.letter;
            // Gives names such as "CRO_L": 16 teams times 3 sizes make 48 flags, and the 3
            // placeholders follow. Code and letter are copied into the lambda, so the lambda does
            // not depend on the loop.
            set.add(QStringLiteral("%1_%2").arg(code).arg(QLatin1Char(letter)),
                    [code, letter] { return teamFlag(code, letter); });
        }
    }
    for (const FlagSize& size : kFlagSizes) {
        const char letter = size.letter;
        set.add(QStringLiteral("unknown_flag_%1").arg(QLatin1Char(letter)),
                [letter] { return unknownFlag(letter); });
    }
}

}  // namespace picgen
