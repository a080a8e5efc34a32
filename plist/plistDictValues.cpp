// The node's typed values: read and written by key, colours and string lists.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Number.h"
#include "platform/core/Text.h"
#include "plist/QRV_Utils.h"
#include "plist/plistDict.h"

namespace {

using pf::String;

// Non-finite values and the texts "", "-" and "-0" all become "0", so a stored integer is never a
// bare sign or an empty string.
String integerText(double value) {
    if (!std::isfinite(value)) return "0";
    String text = pf::Format(value, "-#");
    if (text.isEmpty() || text.equalsExact("-") || text.equalsExact("-0")) return "0";
    return text;
}

// Six hexadecimal digits: red, green, blue.
String colourText(pf::Color c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // Each channel gives two digits, high four bits first. For example, red 255, green 128 and
    // blue 0 give "FF8000". The masks keep both indices within 0 to 15.
    for (int part : {c.Red(), c.Green(), c.Blue()}) {
        text += kDigits[(part >> 4) & 0xF];
        text += kDigits[part & 0xF];
    }
    return String(std::move(text));
}

// The pair goes to pf::Val with an "&h" prefix, and the result is clamped to 0..255, so a
// malformed pair still yields a valid channel.
int colourPart(const String& hexPair) {
    return std::clamp(pf::toInt32(pf::Val("&h" + hexPair)), 0, 255);
}

// The range of `items` that a string list stores: a start beyond the end falls back to 0, an end
// beyond it to the last index.
void listRange(const pf::Array<String>& items, int32_t firstIndex, int32_t lastIndex,
               int32_t& start, int32_t& end) {
    // For example, with three items (last index 2), a first index of 5 and a last index of 10,
    // this gives start 0 and end 2. A negative first index also gives 0. If end falls below start,
    // the callers' loops run zero times.
    const int32_t last = items.LastIndex();
    start = firstIndex > last ? 0 : std::max(firstIndex, 0);
    end = std::min(lastIndex, last);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Typed values

bool plistDict::TypeOK(const String& key) {
    // Only dict and array are refused. A missing key has an empty type and passes.
    const String type = types.Lookup(key, String());
    if (type == "dict" || type == "array") {
        SetError(true, "Illegal Type: " + key + " is a " + type);
        return false;
    }
    return true;
}

// The result is 2 for a missing key, 1 for a matching type and 0 for a mismatch. Setters stop only
// on 0, so they both create new keys and overwrite same-typed ones. The error is cleared first, so
// a success leaves none behind.
int32_t plistDict::CheckType(const String& key, const String& typeName) {
    SetError(false, String());
    const String* type = types.find(key);
    if (!type) return 2;
    if (*type == typeName) return 1;
    SetError(true, "Type Mismatch: " + key + " is a " + *type);
    return 0;
}

// The stored text keeps its entity references, and they are decoded only here on the way out.
String plistDict::GetString(const String& key, const String& defaultValue) {
    return QRV_Utils::HTMLEntitiesDecode(GetValue(key, defaultValue));
}

String plistDict::GetData(const String& key, const String& defaultValue) {
    return GetValue(key, defaultValue);
}

// Reading a missing key first stores the default, so every read leaves the key in place. A dict or
// array gives 0 and a date gives -1, both with an error set. Any other type, string included, is
// parsed by pf::Val.
int32_t plistDict::GetInteger(const String& key, int32_t defaultValue) {
    if (!Exists(key)) SetInteger(key, defaultValue);
    if (!TypeOK(key)) return 0;
    if (GetType(key) == "date") {
        SetError(true, "Type Mismatch: " + key + " is a date");
        return -1;
    }
    return pf::toInt32(pf::Val(GetValue(key)));
}

double plistDict::GetDouble(const String& key, double defaultValue) {
    if (!Exists(key)) SetDouble(key, defaultValue);
    if (!TypeOK(key)) return 0.0;
    if (GetType(key) == "date") {
        SetError(true, "Type Mismatch: " + key + " is a date");
        return -1.0;
    }
    return pf::Val(GetValue(key));
}

// Storing through SetReal and then delegating is equivalent to GetDouble, because both setters
// store the type "real".
double plistDict::GetReal(const String& key, double defaultValue) {
    if (!Exists(key)) SetReal(key, defaultValue);
    return GetDouble(key, defaultValue);
}

// Only the stored text "true" reads as true. Any type other than boolean sets an error and returns
// false.
bool plistDict::GetBoolean(const String& key, bool defaultValue) {
    if (!Exists(key)) SetBoolean(key, defaultValue);
    const String type = GetType(key);
    if (type == "boolean") return values.Lookup(key, String()) == "true";
    SetError(true, "Type Mismatch: " + key + " is a " + type);
    return false;
}

// The current time is taken before anything else and is returned when the key holds a dict or
// array.
pf::Date plistDict::GetDate(const String& key, const pf::Date& defaultValue) {
    const pf::Date now = pf::Date::now();
    if (!Exists(key)) SetDate(key, defaultValue);
    if (!TypeOK(key)) return now;
    String text = GetValue(key);
    // "T" becomes a space and "Z" is dropped before the text goes to setSQLDateTime.
    text = pf::ReplaceAll(text, "T", " ");
    text = pf::ReplaceAll(text, "Z", "");
    pf::Date parsed = now;
    parsed.setSQLDateTime(text);
    // Built from the fields at once: setting them one by one could roll over a day.
    return pf::Date(parsed.Year(), parsed.Month(), parsed.Day(), parsed.Hour(), parsed.Minute(),
                    parsed.Second(), 0.0);
}

// Each setter follows the same order: refuse on a type mismatch, then write the value and the
// type, then clear the key's searched flag.
void plistDict::SetString(const String& key, const String& value) {
    if (CheckType(key, "string") == 0) return;
    values.setValue(key, value);
    types.setValue(key, "string");
    searched.setValue(key, false);
}

// A double is accepted, and integerText decides what is stored.
void plistDict::SetInteger(const String& key, double value) {
    if (CheckType(key, "integer") == 0) return;
    values.setValue(key, integerText(value));
    types.setValue(key, "integer");
    searched.setValue(key, false);
}

void plistDict::SetDouble(const String& key, double value) {
    if (CheckType(key, "real") == 0) return;
    values.setValue(key, realText(value));
    types.setValue(key, "real");
    searched.setValue(key, false);
}

// Identical to SetDouble, and both store the type "real".
void plistDict::SetReal(const String& key, double value) {
    if (CheckType(key, "real") == 0) return;
    values.setValue(key, realText(value));
    types.setValue(key, "real");
    searched.setValue(key, false);
}

void plistDict::SetBoolean(const String& key, bool value) {
    if (CheckType(key, "boolean") == 0) return;
    values.setValue(key, value ? "true" : "false");
    types.setValue(key, "boolean");
    searched.setValue(key, false);
}

void plistDict::SetDate(const String& key, const pf::Date& value) {
    if (CheckType(key, "date") == 0) return;
    values.setValue(key, value.SQLDateTime());
    types.setValue(key, "date");
    searched.setValue(key, false);
}

// Unlike the other setters, there is no CheckType here, so data replaces a key of any type.
void plistDict::SetData(const String& key, const String& value) {
    // A container under the key leaves the tree with its node.
    if (isContainerType(types.Lookup(key, String()).view())) detachChildren(key);
    values.setValue(key, value);
    types.setValue(key, "data");
    searched.setValue(key, false);
}

// Any n below 10 gets a leading zero: 7 gives "07", while 12 stays "12".
String plistDict::MakeTwo(int32_t n) {
    if (n < 10) return "0" + pf::Str(n);
    return pf::Str(n);
}

String plistDict::GetData(const String& key) {
    return GetData(key, String());
}
pf::Date plistDict::GetDate(const String& key) {
    return GetDate(key, pf::Date::now());
}
double plistDict::GetDouble(const String& key) {
    return GetDouble(key, 0.0);
}
int32_t plistDict::GetInteger(const String& key) {
    return GetInteger(key, 0);
}
double plistDict::GetReal(const String& key) {
    return GetReal(key, 0.0);
}
String plistDict::GetString(const String& key) {
    return GetString(key, String());
}
String plistDict::GetValue(const String& key) {
    return GetValue(key, String());
}
// Unlike the numeric overloads, a missing boolean defaults to true.
bool plistDict::GetBoolean(const String& key) {
    return GetBoolean(key, true);
}

// ---------------------------------------------------------------------------------------------
// Colours and string lists

void plistDict::SetColor(const String& key, pf::Color colour) {
    // A colour is stored as an ordinary string of six digits, so GetString on the same key returns
    // that text.
    if (CheckType(key, "string") == 0) return;
    values.setValue(key, colourText(colour));
    types.setValue(key, "string");
    searched.setValue(key, false);
}

pf::Color plistDict::GetColor(const String& key) {
    return GetColor(key, pf::Color());
}

// The pairs are taken at positions 1-2, 3-4 and 5-6. For example, "FF8000" splits into "FF", "80"
// and "00". A key of any other type sets an error and yields a default-constructed colour.
pf::Color plistDict::GetColor(const String& key, pf::Color defaultColour) {
    if (!Exists(key)) SetColor(key, defaultColour);
    const String type = GetType(key);
    if (type == "string") {
        const String text = GetValue(key);
        return pf::RGB(colourPart(pf::Left(text, 2)), colourPart(pf::Mid(text, 3, 2)),
                       colourPart(pf::Right(text, 2)));
    }
    SetError(true, "Type Mismatch: " + key + " is a " + type);
    return pf::Color();
}

void plistDict::AppendColor(pf::Color colour) {
    appendScalar("string", colourText(colour));
}

// A missing key is added through AddChild. For a container key, any existing child node is reused,
// and otherwise a node is created that is an array only when the type is "array".
plistDict* plistDict::recordNode(const String& key) {
    if (!Exists(key)) AddChild(key);
    const String type = GetType(key);
    if (!isContainerType(type.view())) {
        SetError(true, "Type Mismatch: " + key + " is a " + type);
        return nullptr;
    }
    if (plistDict* node = childNamed(key)) return node;
    return appendChildNode(key, type == "array");
}

// Whatever the key held is removed before a new child is added, so earlier contents never survive.
plistDict* plistDict::freshRecord(const String& key) {
    removeKey(key);
    AddChild(key);
    searched.setValue(key, false);
    return childNamed(key);
}

void plistDict::SetList(const String& key, const pf::Array<String>& items, int32_t firstIndex,
                        int32_t lastIndex) {
    int32_t start = 0;
    int32_t end = 0;
    listRange(items, firstIndex, lastIndex, start, end);
    plistDict* array = nullptr;
    if (isArray) {
        // In an array the elements stay numbered 0 to count - 1: an element is replaced where it
        // stands, the next number appends, and any other key is refused.
        int32_t n = 0;
        const int32_t elements = count();
        // For example, with three elements, keys "0" to "2" replace in place, "3" appends, and "4"
        // or any non-number is refused.
        if (!elementNumber(key, n) || n > elements) {
            SetError(true, "Subscript out of range");
            return;
        }
        SetError(false, String());
        if (n == elements) {
            AppendArray();
            // The appended array is found by name through indexOf once AppendArray has run.
            array = childNamed(pf::Str(indexOf));
        } else {
            // The old scalar value and the old children are removed before a new array node takes
            // the same key.
            values.Remove(key);
            detachChildren(key);
            types.setValue(key, "array");
            array = appendChildNode(key, true);
        }
    } else {
        // In a dictionary, the key is emptied whatever it held. If AddArray fails, nothing is
        // written.
        removeKey(key);
        if (!AddArray(key)) return;
        array = childNamed(key);
    }
    if (!array) return;
    searched.setValue(key, false);
    // Both ends are inclusive, and each item becomes a string element of the new array.
    for (int32_t i = start; i <= end; ++i)
        array->AppendString(items(i));
}

// Any non-zero base puts an empty string first, so the stored values start at index 1. For
// example, with base 1 and elements "a" and "b", the result is "", "a", "b". The values are
// entity-decoded through GetString. `items` is replaced even when the key is not a container.
void plistDict::GetList(const String& key, pf::Array<String>& items, int32_t base) {
    pf::Array<String> stored;
    if (base != 0) stored.Append(String());
    if (plistDict* node = recordNode(key)) {
        // Taken once: reading a missing element stores it and raises the count.
        const int32_t n = node->count();
        for (int32_t i = 0; i < n; ++i)
            stored.Append(node->GetString(pf::Str(i)));
    }
    items = std::move(stored);
}

// Only an array node accepts this. The whole range goes into one new nested array, appended as a
// single element.
void plistDict::AppendList(const pf::Array<String>& items, int32_t firstIndex, int32_t lastIndex) {
    if (!CheckArray()) return;
    int32_t start = 0;
    int32_t end = 0;
    listRange(items, firstIndex, lastIndex, start, end);
    AppendArray();
    plistDict* element = childNamed(pf::Str(indexOf));
    if (!element) return;
    for (int32_t i = start; i <= end; ++i)
        element->AppendString(items(i));
}
