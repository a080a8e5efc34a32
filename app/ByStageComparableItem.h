#pragma once

#include <cstdint>

#include "app/QRV_BaseComparableItem.h"

// An item whose value is a stage identifier, ordered as a tournament runs: the groups, then the
// knockout rounds from the largest to the final, the match for third place before the final.
class ByStageComparableItem : public QRV_BaseComparableItem {
public:
    using QRV_BaseComparableItem::QRV_BaseComparableItem;

    int32_t Operator_Compare(QRV_BaseComparableItem& other) override;
};
