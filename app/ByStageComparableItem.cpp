#include "app/ByStageComparableItem.h"

#include "platform/core/Text.h"

int32_t ByStageComparableItem::Operator_Compare(QRV_BaseComparableItem& other) {
    const pf::String a = valueToCompare.StringValue();
    const pf::String b = other.valueToCompare.StringValue();
    const int32_t base = QRV_BaseComparableItem::Operator_Compare(other);
    const pf::String first = pf::Left(a, 1);
    if (first != pf::Left(b, 1)) return base;
    if (first == "G") return base;
    if (first == "R") {
        const pf::String round = pf::Left(a, 3);
        // Rounds run from the largest number down; in the last round "T" comes before "F".
        if (round != pf::Left(b, 3)) return -base;
        return round == "R_1" ? -base : base;
    }
    return 0;
}
