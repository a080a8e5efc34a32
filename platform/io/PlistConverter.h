#pragma once

#include "platform/core/String.h"

namespace pf {

class FolderItem;

// Converts a property-list file in place between the XML and the binary form with the system's
// converter (plistutil), run directly with an argument vector (no shell) and a time limit. The file
// is replaced only after the output was checked ("<plist" for XML, "bplist00" for binary); any
// failure leaves it untouched and answers false.
class PlistConverter {
public:
    enum class Format { Xml, Binary };
    static bool convert(const FolderItem& file, Format format);
    // Test hook: the converter program to run (empty: find "plistutil" on the PATH).
    static void setProgram(const String& program);
    static void setTimeoutMs(int ms);
};

}  // namespace pf
