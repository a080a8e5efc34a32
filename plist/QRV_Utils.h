#pragma once

#include "platform/core/String.h"

// Stateless text helpers.
namespace QRV_Utils {

// Replaces the five character entity references "&amp;", "&apos;", "&quot;", "&lt;" and "&gt;",
// one pass each in that order, matching letter case exactly.
pf::String HTMLEntitiesDecode(const pf::String& text);

}  // namespace QRV_Utils
