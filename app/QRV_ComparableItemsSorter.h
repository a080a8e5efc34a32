#pragma once

#include <cstdint>

#include "app/QRV_BaseComparableItem.h"
#include "platform/core/Array.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"

// A list of comparable items, sorted in place by a stable exchange sort and read by position.
class QRV_ComparableItemsSorter : public pf::Object {
public:
    // The items in their current order.
    pf::Array<pf::Ref<QRV_BaseComparableItem>> itemArray;

    // Exchanges neighbours that the left one's comparison puts the other way round, pass after
    // pass, until a pass exchanges nothing (at most as many passes as items); equal items keep
    // the order in which they were added.
    virtual void sort();
    // Appends the item and records its position in its preSortingIndex; a nil item is ignored.
    virtual void addItem(const pf::Ref<QRV_BaseComparableItem>& item);
    virtual void empty();
    // One line per item in the current order: "position: value (preSortingIndex)".
    virtual pf::String list();
    // The item at a position of the current order; nil outside 0 to count - 1.
    virtual pf::Ref<QRV_BaseComparableItem> getItem(int32_t position);
    virtual int32_t getItemCount();
};
