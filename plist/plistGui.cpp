// The part of a property-list document that needs the widget layer: the dump to the clipboard.
#include "plist/plist.h"

#include "platform/gui/System.h"

void plist::Dump() {
    pf::System::setClipboardText(pf::String(dumpText()));
}
