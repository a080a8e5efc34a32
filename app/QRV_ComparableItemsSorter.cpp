/*
 * Holds comparable items in an array, numbers each by the count at its arrival, and sorts them in
 * place with a bounded exchange sort; list() and getItem() then read them by position in the
 * sorted order.
 */
#include "app/QRV_ComparableItemsSorter.h"

#include <algorithm>
#include <utility>

#include "platform/core/Number.h"

void QRV_ComparableItemsSorter::sort() {
    auto& items = itemArray.vector();
    // Consistent comparisons are in order after as many passes as items; items whose comparisons
    // disagree (a mixed list) would otherwise exchange for ever.
    const std::size_t maxPasses = std::max<std::size_t>(items.size(), 1);
    bool exchanged = true;
    for (std::size_t pass = 0; exchanged && pass < maxPasses; ++pass) {
        exchanged = false;
        for (std::size_t j = 0; j + 1 < items.size(); ++j) {
            // Only a strictly positive answer exchanges, so equal neighbours never swap and keep
            // the order they were added in.
            if (items[j]->Operator_Compare(*items[j + 1]) > 0) {
                std::swap(items[j], items[j + 1]);
                exchanged = true;
            }
        }
    }
}

void QRV_ComparableItemsSorter::addItem(const pf::Ref<QRV_BaseComparableItem>& item) {
    if (!item) return;
    // The count before the append is the new item's position: the first item gets 0, the third 2.
    item->preSortingIndex = itemArray.Count();
    itemArray.Append(item);
}

void QRV_ComparableItemsSorter::empty() {
    itemArray.Clear();
}

pf::String QRV_ComparableItemsSorter::list() {
    pf::String out;
    for (int32_t i = 0; i < itemArray.Count(); ++i) {
        const auto& item = itemArray(i);
        out += pf::Str(i) + ": " + item->valueToCompare.StringValue() + " (" +
               pf::Str(item->preSortingIndex) + ")" + pf::EndOfLine();
    }
    return out;
}

pf::Ref<QRV_BaseComparableItem> QRV_ComparableItemsSorter::getItem(int32_t position) {
    if (position < 0 || position >= itemArray.Count()) return nullptr;
    return itemArray(position);
}

int32_t QRV_ComparableItemsSorter::getItemCount() {
    return itemArray.Count();
}
