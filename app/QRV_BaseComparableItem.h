#pragma once

#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/Variant.h"

// An item that compares itself with another by the text of its value.
class QRV_BaseComparableItem : public pf::Object {
public:
    explicit QRV_BaseComparableItem(pf::Variant value);

    // The value the item is compared by, always through its text form.
    pf::Variant valueToCompare;
    // The item's position in the sorter it was added to; 0 until then.
    int32_t preSortingIndex = 0;

    // 1 when this item's text comes after the other's, -1 before, 0 when equal (letter case
    // ignored).
    virtual int32_t Operator_Compare(QRV_BaseComparableItem& other);
};
