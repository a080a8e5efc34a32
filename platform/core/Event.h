#pragma once

#include <cassert>
#include <functional>
#include <type_traits>
#include <utility>

namespace pf {

// A named event of a class that its owner may handle. Raising calls the handler only when one is
// bound and returns its result, else the result type's zero value (false, 0, empty). A deeper level
// of a control chain that handles its parent's event installs its handler with seal(); an owner's
// bind() on a sealed event is a programming error.
template <class Sig>
class Event;

template <class R, class... A>
class Event<R(A...)> {
public:
    void bind(std::function<R(A...)> f) {
        assert(!sealed_ && "event handled by a deeper level");
        fn_ = std::move(f);
    }
    void seal(std::function<R(A...)> f) {
        fn_ = std::move(f);
        sealed_ = true;
    }
    void unbind() {
        if (!sealed_) fn_ = nullptr;
    }
    bool implemented() const { return static_cast<bool>(fn_); }
    bool sealed() const { return sealed_; }

    R raise(A... a) const {
        if (fn_) return fn_(std::forward<A>(a)...);
        if constexpr (!std::is_void_v<R>) return R{};
    }
    R operator()(A... a) const { return raise(std::forward<A>(a)...); }

private:
    std::function<R(A...)> fn_;
    bool sealed_ = false;
};

}  // namespace pf
