#pragma once

#include <stdexcept>
#include <string>

// The platform layer's runtime exceptions. They unwind to the nearest entry from the toolkit
// (paint, mouse, slot, socket, timer), where the layer logs them and the program goes on.
namespace pf {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& what) : std::runtime_error(what) {}
};

// A member access through a nil reference.
class NilObjectException : public Exception {
public:
    explicit NilObjectException(const std::string& what = "Nil object") : Exception(what) {}
};

// A cast to a class the object does not belong to.
class IllegalCastException : public Exception {
public:
    explicit IllegalCastException(const std::string& what = "Illegal cast") : Exception(what) {}
};

// An array or string index outside the valid range.
class OutOfBoundsException : public Exception {
public:
    explicit OutOfBoundsException(const std::string& what = "Out of bounds") : Exception(what) {}
};

// A dictionary read of a key it does not hold.
class KeyNotFoundException : public Exception {
public:
    explicit KeyNotFoundException(const std::string& what = "Key not found") : Exception(what) {}
};

// Reports an exception that reached an entry from the toolkit. The default writes it to stderr; the
// application replaces it (its UnhandledException). Never throws.
void reportUnhandled(const std::exception& e, const char* where) noexcept;
using UnhandledHandler = void (*)(const std::exception& e, const char* where);
void setUnhandledHandler(UnhandledHandler handler);

// Runs fn, catching any exception and reporting it through reportUnhandled. For every entry from
// the toolkit into system code.
template <class Fn>
void guarded(const char* where, Fn&& fn) noexcept {
    try {
        fn();
    } catch (const std::exception& e) {
        reportUnhandled(e, where);
    } catch (...) {
        reportUnhandled(Exception("unknown exception"), where);
    }
}

}  // namespace pf
