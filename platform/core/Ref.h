#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Exception.h"

namespace pf {

// A counted reference to an object, nil by default. Member access through a nil reference raises
// NilObjectException instead of crashing. Compares by identity.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : p_(o.shared()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(std::shared_ptr<U> p) : p_(std::move(p)) {}

    T* operator->() const {
        if (!p_) throw NilObjectException();
        return p_.get();
    }
    T& operator*() const {
        if (!p_) throw NilObjectException();
        return *p_;
    }
    T* get() const { return p_.get(); }
    const std::shared_ptr<T>& shared() const { return p_; }
    bool isNil() const { return !p_; }
    explicit operator bool() const { return static_cast<bool>(p_); }
    void reset() { p_.reset(); }

    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return static_cast<const void*>(a.get()) == static_cast<const void*>(b.get());
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.p_; }

private:
    std::shared_ptr<T> p_;
};

// A non-owning reference that can tell when its object is gone.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(const Ref<T>& r) : w_(r.shared()) {}
    Ref<T> lock() const { return Ref<T>(w_.lock()); }
    bool expired() const { return w_.expired(); }

private:
    std::weak_ptr<T> w_;
};

// Creates an object (the platform layer's New).
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

// Class test: the object belongs to T or a subclass of T. Nil is never of any class.
template <class T, class U>
bool isA(const Ref<U>& r) {
    return dynamic_cast<T*>(r.get()) != nullptr;
}

// Cast to T: nil stays nil, an object of another class raises IllegalCastException.
template <class T, class U>
Ref<T> cast(const Ref<U>& r) {
    if (!r) return Ref<T>();
    auto p = std::dynamic_pointer_cast<T>(r.shared());
    if (!p) throw IllegalCastException();
    return Ref<T>(std::move(p));
}

// Cast to T: nil when the object is not a T.
template <class T, class U>
Ref<T> tryCast(const Ref<U>& r) {
    return Ref<T>(std::dynamic_pointer_cast<T>(r.shared()));
}

// A Ref to an object from inside its own methods (the object must be held by a Ref already).
template <class T>
Ref<T> self(T* obj) {
    return Ref<T>(std::static_pointer_cast<T>(obj->shared_from_this()));
}

}  // namespace pf
