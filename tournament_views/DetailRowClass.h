#pragma once

// The width class of the match-detail rows: small below a context width of 680, medium from 680.
// It chooses the text size and the symbols' picture size.
class DetailRowClass {
public:
    static bool isMedium(int graphicsWidth);
    static double textSize(int graphicsWidth);
};
