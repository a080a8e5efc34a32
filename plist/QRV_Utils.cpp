/*
 * Decodes the five basic XML character entities in a text, one whole-text replacement pass per
 * entity.
 */
#include "plist/QRV_Utils.h"

#include "platform/core/Text.h"
#include "platform/core/Yield.h"

namespace QRV_Utils {

pf::String HTMLEntitiesDecode(const pf::String& text) {
    static const struct {
        const char* reference;
        const char* replacement;
    } kEntities[] = {
        {"&amp;", "&"}, {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"},
    };
    // Text without '&' is returned unchanged.
    if (text.view().find('&') == std::string_view::npos) return text;
    pf::String result = text;
    for (const auto& e : kEntities) {
        result = pf::ReplaceAllExact(result, e.reference, e.replacement);
        // Lets pending events run between passes over long text.
        pf::yieldToEvents();
    }
    return result;
}

}  // namespace QRV_Utils
