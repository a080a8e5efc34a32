/*
 * Compares items by the text forms of their values, letter case ignored.
 */
#include "app/QRV_BaseComparableItem.h"

#include <utility>

QRV_BaseComparableItem::QRV_BaseComparableItem(pf::Variant value)
    : valueToCompare(std::move(value)) {}

int32_t QRV_BaseComparableItem::Operator_Compare(QRV_BaseComparableItem& other) {
    const int c = valueToCompare.StringValue().compareNoCase(other.valueToCompare.StringValue());
    // Any other positive or negative result becomes 1 or -1: callers see only the sign.
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}
