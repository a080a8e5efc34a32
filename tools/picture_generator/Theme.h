#pragma once

#include <QColor>

// The palette shared by every picture of the set: a calm graphite chrome on which the controls'
// black captions read, one azure accent for "on" states, and dark table surfaces.
namespace picgen::theme {

// A colour from its 0xRRGGBB value.
constexpr QColor rgb(unsigned hex, int alpha = 255) {
    return QColor(static_cast<int>((hex >> 16) & 0xffu), static_cast<int>((hex >> 8) & 0xffu),
                  static_cast<int>(hex & 0xffu), alpha);
}
inline constexpr QColor kNone{0, 0, 0, 0};

// Chrome: toolbars, bars and the surfaces of skinned buttons.
inline constexpr QColor kChromeTop{150, 157, 166};
inline constexpr QColor kChromeBottom{118, 126, 136};
inline constexpr QColor kChromeHighlight{182, 188, 196};
inline constexpr QColor kChromeEdge{66, 73, 82};
inline constexpr QColor kChromeInactiveTop{190, 194, 199};
inline constexpr QColor kChromeInactiveBottom{172, 177, 183};
inline constexpr QColor kChromeInactiveEdge{118, 124, 131};

// Button surfaces.
inline constexpr QColor kFaceTop{214, 219, 225};
inline constexpr QColor kFaceBottom{178, 185, 193};
inline constexpr QColor kFaceBorder{76, 84, 94};
inline constexpr QColor kAccentTop{150, 193, 235};
inline constexpr QColor kAccentBottom{101, 157, 214};
inline constexpr QColor kAccentBorder{48, 94, 145};
inline constexpr QColor kAccent{63, 134, 200};

// Glyphs drawn on the chrome (icons, indicators), and their "on" colour.
inline constexpr QColor kInk{36, 41, 48};
inline constexpr QColor kInkOn{24, 92, 168};
inline constexpr QColor kInkEmboss{255, 255, 255, 90};

// Table surfaces and symbols.
inline constexpr QColor kDeepTop{27, 38, 52};
inline constexpr QColor kDeepBottom{9, 12, 17};
inline constexpr QColor kSymbolShadow{0, 0, 0, 150};
inline constexpr QColor kWhite{255, 255, 255};
inline constexpr QColor kGoodGreen{53, 168, 98};
inline constexpr QColor kBadRed{220, 70, 70};
inline constexpr QColor kCardYellow{244, 196, 48};
inline constexpr QColor kCardRed{221, 55, 55};

}  // namespace picgen::theme
