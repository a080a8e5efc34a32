#pragma once

#include <cstdint>
#include <variant>

#include "platform/core/Color.h"
#include "platform/core/Date.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"

namespace pf {

// The platform layer's Variant: nil, Boolean, Int32, Int64, Double, String, Date, Color or an
// object.
class Variant {
public:
    enum class Type { Nil, Boolean, Int32, Int64, Double, String, Date, Color, Object };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool v) : v_(v) {}
    Variant(int32_t v) : v_(v) {}
    Variant(int64_t v) : v_(v) {}
    Variant(double v) : v_(v) {}
    Variant(const char* v) : v_(String(v)) {}
    Variant(String v) : v_(std::move(v)) {}
    Variant(Date v) : v_(v) {}
    Variant(Color v) : v_(v) {}
    template <class T>
    Variant(const Ref<T>& r) : v_(Ref<Object>(r)) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool IsNil() const { return type() == Type::Nil; }
    bool isNumber() const;  // Int32, Int64 or Double
    // A number, or a text that reads wholly as a decimal number (spaces around allowed, e.g. "2").
    bool IsNumeric() const;

    // Conversions as the platform layer makes them: nil gives 0/""/false; a text gives Val of it; a
    // double converts to Int32 toward zero (saturating); a Boolean gives 1/0 and "True"/"False". As
    // a Boolean, a text is true when it is "true" (any case) or reads as a non-zero number; a
    // date's number is its TotalSeconds, its text its SQLDateTime; a colour's text is "&h00RRGGBB".
    bool BooleanValue() const;
    int32_t IntegerValue() const;
    int64_t Int64Value() const;
    double DoubleValue() const;
    String StringValue() const;
    // The held Date; a non-date gives the current moment.
    Date DateValue() const;
    Color ColorValue() const;
    // The held object, nil for anything else.
    Ref<Object> ObjectValue() const;
    template <class T>
    Ref<T> objectAs() const {
        return tryCast<T>(ObjectValue());
    }

    // Equality for tags and dictionary keys: numbers by value (Int32 1 equals Double 1.0), texts
    // ignoring case, objects by identity, dates by instant; a number never equals a text.
    friend bool operator==(const Variant& a, const Variant& b);

    // Hash consistent with operator==.
    std::size_t hash() const;

private:
    std::variant<std::monostate, bool, int32_t, int64_t, double, String, Date, Color, Ref<Object>>
        v_;
};

}  // namespace pf
