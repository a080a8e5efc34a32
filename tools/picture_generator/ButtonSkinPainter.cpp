#include "tools/picture_generator/ButtonSkinPainter.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "tools/picture_generator/PictureSet.h"
#include "tools/picture_generator/Shapes.h"
#include "tools/picture_generator/Theme.h"

namespace picgen {
namespace {

constexpr int kFrames = 8;

// How a face is drawn.
enum class FaceKind {
    Raised,          // a surface with a soft top light
    Glossy,          // a surface with a glossy upper half
    Tab,             // a rounder pill, azure when it is the selected tab
    Embossed,        // a light plate with a bevel
    ToolbarOverlay,  // nothing at rest; a translucent recess when pressed or on
    ToolbarFlat,     // nothing at rest; a flat azure tint when on
};

// The cut of a skin: its caps and menu caps as the button style sets them, the centre column, the
// frame height and the corner radius, which stays within the caps so the centre stretches cleanly.
struct ButtonSkin {
    const char* accessor;
    int leftCap;
    int rightCap;
    int leftMenuCap;
    int rightMenuCap;
    int topCap;
    int bottomCap;
    int centre;
    int frameHeight;
    qreal radius;
    FaceKind kind;
    bool popupMark;  // the right cap carries the pop-up chevrons
};
constexpr ButtonSkin kButtonSkins[] = {
    {"Button_bg_RoundTextured", 7, 7, 22, 22, 7, 7, 10, 23, 5.5, FaceKind::Raised, false},
    {"Button_bg_Plastic", 10, 10, 20, 20, 5, 5, 10, 22, 4.5, FaceKind::Glossy, false},
    {"Button_bg_Label", 11, 11, 20, 20, 8, 8, 10, 21, 7.5, FaceKind::Tab, false},
    {"Button_bg_PlasticSquared", 3, 3, 16, 16, 2, 2, 10, 22, 2.0, FaceKind::Glossy, false},
    {"Button_bg_ActionBarPlastic", 3, 3, 16, 16, 2, 2, 10, 23, 1.5, FaceKind::Raised, false},
    {"ButtonPopupMenu_bg_Plastic", 10, 20, 20, 20, 5, 5, 10, 22, 4.5, FaceKind::Glossy, true},
    {"Button_bg_embossed_white", 4, 4, 0, 0, 4, 4, 10, 22, 3.0, FaceKind::Embossed, false},
    {"ToolbarButton_bg_Leopard", 5, 5, 16, 16, 6, 6, 10, 48, 4.5, FaceKind::ToolbarOverlay, false},
    {"ToolbarButton_bg_Gnome", 4, 4, 20, 20, 6, 6, 10, 48, 3.5, FaceKind::ToolbarFlat, false},
};

// The switch: caps of 17 with a 3-pixel centre, natural height; the knob sits wholly in the left
// cap when off and in the right cap when on.
struct SwitchDesign {
    const char* accessor;
    int leftCap;
    int centre;
    int rightCap;
    int frameHeight;
    qreal trackTop;
    qreal trackHeight;
    qreal knobRadius;
    qreal knobInset;  // from the outer edge to the knob's centre
    QColor offTop;
    QColor offBottom;
    QColor offBorder;
    QColor onTop;
    QColor onBottom;
    QColor onBorder;
    QColor knobLight;
    QColor knobShade;
    QColor knobBorder;
    QColor knobShadow;
};
constexpr SwitchDesign kSwitch{
    .accessor = "Button_bg_Switch",
    .leftCap = 17,
    .centre = 3,
    .rightCap = 17,
    .frameHeight = 21,
    .trackTop = 1.5,
    .trackHeight = 18.0,
    .knobRadius = 6.8,
    .knobInset = 9.5,
    .offTop = theme::rgb(0x707882),
    .offBottom = theme::rgb(0x949ba4),
    .offBorder = theme::rgb(0x3c434c),
    .onTop = theme::rgb(0x4280c0),
    .onBottom = theme::rgb(0x70a8e0),
    .onBorder = theme::rgb(0x244e7e),
    .knobLight = theme::rgb(0xffffff),
    .knobShade = theme::rgb(0xd0d6dd),
    .knobBorder = theme::rgb(0x4a525c),
    .knobShadow = theme::rgb(0x000000, 60),
};

// A state's change of a face: lighter or darker, sunk, faded.
struct StateTone {
    qreal lighten;  // towards white (>0) or black (<0)
    bool sunken;    // pressed: inner shadow, no top light
    qreal opacity;
    qreal desaturate;
};
// Indexed by the state within a value: normal, disabled, over, pressed.
constexpr StateTone kStateTones[4] = {
    {0.0, false, 1.0, 0.0},
    {0.06, false, 0.5, 0.55},
    {0.14, false, 1.0, 0.0},
    {-0.14, true, 1.0, 0.0},
};

// Colours of the opaque faces, off and on.
struct FaceColours {
    QColor top;
    QColor bottom;
    QColor border;
};
constexpr FaceColours kFaceOff{theme::kFaceTop, theme::kFaceBottom, theme::kFaceBorder};
constexpr FaceColours kFaceOn{theme::kAccentTop, theme::kAccentBottom, theme::kAccentBorder};
constexpr FaceColours kEmbossedOff{theme::rgb(0xf6f8fa), theme::rgb(0xd6dbe1),
                                   theme::rgb(0x68707a)};
constexpr FaceColours kEmbossedOn{theme::rgb(0xdeebf8), theme::rgb(0xb4cee9), theme::rgb(0x3c6696)};

// Face details shared by the opaque kinds.
struct FaceDesign {
    QColor topLight;     // the inner line along the top
    QColor emboss;       // the light line under the face
    QColor innerShadow;  // top of a pressed face
    qreal innerShadowDepth;
    qreal glossLift;  // how much lighter the glossy half is
    QColor divider;   // the groove between a menu part and the rest
    QColor dividerLight;
    QColor mark;        // pop-up chevrons
    QColor bevelShade;  // the embossed plate's line above its bottom edge
    qreal overlayShadowDepth;
    qreal dividerInset;  // from the top and bottom of a frame
};
constexpr FaceDesign kFace{
    .topLight = theme::rgb(0xffffff, 150),
    .emboss = theme::rgb(0xffffff, 95),
    .innerShadow = theme::rgb(0x000000, 70),
    .innerShadowDepth = 4.0,
    .glossLift = 0.22,
    .divider = theme::rgb(0x000000, 80),
    .dividerLight = theme::rgb(0xffffff, 90),
    .mark = theme::kInk,
    .bevelShade = theme::rgb(0x000000, 40),
    .overlayShadowDepth = 6.0,
    .dividerInset = 4.5,
};

// Translucent looks of the toolbar buttons, per state (normal, disabled, over, pressed; off then
// on): a fill, a border and the depth of the inner shadow. The bottom line under the centre column
// may be lighter than the rest of the border: a caption's lowest glyphs reach it there, and black
// text must read on it at 4.5:1 over the toolbar.
struct OverlayLook {
    QColor fill;
    QColor border;
    int shadowAlpha;
    bool emboss;
    QColor bottomUnderCaption;  // the border's bottom row under the centre column
};
constexpr std::array<OverlayLook, kFrames> kLeopardLooks{{
    {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, false, {0, 0, 0, 0}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, false, {0, 0, 0, 0}},
    {{255, 255, 255, 40}, {255, 255, 255, 60}, 0, false, {255, 255, 255, 60}},
    {{0, 0, 0, 42}, {0, 0, 0, 60}, 60, true, {0, 0, 0, 60}},
    {{0, 0, 0, 50}, {0, 0, 0, 72}, 70, true, {0, 0, 0, 60}},
    {{0, 0, 0, 24}, {0, 0, 0, 36}, 30, true, {0, 0, 0, 36}},
    {{0, 0, 0, 38}, {0, 0, 0, 64}, 60, true, {0, 0, 0, 64}},
    {{0, 0, 0, 72}, {0, 0, 0, 90}, 95, true, {0, 0, 0, 52}},
}};
constexpr std::array<OverlayLook, kFrames> kGnomeLooks{{
    {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, false, {0, 0, 0, 0}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, false, {0, 0, 0, 0}},
    {{255, 255, 255, 50}, {255, 255, 255, 0}, 0, false, {255, 255, 255, 0}},
    {{0, 0, 0, 45}, {0, 0, 0, 0}, 40, false, {0, 0, 0, 0}},
    {{63, 134, 200, 90}, {24, 72, 126, 150}, 0, false, {24, 72, 126, 150}},
    {{63, 134, 200, 40}, {24, 72, 126, 70}, 0, false, {24, 72, 126, 70}},
    {{83, 154, 220, 110}, {24, 72, 126, 160}, 0, false, {24, 72, 126, 160}},
    {{40, 104, 170, 130}, {18, 56, 100, 170}, 40, false, {18, 56, 100, 170}},
}};

QColor desaturated(const QColor& c, qreal amount) {
    const int grey = qGray(c.rgb());
    return Shapes::mix(c, QColor(grey, grey, grey, c.alpha()), amount);
}

QColor toned(const QColor& c, const StateTone& tone) {
    QColor out = desaturated(c, tone.desaturate);
    if (tone.lighten > 0) out = Shapes::mix(out, QColor(255, 255, 255, out.alpha()), tone.lighten);
    if (tone.lighten < 0) out = Shapes::mix(out, QColor(0, 0, 0, out.alpha()), -tone.lighten);
    return out;
}

// The rectangle of a face inside a frame: a half-pixel inset so that 1-pixel lines are crisp, and
// the bottom row left to the emboss line.
QRectF faceRect(int width, int height) {
    return QRectF(0.5, 0.5, width - 1.0, height - 2.0);
}

void paintOpaqueFace(QPainter& p, const ButtonSkin& skin, int width, int state) {
    const bool on = state >= 4;
    const StateTone& tone = kStateTones[state % 4];
    const FaceColours& base = skin.kind == FaceKind::Embossed ? (on ? kEmbossedOn : kEmbossedOff)
                                                              : (on ? kFaceOn : kFaceOff);
    const QRectF rect = faceRect(width, skin.frameHeight);
    const QPainterPath face = Shapes::roundedRect(rect, skin.radius);

    p.save();
    p.setOpacity(tone.opacity);
    if (!tone.sunken) p.fillPath(face.translated(0, 1), kFace.emboss);

    QColor top = toned(base.top, tone), bottom = toned(base.bottom, tone);
    if (tone.sunken) std::swap(top, bottom);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    if (skin.kind == FaceKind::Glossy) {
        fill.setColorAt(0.0, Shapes::mix(top, Qt::white, kFace.glossLift));
        fill.setColorAt(0.48, Shapes::mix(top, bottom, 0.25));
        fill.setColorAt(0.52, Shapes::mix(top, bottom, 0.55));
        fill.setColorAt(1.0, bottom);
    } else {
        fill.setColorAt(0.0, top);
        fill.setColorAt(1.0, bottom);
    }
    p.fillPath(face, fill);

    p.setClipPath(face);
    if (tone.sunken) {
        QLinearGradient shadow(0, rect.top(), 0, rect.top() + kFace.innerShadowDepth);
        shadow.setColorAt(0, kFace.innerShadow);
        shadow.setColorAt(1, Qt::transparent);
        p.fillRect(rect, shadow);
    } else {
        // The top light fades out towards the middle of the face.
        QLinearGradient light(0, rect.top(), 0, rect.center().y());
        light.setColorAt(0, kFace.topLight);
        light.setColorAt(1, Qt::transparent);
        p.setPen(QPen(QBrush(light), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(
            Shapes::roundedRect(rect.adjusted(1, 1, -1, -1), std::max(0.5, skin.radius - 1)));
    }
    p.setClipping(false);
    if (skin.kind == FaceKind::Embossed && !tone.sunken) {
        // The plate's bevel: a darker line just above its bottom edge.
        p.setClipPath(face);
        p.setPen(QPen(kFace.bevelShade, 1.0));
        p.drawLine(QPointF(rect.left(), rect.bottom() - 1),
                   QPointF(rect.right(), rect.bottom() - 1));
        p.setClipping(false);
    }
    p.setPen(QPen(toned(base.border, tone), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(face);
    p.restore();
}

// The columns of a face that the button stretches under its caption, from `left` to `right`.
struct CentreColumn {
    int left;
    int right;
};

void paintOverlayFace(QPainter& p, const ButtonSkin& skin, int width, int state,
                      const CentreColumn& centre) {
    const OverlayLook& look = skin.kind == FaceKind::ToolbarOverlay
                                  ? kLeopardLooks[static_cast<std::size_t>(state)]
                                  : kGnomeLooks[static_cast<std::size_t>(state)];
    const QRectF rect(0.5, 1.5, width - 1.0, skin.frameHeight - 4.0);
    const QPainterPath face = Shapes::roundedRect(rect, skin.radius);
    p.save();
    if (look.emboss) p.fillPath(face.translated(0, 1), kFace.emboss);
    p.fillPath(face, look.fill);
    if (look.shadowAlpha > 0) {
        p.setClipPath(face);
        QLinearGradient shadow(0, rect.top(), 0, rect.top() + kFace.overlayShadowDepth);
        shadow.setColorAt(0, QColor(0, 0, 0, look.shadowAlpha));
        shadow.setColorAt(1, Qt::transparent);
        p.fillRect(rect, shadow);
        p.setClipping(false);
    }
    p.setBrush(Qt::NoBrush);
    if (look.bottomUnderCaption == look.border) {
        if (look.border.alpha() > 0) {
            p.setPen(QPen(look.border, 1.0));
            p.drawPath(face);
        }
    } else {
        // The border's bottom row under the centre column in its own colour. Clip paths, not
        // regions: after the shadow's clip path, a clip region here would not clip.
        QPainterPath whole, under;
        whole.addRect(0, 0, width, skin.frameHeight);
        under.addRect(centre.left, std::floor(rect.bottom()), centre.right - centre.left, 1);
        p.setClipPath(whole.subtracted(under));
        p.setPen(QPen(look.border, 1.0));
        p.drawPath(face);
        p.setClipPath(under);
        p.setPen(QPen(look.bottomUnderCaption, 1.0));
        p.drawPath(face);
        p.setClipping(false);
    }
    p.restore();
}

bool isOverlay(const ButtonSkin& skin) {
    return skin.kind == FaceKind::ToolbarOverlay || skin.kind == FaceKind::ToolbarFlat;
}

// Alpha that a divider or mark takes in a state: none on an invisible overlay face.
qreal markOpacity(const ButtonSkin& skin, int state) {
    if (isOverlay(skin)) {
        const auto& looks = skin.kind == FaceKind::ToolbarOverlay ? kLeopardLooks : kGnomeLooks;
        return looks[static_cast<std::size_t>(state)].fill.alpha() > 0 ? 1.0 : 0.0;
    }
    return kStateTones[state % 4].opacity;
}

QImage face(const ButtonSkin& skin, int width, int state, const CentreColumn& centre) {
    QImage image = Shapes::blank(width, skin.frameHeight);
    QPainter p;
    Shapes::begin(p, image);
    if (isOverlay(skin))
        paintOverlayFace(p, skin, width, state, centre);
    else
        paintOpaqueFace(p, skin, width, state);
    p.end();
    return image;
}

void drawDivider(QPainter& p, const ButtonSkin& skin, int state, qreal x, bool lightOnLeft) {
    const qreal alpha = markOpacity(skin, state);
    if (alpha <= 0) return;
    const qreal top = kFace.dividerInset, bottom = skin.frameHeight - kFace.dividerInset;
    p.save();
    p.setOpacity(alpha);
    p.setPen(QPen(kFace.divider, 1.0));
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    p.setPen(QPen(kFace.dividerLight, 1.0));
    const qreal lx = lightOnLeft ? x - 1 : x + 1;
    p.drawLine(QPointF(lx, top), QPointF(lx, bottom));
    p.restore();
}

void drawPopupChevrons(QPainter& p, const ButtonSkin& skin, int state, const QRectF& area) {
    p.save();
    p.setOpacity(markOpacity(skin, state));
    const QPointF c = area.center();
    QPainterPath up, down;
    up.moveTo(c + QPointF(-3, -1.5));
    up.lineTo(c + QPointF(0, -4.5));
    up.lineTo(c + QPointF(3, -1.5));
    up.closeSubpath();
    down.moveTo(c + QPointF(-3, 1.5));
    down.lineTo(c + QPointF(0, 4.5));
    down.lineTo(c + QPointF(3, 1.5));
    down.closeSubpath();
    p.fillPath(up, kFace.mark);
    p.fillPath(down, kFace.mark);
    p.restore();
}

QImage buttonStrip(const ButtonSkin& skin) {
    const int main = skin.leftCap + skin.centre + skin.rightCap;
    const int width = main + skin.leftMenuCap + skin.rightMenuCap;
    QImage strip = Shapes::blank(width, skin.frameHeight * kFrames);
    QPainter p;
    Shapes::begin(p, strip);
    for (int state = 0; state < kFrames; ++state) {
        const int y = state * skin.frameHeight;
        // Left cap, centre and right cap: one face as wide as the three.
        QImage plain = face(skin, main, state, {skin.leftCap, main - skin.rightCap});
        if (skin.popupMark) {
            QPainter q;
            Shapes::begin(q, plain);
            const qreal x = main - skin.rightCap + 0.5;
            drawDivider(q, skin, state, x, false);
            drawPopupChevrons(q, skin, state,
                              QRectF(x + 1, 0, skin.rightCap - 2, skin.frameHeight - 1));
            q.end();
        }
        p.drawImage(0, y, plain);

        // Menu caps: the ends of a face with a groove on the side towards the centre.
        if (skin.leftMenuCap + skin.rightMenuCap == 0) continue;
        const int menuWidth = skin.leftMenuCap + skin.centre + skin.rightMenuCap;
        QImage menu =
            face(skin, menuWidth, state, {skin.leftMenuCap, menuWidth - skin.rightMenuCap});
        QPainter q;
        Shapes::begin(q, menu);
        drawDivider(q, skin, state, skin.leftMenuCap - 0.5, true);
        drawDivider(q, skin, state, menuWidth - skin.rightMenuCap + 0.5, false);
        q.end();
        p.drawImage(QPoint(main, y), menu, QRect(0, 0, skin.leftMenuCap, skin.frameHeight));
        p.drawImage(QPoint(main + skin.leftMenuCap, y), menu,
                    QRect(menuWidth - skin.rightMenuCap, 0, skin.rightMenuCap, skin.frameHeight));
    }
    p.end();
    return strip;
}

QImage switchStrip() {
    const SwitchDesign& s = kSwitch;
    const int width = s.leftCap + s.centre + s.rightCap;
    QImage strip = Shapes::blank(width, s.frameHeight * kFrames);
    QPainter p;
    Shapes::begin(p, strip);
    for (int state = 0; state < kFrames; ++state) {
        const bool on = state >= 4;
        const StateTone& tone = kStateTones[state % 4];
        p.save();
        p.translate(0, state * s.frameHeight);
        p.setOpacity(tone.opacity);

        const QRectF track(0.5, s.trackTop, width - 1.0, s.trackHeight);
        const qreal r = s.trackHeight / 2;
        const QPainterPath trackPath = Shapes::roundedRect(track, r);
        p.fillPath(trackPath.translated(0, 1), kFace.emboss);
        QLinearGradient fill(track.topLeft(), track.bottomLeft());
        fill.setColorAt(0, toned(on ? s.onTop : s.offTop, tone));
        fill.setColorAt(1, toned(on ? s.onBottom : s.offBottom, tone));
        p.fillPath(trackPath, fill);
        p.setClipPath(trackPath);
        QLinearGradient shadow(0, track.top(), 0, track.top() + 5);
        shadow.setColorAt(0, kFace.innerShadow);
        shadow.setColorAt(1, Qt::transparent);
        p.fillRect(track, shadow);
        p.setClipping(false);
        p.setPen(QPen(toned(on ? s.onBorder : s.offBorder, tone), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(trackPath);

        // The knob, with a soft shadow under it.
        const qreal cx = on ? width - s.knobInset : s.knobInset;
        const QPointF centre(cx, track.center().y());
        p.setPen(Qt::NoPen);
        p.setBrush(s.knobShadow);
        p.drawEllipse(centre + QPointF(0, 1.0), s.knobRadius, s.knobRadius);
        StateTone knobTone = tone;
        knobTone.lighten = tone.sunken ? -0.12 : std::max(0.0, tone.lighten);
        QRadialGradient knob(centre - QPointF(2, 3), s.knobRadius * 1.6);
        knob.setColorAt(0, toned(s.knobLight, knobTone));
        knob.setColorAt(1, toned(s.knobShade, knobTone));
        p.setBrush(knob);
        p.setPen(QPen(toned(s.knobBorder, tone), 1.0));
        p.drawEllipse(centre, s.knobRadius, s.knobRadius);
        p.restore();
    }
    p.end();
    return strip;
}

}  // namespace

void ButtonSkinPainter::addTo(PictureSet& set) {
    for (const ButtonSkin& skin : kButtonSkins)
        set.add(QString::fromLatin1(skin.accessor), [&skin] { return buttonStrip(skin); });
    set.add(QString::fromLatin1(kSwitch.accessor), [] { return switchStrip(); });
}

}  // namespace picgen
