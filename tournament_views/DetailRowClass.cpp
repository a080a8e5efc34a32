/*
 * textSize goes through isMedium, so the text size switches at the same 680 pixels as the width
 * class: 12 below that width and 16 from it.
 */
#include "tournament_views/DetailRowClass.h"

namespace {

struct DetailRowClassDesign {
    int mediumFrom = 680;
    double smallTextSize = 12;
    double mediumTextSize = 16;
};
constexpr DetailRowClassDesign kDesign;

}  // namespace

bool DetailRowClass::isMedium(int graphicsWidth) {
    return graphicsWidth >= kDesign.mediumFrom;
}

double DetailRowClass::textSize(int graphicsWidth) {
    return isMedium(graphicsWidth) ? kDesign.mediumTextSize : kDesign.smallTextSize;
}
