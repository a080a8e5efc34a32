#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/gui/Graphics.h"
#include "platform/gui/NativeBridge.h"
#include "platform/gui/Picture.h"
#include "tests/support/TestEnvironment.h"

namespace {

const pf::Color kWhite(0xFFFFFF);
const pf::Color kBlack(0x000000);

pf::Ref<pf::Graphics> canvas(int w, int h) {
    auto p = pf::Picture::create(w, h);
    return p->Graphics();
}

// Counts the pixels of the rectangle that are not white.
int inked(const pf::Ref<pf::Graphics>& g, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x)
            n += g->Pixel(x, y) != kWhite ? 1 : 0;
    }
    return n;
}

TEST(Graphics, FillRectCoversExactlyItsRectangle) {
    auto g = canvas(10, 10);
    g->setForeColor(kBlack);
    g->FillRect(2, 3, 4, 5);
    EXPECT_EQ(inked(g, 0, 0, 10, 10), 20);
    EXPECT_EQ(g->Pixel(2, 3), kBlack);
    EXPECT_EQ(g->Pixel(5, 7), kBlack);
    EXPECT_EQ(g->Pixel(6, 7), kWhite);
    g->FillRect(0, 0, 0, 5);
    EXPECT_EQ(inked(g, 0, 0, 10, 10), 20);
}

TEST(Graphics, DrawLineIncludesBothEndsAndAWidePenGrowsRightAndDown) {
    auto g = canvas(12, 12);
    g->setForeColor(kBlack);
    g->DrawLine(1, 1, 5, 1);
    EXPECT_EQ(inked(g, 0, 0, 12, 12), 5);
    g->DrawLine(0, 11, 3, 8);
    EXPECT_EQ(inked(g, 0, 8, 4, 4), 4);
    EXPECT_EQ(g->Pixel(0, 11), kBlack);
    EXPECT_EQ(g->Pixel(3, 8), kBlack);
    g->setPenWidth(2);
    g->DrawLine(8, 2, 8, 5);
    EXPECT_EQ(inked(g, 8, 2, 2, 5), 10);
    EXPECT_EQ(inked(g, 0, 0, 12, 12), 19);
}

TEST(Graphics, ClipMovesTheOriginAndCutsTheDrawing) {
    auto g = canvas(10, 10);
    auto c = g->Clip(4, 4, 3, 3);
    EXPECT_EQ(c->Width(), 3);
    EXPECT_EQ(c->Height(), 3);
    c->setForeColor(kBlack);
    c->FillRect(-5, -5, 50, 50);
    EXPECT_EQ(inked(g, 0, 0, 10, 10), 9);
    EXPECT_EQ(g->Pixel(4, 4), kBlack);
    EXPECT_EQ(c->Pixel(0, 0), kBlack);
    EXPECT_EQ(c->Pixel(3, 3), kBlack);  // outside the clip reads black
    EXPECT_EQ(g->Pixel(7, 7), kWhite);
    // A clip inside a clip stays inside both.
    auto inner = c->Clip(2, 2, 5, 5);
    inner->setForeColor(pf::RGB(255, 0, 0));
    inner->FillRect(0, 0, 5, 5);
    EXPECT_EQ(g->Pixel(6, 6), pf::RGB(255, 0, 0));
    EXPECT_EQ(g->Pixel(7, 6), kWhite);
}

TEST(Graphics, DrawPictureAtAPointAndScaled) {
    auto src = pf::Picture::create(2, 1);
    src->Graphics()->setPixel(0, 0, pf::RGB(255, 0, 0));
    src->Graphics()->setPixel(1, 0, pf::RGB(0, 0, 255));
    auto g = canvas(8, 8);
    g->DrawPicture(src, 1, 1);
    EXPECT_EQ(g->Pixel(1, 1), pf::RGB(255, 0, 0));
    EXPECT_EQ(g->Pixel(2, 1), pf::RGB(0, 0, 255));
    // The blue half stretched to 4 x 3; nothing of the red half bleeds in.
    g->DrawPicture(src, 3, 4, 4, 3, 1, 0, 1, 1);
    EXPECT_EQ(inked(g, 0, 4, 8, 4), 12);
    for (int x = 3; x < 7; ++x)
        EXPECT_EQ(g->Pixel(x, 5), pf::RGB(0, 0, 255)) << x;
    // Nil pictures and empty rectangles draw nothing.
    g->DrawPicture(nullptr, 0, 0);
    g->DrawPicture(src, 0, 0, 0, 4, 0, 0, 2, 1);
    EXPECT_EQ(inked(g, 0, 0, 8, 8), 14);
}

// A picture of one colour under one grey (a translucent fill) or under no mask draws the pixels
// its image would, blended over a varied ground, inside a clip too.
TEST(Graphics, AOneColourPictureDrawsWhatItsImageWould) {
    auto ground = [](QImage* reference, const pf::Ref<pf::Graphics>& g) {
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 48; ++x) {
                const QRgb c = qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x * y) % 256);
                reference->setPixel(x, y, c);
                g->setPixel(x, y, pf::Color(c & 0xFFFFFF));
            }
        }
    };
    struct Fill {
        std::uint32_t colour;
        int grey;  // -1: no mask
    };
    for (Fill f : {Fill{0xE69B10, 127}, Fill{0xE69B10, 102}, Fill{0x025C98, 25},
                   Fill{0x000000, 242}, Fill{0x202020, 1}, Fill{0x6E6E6E, 0}, Fill{0xD80A14, 254},
                   Fill{0x405E14, 255}, Fill{0x123456, -1}}) {
        auto target = pf::Picture::create(48, 12);
        QImage reference(48, 12, QImage::Format_RGB32);
        ground(&reference, target->Graphics());
        auto fill = pf::Picture::create(30, 7);
        fill->Graphics()->setForeColor(pf::Color(f.colour));
        fill->Graphics()->FillRect(0, 0, 30, 7);
        int alpha = 255;
        if (f.grey >= 0) {
            fill->Mask(true)->Graphics()->setForeColor(pf::RGB(f.grey, f.grey, f.grey));
            fill->Mask(true)->Graphics()->FillRect(0, 0, 30, 7);
            alpha = 255 - f.grey;
        }
        target->Graphics()->DrawPicture(fill, 2, 1);
        target->Graphics()->Clip(20, 6, 25, 5)->DrawPicture(fill, 2, 1);
        QImage image(30, 7, QImage::Format_ARGB32_Premultiplied);
        image.fill(qPremultiply(qRgba(qRed(f.colour), qGreen(f.colour), qBlue(f.colour), alpha)));
        {
            QPainter p(&reference);
            p.drawImage(QPoint(2, 1), image);
            p.setClipRect(QRect(20, 6, 25, 5));
            p.drawImage(QPoint(22, 7), image);
        }
        int differ = 0;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 48; ++x)
                differ +=
                    target->Graphics()->Pixel(x, y) != pf::Color(reference.pixel(x, y) & 0xFFFFFF);
        }
        EXPECT_EQ(differ, 0) << std::hex << f.colour << " under " << std::dec << f.grey;
    }
}

// A varied ground: no two neighbouring pixels alike.
QRgb groundPixel(int x, int y) {
    return qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x * y + 3 * y) % 256);
}

// A picture of one colour under one grey, as a translucent fill made as a picture.
pf::Ref<pf::Picture> translucentPicture(int w, int h, pf::Color colour, int grey) {
    auto fill = pf::Picture::create(w, h);
    fill->Graphics()->setForeColor(colour);
    fill->Graphics()->FillRect(0, 0, w, h);
    fill->Mask(true)->Graphics()->setForeColor(pf::RGB(grey, grey, grey));
    fill->Mask(true)->Graphics()->FillRect(0, 0, w, h);
    return fill;
}

// FillRectTranslucent gives the pixels of that picture drawn at the same place, on a picture's
// context and on a painter's (a window's backing store, with and without alpha), over a varied
// ground, in clips and across the edges.
TEST(Graphics, ATranslucentFillDrawsWhatItsPictureWould) {
    struct Fill {
        std::uint32_t colour;
        int grey;
    };
    const Fill fills[] = {{0xE69B10, 127}, {0xE69B10, 102}, {0x025C98, 25},  {0x000000, 242},
                          {0x202020, 1},   {0x6E6E6E, 0},   {0xD80A14, 254}, {0x405E14, 255},
                          {0xFFFFFF, 63},  {0x7F8081, 191}};
    struct Place {
        int x, y, w, h;
        // A clip of the context first (x, y, w, h), or none when its width is 0.
        int cx, cy, cw, ch;
    };
    const Place places[] = {
        {2, 1, 30, 7, 0, 0, 0, 0},   {-5, -3, 12, 9, 0, 0, 0, 0},   // across the top left
        {40, 8, 20, 9, 0, 0, 0, 0},  {0, 0, 48, 12, 0, 0, 0, 0},    // across the bottom right
        {2, 1, 30, 7, 20, 6, 25, 5}, {-3, -2, 9, 6, 30, 4, 10, 6},  // in clips
        {1, 1, 1, 1, 0, 0, 0, 0},    {5, 5, 20, 20, 44, 2, 10, 20},
    };
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied};
    for (const Fill& f : fills) {
        for (const Place& at : places) {
            const auto context = [&](const pf::Ref<pf::Graphics>& g) {
                return at.cw ? g->Clip(at.cx, at.cy, at.cw, at.ch) : g;
            };
            // On pictures.
            auto byPicture = pf::Picture::create(48, 12);
            auto byFill = pf::Picture::create(48, 12);
            for (int y = 0; y < 12; ++y) {
                for (int x = 0; x < 48; ++x) {
                    byPicture->Graphics()->setPixel(x, y, pf::Color(groundPixel(x, y) & 0xFFFFFF));
                    byFill->Graphics()->setPixel(x, y, pf::Color(groundPixel(x, y) & 0xFFFFFF));
                }
            }
            context(byPicture->Graphics())
                ->DrawPicture(translucentPicture(at.w, at.h, pf::Color(f.colour), f.grey), at.x,
                              at.y);
            context(byFill->Graphics())
                ->FillRectTranslucent(at.x, at.y, at.w, at.h, pf::Color(f.colour), f.grey);
            int differ = 0;
            for (int y = 0; y < 12; ++y) {
                for (int x = 0; x < 48; ++x)
                    differ += byPicture->Graphics()->Pixel(x, y) != byFill->Graphics()->Pixel(x, y);
            }
            EXPECT_EQ(differ, 0) << std::hex << f.colour << std::dec << " under " << f.grey
                                 << " at " << at.x << "," << at.y;
            // Through painters.
            for (QImage::Format format : formats) {
                QImage ground(48, 12, format);
                for (int y = 0; y < 12; ++y) {
                    for (int x = 0; x < 48; ++x)
                        ground.setPixel(x, y, groundPixel(x, y));
                }
                QImage viaPicture = ground, viaFill = ground;
                const auto onPainter = [&](QImage* image, const auto& draw) {
                    QPainter p(image);
                    auto g = pf::detail::NativeBridge::painterGraphics(&p, 48, 12);
                    draw(*context(g));
                    pf::detail::NativeBridge::endPainting(*g);
                };
                onPainter(&viaPicture, [&](pf::Graphics& g) {
                    g.DrawPicture(translucentPicture(at.w, at.h, pf::Color(f.colour), f.grey), at.x,
                                  at.y);
                });
                onPainter(&viaFill, [&](pf::Graphics& g) {
                    g.FillRectTranslucent(at.x, at.y, at.w, at.h, pf::Color(f.colour), f.grey);
                });
                EXPECT_EQ(viaPicture, viaFill) << std::hex << f.colour << std::dec << " under "
                                               << f.grey << " at " << at.x << "," << at.y;
            }
        }
    }
}

TEST(Graphics, ATranslucentFillClampsItsGreyAndLeavesTheForeColour) {
    auto target = canvas(6, 2);
    target->setForeColor(pf::Color(0x123456));
    target->FillRectTranslucent(0, 0, 3, 2, pf::Color(0x000000), -40);  // as grey 0: opaque
    target->FillRectTranslucent(3, 0, 3, 2, pf::Color(0x000000), 300);  // as 255: invisible
    target->FillRectTranslucent(0, 0, 0, 2, pf::Color(0xFF0000), 0);    // empty
    target->FillRectTranslucent(0, 0, 2, -1, pf::Color(0xFF0000), 0);   // empty
    EXPECT_EQ(target->Pixel(2, 1), kBlack);
    EXPECT_EQ(target->Pixel(3, 0), kWhite);
    EXPECT_EQ(target->Pixel(0, 0), kBlack);
    EXPECT_EQ(target->ForeColor(), pf::Color(0x123456));
}

TEST(Graphics, TextMetricsFollowSizeAndStyle) {
    auto g = canvas(10, 10);
    const double plain = g->StringWidth("Abilita Debug");
    EXPECT_GT(plain, 0);
    g->setBold(true);
    EXPECT_GT(g->StringWidth("Abilita Debug"), plain);
    g->setBold(false);
    g->setTextSize(24);
    EXPECT_GT(g->StringWidth("Abilita Debug"), plain * 1.5);
    EXPECT_GE(g->TextHeight(), g->TextAscent());
    EXPECT_GE(g->TextHeight(), 24);
    // The widest line counts.
    EXPECT_DOUBLE_EQ(g->StringWidth("ab\nabcd"), g->StringWidth("abcd"));
    EXPECT_EQ(g->StringWidth(""), 0);
}

TEST(Graphics, StringHeightCountsTheLinesOfTheWrappedText) {
    auto g = canvas(10, 10);
    g->setTextSize(14);
    const int line = g->TextHeight();
    const double w = g->StringWidth("Group stage");
    EXPECT_EQ(g->StringHeight("Group stage", w + 1), line);
    EXPECT_EQ(g->StringHeight("Group\nstage", 1000), 2 * line);
    EXPECT_EQ(g->StringHeight("Group stage", g->StringWidth("Group ") + 1), 2 * line);
    EXPECT_EQ(g->StringHeight("", 0), line);
}

// A line is as wide as StringWidth says: wrapped one pixel wider than that it stays one line, in
// every script and at fractional widths (Noto Sans gives those).
TEST(Graphics, ATextWrappedOnePixelWiderThanItsWidthIsOneLine) {
    auto g = canvas(10, 10);
    const char* const texts[] = {"Αγώνες",
                                 "Επιλογές",
                                 "Ελληνικά - Greek",
                                 "Matches",
                                 "Faza eliminatorie",
                                 "Kendi kalesine atılan goller",
                                 "Chi tiết trận đấu",
                                 "淘汰赛",
                                 "الدور الثاني",
                                 "მატჩის დეტალები"};
    for (const char* family : {"System", "DejaVu Sans", "Noto Sans"}) {
        g->setTextFont(family);
        for (const double size : {10.0, 11.0, 12.0, 13.0}) {
            g->setTextSize(size);
            for (const char* text : texts) {
                EXPECT_EQ(g->StringHeight(text, std::trunc(g->StringWidth(text)) + 1),
                          g->TextHeight())
                    << family << " " << size << " " << text;
            }
        }
    }
}

TEST(Graphics, DrawStringPutsTheBaselineAtYAndLinesUnderEachOther) {
    auto g = canvas(120, 80);
    g->setForeColor(kBlack);
    g->setTextSize(20);
    const int ascent = g->TextAscent();
    g->DrawString("H", 5, 30);
    EXPECT_GT(inked(g, 0, 30 - ascent, 40, ascent), 0);
    EXPECT_EQ(inked(g, 0, 32, 120, 48), 0);  // nothing under the baseline of "H"
    g->DrawString("x\nH", 60, 30);
    EXPECT_GT(inked(g, 60, 32, 60, 48), 0);  // the second line
}

std::uint64_t shaped() {
    return pf::detail::NativeBridge::textLinesShaped();
}

TEST(Graphics, ALineDrawnAgainInTheSameStyleIsNotShapedAgain) {
    auto g = canvas(200, 60);
    g->setTextSize(14);
    const std::uint64_t start = shaped();
    g->DrawString("Group A 3 - 1", 5.5, 20);
    EXPECT_EQ(shaped(), start + 1);
    // Elsewhere, in another colour, in a clip or in another picture: the same shape.
    g->setForeColor(pf::Color(0x336699));
    g->DrawString("Group A 3 - 1", 40.25, 45.5);
    g->Clip(10, 10, 100, 40)->DrawString("Group A 3 - 1", 0, 20);
    auto other = canvas(200, 60);
    other->setTextSize(14);
    other->DrawString("Group A 3 - 1", 0, 20);
    EXPECT_EQ(shaped(), start + 1);
    // Each line of a text is kept on its own.
    g->DrawString("Group A 3 - 1\nGroup B", 5, 20);
    EXPECT_EQ(shaped(), start + 2);
    g->DrawString("Group B", 5, 40);
    EXPECT_EQ(shaped(), start + 2);
}

// The kept shapes are bounded: a line not drawn for long is shaped again, one drawn now and then
// stays kept.
TEST(Graphics, KeptLinesAreBoundedAndTheLeastRecentlyDrawnGoFirst) {
    auto g = canvas(100, 20);
    g->DrawString("Drawn once", 0, 15);
    g->DrawString("Drawn often", 0, 15);
    for (int k = 0; k < 3000; ++k) {
        g->DrawString(pf::String("Line " + std::to_string(k)), 0, 15);
        if (k % 100 == 0) g->DrawString("Drawn often", 0, 15);
    }
    const std::uint64_t before = shaped();
    g->DrawString("Drawn often", 0, 15);
    EXPECT_EQ(shaped(), before);
    g->DrawString("Drawn once", 0, 15);
    EXPECT_EQ(shaped(), before + 1);
}

TEST(Graphics, ALineIsShapedAgainInAnotherStyle) {
    struct Case {
        const char* change;
        void (*apply)(pf::Graphics&);
    };
    const Case cases[] = {
        {"size", [](pf::Graphics& g) { g.setTextSize(15); }},
        {"bold", [](pf::Graphics& g) { g.setBold(true); }},
        {"italic", [](pf::Graphics& g) { g.setItalic(true); }},
        {"family", [](pf::Graphics& g) { g.setTextFont("DejaVu Serif"); }},
    };
    for (const Case& c : cases) {
        auto g = canvas(200, 40);
        g->setTextSize(14);
        g->DrawString("Round of sixteen", 2, 20);
        const std::uint64_t before = shaped();
        c.apply(*g);
        g->DrawString("Round of sixteen", 2, 20);
        EXPECT_EQ(shaped(), before + 1) << c.change;
        g->DrawString("Round of sixteen", 2, 20);
        EXPECT_EQ(shaped(), before + 1) << c.change;
    }
}

// A plain painter's drawText, line under line, in a clip at (left, top), a line or paragraph
// separator as a blank: the reference for DrawString.
QImage painted(const QImage& blank, int left, int top, const QString& text, int size, bool bold,
               bool italic, bool underline, double x, double y) {
    QImage out = blank;
    QFont font = QGuiApplication::font();
    font.setPixelSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    QPainter p(&out);
    p.setClipRect(QRect(left, top, out.width() - left, out.height() - top));
    p.translate(left, top);
    p.setFont(font);
    p.setPen(QColor(0x20, 0x30, 0x80));
    double baseline = y;
    QString lines = text;
    lines.replace(QChar::LineSeparator, QLatin1Char(' '));
    lines.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : lines.split(QLatin1Char('\n'))) {
        if (!line.isEmpty()) p.drawText(QPointF(x, baseline), line);
        baseline += QFontMetrics(font).height();
    }
    return out;
}

int differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return n;
}

// A line drawn from its kept shape has exactly the pixels of a line shaped as it is drawn, in
// every script and style and at fractional positions in a clip, the first time and again.
TEST(Graphics, DrawStringDrawsThePixelsOfThePaintersDrawText) {
    struct Case {
        const char* text;
        int size;
        bool bold;
        bool italic;
        bool underline;
        double x;
        double y;
    };
    const Case cases[] = {
        {"Quarter-finals", 12, false, false, false, 3.3, 20.5},
        {"Quarter-finals", 12, true, false, false, 0.5, 20},
        {"W D L 12:34", 13, false, true, false, 7.7, 21.25},
        {"Click here", 12, false, false, true, 2.6, 19.5},
        {"\u0627\u0644\u0645\u062c\u0645\u0648\u0639\u0629 \u0623 2026", 14, false, false, false,
         4.4, 22.3},
        {"\u0631\u0628\u0639 \u0627\u0644\u0646\u0647\u0627\u0626\u064a", 14, true, false, true,
         10.5, 22.5},
        {"\u5c0f\u7ec4\u8d5b A\u7ec4 3:1", 13, false, false, false, 1.75, 20.6},
        {"\u51b3\u8d5b", 16, true, false, true, 0.2, 21},
        {"Mixed \u0639\u0631\u0628\u064a text", 12, false, false, false, 5.1, 20},
        {"First line\n\u0627\u0644\u0633\u0637\u0631 \u0627\u0644\u062b\u0627\u0646\u064a\n"
         "\u7b2c\u4e09\u884c",
         12, false, false, false, 6.5, 14.5},
        // Characters a text layout ends a line at or treats apart: drawn in one line (only CR
        // and LF start a new one), a line or paragraph separator as a blank.
        {"Line\u2028separator", 12, false, false, false, 3.3, 20.5},
        {"\u0627\u0644\u0633\u0637\u0631\u2028\u0627\u0644\u062b\u0627\u0646\u064a", 14, true,
         false, false, 4.4, 22.3},
        {"Paragraph\u2029separator", 12, false, false, false, 3.3, 20.5},
        {"Next\u0085line", 12, false, false, false, 3.3, 20.5},
        {"Vertical\vtab and form\ffeed", 12, false, false, false, 3.3, 20.5},
        {"Tab\tstop\t3", 12, false, false, false, 3.3, 20.5},
        {"Carriage\rreturn\r\nand line feed", 12, false, false, false, 6.5, 14.5},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 2; ++round) {
            auto picture = pf::Picture::create(240, 80);
            // Cells draw in clips: the painter is translated.
            auto g = picture->Graphics()->Clip(7, 5, 233, 75);
            g->setForeColor(pf::Color(0x203080));
            g->setTextSize(c.size);
            g->setBold(c.bold);
            g->setItalic(c.italic);
            g->setUnderline(c.underline);
            const QImage blank =
                pf::detail::NativeBridge::image(*pf::detail::NativeBridge::plane(*picture));
            const QImage expected = painted(blank, 7, 5, QString::fromUtf8(c.text), c.size, c.bold,
                                            c.italic, c.underline, c.x, c.y);
            g->DrawString(c.text, c.x, c.y);
            const QImage& drawn =
                pf::detail::NativeBridge::image(*pf::detail::NativeBridge::plane(*picture));
            ASSERT_GT(differing(blank, expected), 0) << c.text;
            EXPECT_EQ(differing(drawn, expected), 0) << c.text << " round " << round;
        }
    }
}

// A line or paragraph separator within a line (a name of a results file, say) is drawn and
// measured as a blank, not dropped: "North South" never runs together.
TEST(Graphics, ALineOrParagraphSeparatorIsABlank) {
    const auto drawn = [](const char* text) {
        auto picture = pf::Picture::create(120, 30);
        auto g = picture->Graphics();
        g->setForeColor(kBlack);
        g->setTextSize(14);
        g->DrawString(text, 4, 20);
        return pf::detail::NativeBridge::image(*pf::detail::NativeBridge::plane(*picture));
    };
    auto g = canvas(10, 10);
    g->setTextSize(14);
    const QImage spaced = drawn("North South");
    for (const char* text : {"North\u2028South", "North\u2029South"}) {
        EXPECT_EQ(differing(drawn(text), spaced), 0) << text;
        EXPECT_DOUBLE_EQ(g->StringWidth(text), g->StringWidth("North South")) << text;
    }
}

// A canvas's painter lays text out in the canvas's direction: one line drawn left to right,
// right to left and left to right again gives the painter's own pixels each time.
TEST(Graphics, ALineDrawnInEachDirectionDrawsThePaintersPixels) {
    const QString text =
        QString::fromUtf8("Group A \u0627\u0644\u0645\u062c\u0645\u0648\u0639\u0629 3 - 1");
    QImage blank(240, 40, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage previous;
    for (const Qt::LayoutDirection direction :
         {Qt::LeftToRight, Qt::RightToLeft, Qt::LeftToRight}) {
        QImage expected = blank;
        {
            QPainter p(&expected);
            p.setLayoutDirection(direction);
            QFont font = QGuiApplication::font();
            font.setPixelSize(14);
            p.setFont(font);
            p.setPen(QColor(0x20, 0x30, 0x80));
            p.translate(7, 5);
            p.drawText(QPointF(4.4, 20.5), text);
        }
        QImage drawn = blank;
        {
            QPainter p(&drawn);
            p.setLayoutDirection(direction);
            auto g = pf::detail::NativeBridge::painterGraphics(&p, 240, 40);
            auto clip = g->Clip(7, 5, 233, 35);
            clip->setForeColor(pf::Color(0x203080));
            clip->setTextSize(14);
            clip->DrawString(pf::String(text.toStdString()), 4.4, 20.5);
            pf::detail::NativeBridge::endPainting(*g);
        }
        ASSERT_GT(differing(blank, expected), 0) << direction;
        // The directions order the line's runs apart.
        if (!previous.isNull()) {
            ASSERT_GT(differing(previous, expected), 0) << direction;
        }
        EXPECT_EQ(differing(drawn, expected), 0) << direction;
        previous = expected;
    }
}

TEST(Graphics, PixelOutsideReadsBlackAndWritesNothing) {
    auto g = canvas(2, 2);
    EXPECT_EQ(g->Pixel(-1, 0), kBlack);
    EXPECT_EQ(g->Pixel(2, 0), kBlack);
    g->setPixel(5, 5, kBlack);
    EXPECT_EQ(inked(g, 0, 0, 2, 2), 0);
}

TEST(Graphics, AContextOutlivesItsPicture) {
    auto p = pf::Picture::create(2, 2);
    auto g = p->Graphics();
    p = nullptr;
    g->setForeColor(kBlack);
    g->FillRect(0, 0, 2, 2);
    EXPECT_EQ(g->Pixel(1, 1), kBlack);
}

TEST(Graphics, UseOldRendererIsAKeptSwitchThatClipsInherit) {
    auto g = canvas(4, 4);
    EXPECT_FALSE(g->UseOldRenderer());
    g->setUseOldRenderer(true);
    EXPECT_TRUE(g->Clip(1, 1, 2, 2)->UseOldRenderer());
    g->setForeColor(kBlack);
    g->FillRect(0, 0, 1, 1);
    EXPECT_EQ(g->Pixel(0, 0), kBlack);
}

}  // namespace

namespace {

// Sizes no other test draws in: each expected style is a style made afresh.
TEST(GraphicsExpectedStyles, EachIsLoadedOnceInTurnAndTheDrawingThenFindsIt) {
    pf::Graphics::expectTextStyles({{"System", 47, true}, {"System", 53, false}}, "Ağ");
    const std::uint64_t before = pf::Graphics::textStylesMade();
    EXPECT_TRUE(pf::Graphics::prepareExpectedStyle());
    EXPECT_EQ(pf::Graphics::textStylesMade(), before + 1);
    EXPECT_TRUE(pf::Graphics::prepareExpectedStyle());
    EXPECT_EQ(pf::Graphics::textStylesMade(), before + 2);
    EXPECT_FALSE(pf::Graphics::prepareExpectedStyle());
    EXPECT_FALSE(pf::Graphics::prepareExpectedStyle());

    // The drawing in them looks up no font again, and measures as it would have.
    auto g = canvas(200, 80);
    g->setTextSize(47);
    g->setBold(true);
    const double width = g->StringWidth("Ag");
    g->DrawString("Ag", 2, 60);
    g->setTextSize(53);
    g->setBold(false);
    g->DrawString("Ag", 2, 60);
    EXPECT_EQ(pf::Graphics::textStylesMade(), before + 2);
    QFont font = QGuiApplication::font();
    font.setPixelSize(47);
    font.setBold(true);
    EXPECT_DOUBLE_EQ(width, QFontMetricsF(font).horizontalAdvance("Ag"));

    // A new list replaces the old; an empty one leaves nothing to load.
    pf::Graphics::expectTextStyles({{"System", 59, false}}, "");
    pf::Graphics::expectTextStyles({}, "");
    EXPECT_FALSE(pf::Graphics::prepareExpectedStyle());
    EXPECT_EQ(pf::Graphics::textStylesMade(), before + 2);
}

}  // namespace
