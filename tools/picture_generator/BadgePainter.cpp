/*
 * Draws the small badge pictures and the logo for the picture generator and registers each with a
 * PictureSet under its accessor name. All shared sizes, words and colours come from the single
 * constant kBadge; the share and donate tables vary only tint, mark, size and card count. pill
 * gives every badge its body, in this order: a one-pixel emboss below, then a vertical gradient, a
 * gloss on the top half and a one-pixel border. addTo registers lambdas that paint only when
 * called.
 */
#include "tools/picture_generator/BadgePainter.h"

#include <QLinearGradient>
#include <QPainterPathStroker>

#include "tools/picture_generator/PictureSet.h"
#include "tools/picture_generator/Shapes.h"
#include "tools/picture_generator/Theme.h"

namespace picgen {
namespace {

// Share badges: 56 x 20 pills for 64 x 24 buttons, a mark on the left and a word on the right;
// tints dark enough for the white word under the pill's light top.
struct ShareBadge {
    // The name the picture is registered under.
    const char* accessor;
    const char* mark;
    // Text size of the mark, smaller for the two-character mark.
    qreal markSize;
    // The pill's top is this tint mixed 15% toward white; its bottom and border are darker shades
    // of it.
    QColor tint;
};
constexpr ShareBadge kShareBadges[] = {
    {"share_fb", "f", 12.0, theme::rgb(0x445a88)},
    {"share_gp", "g+", 10.0, theme::rgb(0x944438)},
    {"share_tw", "t", 12.0, theme::rgb(0x245f85)},
};

// Donation badges: "Donate" over a row of cards, or beside them on one line.
struct DonateBadge {
    const char* accessor;
    int width;
    int height;
    qreal textSize;
    // Number of cards drawn; each takes its colour from cardColours by index, so at most four.
    int cards;
    // True puts the word to the left of the cards on one line; false puts it above them.
    bool singleLine;
};
constexpr DonateBadge kDonateBadges[] = {
    {"donate_cards", 68, 29, 11.0, 3, false},
    {"paypal_donate_card", 90, 40, 14.0, 4, false},
    {"donate_2cards_singleline", 123, 19, 11.0, 2, true},
};

// Every measurement and colour shared by the badges and the logo, read only through kBadge.
struct BadgeDesign {
    int shareWidth;
    int shareHeight;
    const char* shareWord;
    qreal shareWordSize;
    QColor text;
    QColor emboss;
    QColor gloss;    // top half of every badge
    QColor divider;  // between a share badge's mark and word
    QColor cardStripe;
    QColor cardChip;
    QColor screen;
    QColor gold;
    QColor goldShade;
    QColor goldBorder;
    QColor goldText;
    QColor cardColours[4];
    QColor dark;
    QColor darkShade;
    QColor darkBorder;
    int appWidth;
    int appHeight;
    const char* appWords[2];  // two lines
    int logoSize;
    QColor logoTop;     // the tile's diagonal gradient, top left
    QColor logoBottom;  // bottom right
    QColor logoEdge;
    QColor logoHighlight;
    qreal logoRadius;
    qreal logoRing;  // the Q's ring: radius and stroke
    qreal logoStroke;
    qreal logoGap;  // the knock-out around the Q's tail
};
constexpr BadgeDesign kBadge{
    .shareWidth = 56,
    .shareHeight = 20,
    .shareWord = "Share",
    .shareWordSize = 9.5,
    .text = theme::rgb(0xffffff),
    .emboss = theme::rgb(0xffffff, 80),
    .gloss = theme::rgb(0xffffff, 70),
    .divider = theme::rgb(0xffffff, 70),
    .cardStripe = theme::rgb(0x000000, 90),
    .cardChip = theme::rgb(0xffffff, 150),
    .screen = theme::rgb(0xffffff, 60),
    .gold = theme::rgb(0xf7c85c),
    .goldShade = theme::rgb(0xe2a026),
    .goldBorder = theme::rgb(0x966818),
    .goldText = theme::rgb(0x342610),
    .cardColours = {theme::rgb(0x3a6eb4), theme::rgb(0xd4543c), theme::rgb(0x3c9664),
                    theme::rgb(0x785aaa)},
    .dark = theme::rgb(0x323942),
    .darkShade = theme::rgb(0x1c2026),
    .darkBorder = theme::rgb(0x0e1014),
    .appWidth = 88,
    .appHeight = 28,
    .appWords = {"Mobile", "app"},
    .logoSize = 36,
    .logoTop = theme::rgb(0x4a9be0),
    .logoBottom = theme::rgb(0x1c4f8a),
    .logoEdge = theme::rgb(0x12345c),
    .logoHighlight = theme::rgb(0xffffff, 70),
    .logoRadius = 9.0,
    .logoRing = 8.6,
    .logoStroke = 4.2,
    .logoGap = 2.0,
};

void pill(QPainter& p, const QRectF& rect, qreal radius, const QColor& top, const QColor& bottom,
          const QColor& border) {
    // The emboss goes first, one pixel lower; clearing the shape's area with Source composition
    // then leaves it only where it sticks out below the shape.
    const QPainterPath shape = Shapes::roundedRect(rect, radius);
    p.fillPath(shape.translated(0, 1), kBadge.emboss);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillPath(shape, Qt::transparent);
    // Composition returns to SourceOver before the gradient, so the remaining fills blend
    // normally.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillPath(shape, fill);
    // A soft light along the top half.
    p.save();
    p.setClipPath(shape);
    QLinearGradient gloss(rect.topLeft(), QPointF(rect.left(), rect.center().y()));
    gloss.setColorAt(0, kBadge.gloss);
    gloss.setColorAt(1, Qt::transparent);
    p.fillRect(rect, gloss);
    p.restore();
    p.setPen(QPen(border, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    // The pen is left off, so the callers' later fills carry no outline.
    p.setPen(Qt::NoPen);
}

QImage shareBadge(const ShareBadge& badge) {
    const BadgeDesign& d = kBadge;
    QImage image = Shapes::blank(d.shareWidth, d.shareHeight);
    QPainter p;
    Shapes::begin(p, image);
    // The half-pixel inset puts the one-pixel border on whole pixels, and the rect is two pixels
    // shorter than the image to leave the emboss room: for 56 x 20 it spans 0.5 to 55.5 across and
    // 0.5 to 18.5 down, the emboss reaching 19.5.
    const QRectF rect(0.5, 0.5, d.shareWidth - 1.0, d.shareHeight - 2.0);
    // A radius of half the height gives fully round ends.
    pill(p, rect, rect.height() / 2, Shapes::mix(badge.tint, Qt::white, 0.15),
         badge.tint.darker(118), badge.tint.darker(170));
    // The divider's x. The mark is centred at 10.5, left of it, and the word midway between it and
    // the right edge: (19.5 + 55.5) / 2 + 0.5 = 38.
    const qreal split = 19.5;
    p.fillRect(QRectF(split, 3, 1, d.shareHeight - 7), d.divider);
    p.fillPath(Shapes::centredText(QString::fromLatin1(badge.mark), badge.markSize, true,
                                   QPointF(10.5, rect.center().y())),
               d.text);
    p.fillPath(Shapes::centredText(QString::fromLatin1(d.shareWord), d.shareWordSize, true,
                                   QPointF((split + rect.right()) / 2 + 0.5, rect.center().y())),
               d.text);
    p.end();
    return image;
}

// Sizes the stripe and chip as fractions of rect, so a card of any size keeps its proportions.
void card(QPainter& p, const QRectF& rect, const QColor& colour) {
    p.setPen(QPen(colour.darker(170), 0.8));
    p.setBrush(colour);
    p.drawRoundedRect(rect, 1.4, 1.4);
    p.setPen(Qt::NoPen);
    p.fillRect(
        QRectF(rect.left(), rect.top() + rect.height() * 0.28, rect.width(), rect.height() * 0.18),
        kBadge.cardStripe);
    p.fillRect(QRectF(rect.left() + rect.width() * 0.14, rect.top() + rect.height() * 0.62,
                      rect.width() * 0.3, rect.height() * 0.14),
               kBadge.cardChip);
}

QImage donateBadge(const DonateBadge& badge) {
    const BadgeDesign& d = kBadge;
    QImage image = Shapes::blank(badge.width, badge.height);
    QPainter p;
    Shapes::begin(p, image);
    const QRectF rect(0.5, 0.5, badge.width - 1.0, badge.height - 2.0);
    // Every donate pill is at least 17 high, so min gives a 6-pixel corner radius for all three.
    pill(p, rect, std::min(6.0, rect.height() / 2), d.gold, d.goldShade, d.goldBorder);
    const QString word = QStringLiteral("Donate");
    if (badge.singleLine) {
        // One line: cards are a fixed 15 x 10, 4 apart, ending 8 pixels inside the right edge. For
        // a width of 123 there are two cards: 2 * 15 + 4 = 34 wide, starting at 122.5 - 8 - 34 =
        // 80.5. The word is centred between the left edge and the cards, at x = 40.5.
        const qreal cardW = 15, cardH = 10, gap = 4;
        const qreal cardsWidth = badge.cards * cardW + (badge.cards - 1) * gap;
        const qreal cardsLeft = rect.right() - 8 - cardsWidth;
        p.fillPath(Shapes::centredText(word, badge.textSize, true,
                                       QPointF((rect.left() + cardsLeft) / 2, rect.center().y())),
                   d.goldText);
        for (int i = 0; i < badge.cards; ++i)
            card(p,
                 QRectF(cardsLeft + i * (cardW + gap), rect.center().y() - cardH / 2, cardW, cardH),
                 d.cardColours[i]);
    } else {
        // Stacked: the cards scale with the badge height and are centred across the badge. For 90
        // x 40 with four cards, each card is 16.8 x 10 and the row is 76.2 wide, starting at 6.9.
        // The row's top is 38.5 - 3.5 - 10 = 25, so the word's centre lies at y = 13.25.
        const qreal cardW = badge.height * 0.42, cardH = badge.height * 0.25, gap = 3;
        const qreal cardsWidth = badge.cards * cardW + (badge.cards - 1) * gap;
        const qreal cardsLeft = (badge.width - cardsWidth) / 2;
        const qreal cardsTop = rect.bottom() - 3.5 - cardH;
        p.fillPath(
            Shapes::centredText(word, badge.textSize, true,
                                QPointF(rect.center().x(), (rect.top() + cardsTop) / 2 + 0.5)),
            d.goldText);
        for (int i = 0; i < badge.cards; ++i)
            card(p, QRectF(cardsLeft + i * (cardW + gap), cardsTop, cardW, cardH),
                 d.cardColours[i]);
    }
    p.end();
    return image;
}

QImage appBadge() {
    const BadgeDesign& d = kBadge;
    QImage image = Shapes::blank(d.appWidth, d.appHeight);
    QPainter p;
    Shapes::begin(p, image);
    const QRectF rect(0.5, 0.5, d.appWidth - 1.0, d.appHeight - 2.0);
    pill(p, rect, 6.0, d.dark, d.darkShade, d.darkBorder);
    // A phone: its body, its screen and its button.
    p.setPen(QPen(d.text, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(10.5, 4.5, 10.0, 17.0), 2.2, 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(d.screen);
    p.drawRect(QRectF(12.5, 7.0, 6.0, 10.5));
    p.setBrush(d.text);
    p.drawEllipse(QPointF(15.5, 19.4), 0.9, 0.9);
    // The text is centred between x = 27, right of the phone's body at 10.5 to 20.5, and the
    // pill's right edge: (27 + 87.5) / 2 = 57.25. Its two lines sit 5 pixels above and 5.5 pixels
    // below the middle.
    const qreal textX = (27.0 + rect.right()) / 2;
    p.fillPath(Shapes::centredText(QString::fromLatin1(d.appWords[0]), 10.0, true,
                                   QPointF(textX, rect.center().y() - 5.0)),
               d.text);
    p.fillPath(Shapes::centredText(QString::fromLatin1(d.appWords[1]), 10.0, true,
                                   QPointF(textX, rect.center().y() + 5.5)),
               d.text);
    p.end();
    return image;
}

QImage logo() {
    const BadgeDesign& d = kBadge;
    QImage image = Shapes::blank(d.logoSize, d.logoSize);
    QPainter p;
    Shapes::begin(p, image);
    // A tile lit from its top left, a fine highlight inside its top edge.
    const QRectF rect(0.5, 0.5, d.logoSize - 1.0, d.logoSize - 2.0);
    const QPainterPath tile = Shapes::roundedRect(rect, d.logoRadius);
    Shapes::liftedFill(p, tile, kBadge.emboss, d.logoTop, d.logoBottom, true);
    p.save();
    p.setClipPath(tile);
    // The highlight is the tile inset one pixel at the top and sides but not the bottom. Its
    // radius is one less, and it is clipped to the tile, so only a fine inner line shows.
    p.strokePath(Shapes::roundedRect(rect.adjusted(1, 1, -1, 0), d.logoRadius - 1),
                 QPen(d.logoHighlight, 1.0));
    p.restore();
    // The edge is stroked after restore, so it is not clipped and covers the tile's own outline.
    p.strokePath(tile, QPen(d.logoEdge, 1.0));
    // The maker's Q: a bold ring and a tail crossing it at the lower right, set off by a gap.
    const QPointF c(rect.center().x() - 1.0, rect.center().y() - 1.5);
    QPainterPathStroker s;
    s.setWidth(d.logoStroke);
    QPainterPath circle;
    circle.addEllipse(c, d.logoRing, d.logoRing);
    // The ring is the stroke outline of a circle of radius 8.6 at width 4.2, so it covers radii
    // 6.5 to 10.7.
    const QPainterPath ring = s.createStroke(circle);
    QPainterPath tailLine;
    // The tail starts inside the ring's hole and ends at c + (11, 11), past the ring's outer edge,
    // so it crosses the ring completely.
    tailLine.moveTo(c + QPointF(2.6, 2.6));
    tailLine.lineTo(c + QPointF(d.logoRing + 2.4, d.logoRing + 2.4));
    // Round caps apply only to the tail and the gap, which are stroked after this.
    s.setCapStyle(Qt::RoundCap);
    const QPainterPath tail = s.createStroke(tailLine);
    // The gap is the same line widened by 2 * 2 to 8.2, which leaves a two-pixel clearance on each
    // side of the tail.
    s.setWidth(d.logoStroke + 2 * d.logoGap);
    const QPainterPath gap = s.createStroke(tailLine);
    // The ring is cut by the gap first and the tail added afterwards; the reverse order would cut
    // the tail away too.
    p.fillPath(ring.subtracted(gap).united(tail), d.text);
    p.end();
    return image;
}

}  // namespace

// The share and donate lambdas capture references to entries of the static constexpr arrays, which
// last for the whole program, so the lambdas stay valid however long the set keeps them.
void BadgePainter::addTo(PictureSet& set) {
    for (const ShareBadge& badge : kShareBadges)
        set.add(QString::fromLatin1(badge.accessor), [&badge] { return shareBadge(badge); });
    for (const DonateBadge& badge : kDonateBadges)
        set.add(QString::fromLatin1(badge.accessor), [&badge] { return donateBadge(badge); });
    set.add(QStringLiteral("ios_version"), [] { return appBadge(); });
    set.add(QStringLiteral("quorvan_logo_e"), [] { return logo(); });
}

}  // namespace picgen
