#pragma once

#include <memory>

namespace pf {

// The platform layer's root object class: reference counted (held through Ref<T>), with a virtual
// destructor so that class tests and casts work through any base.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
};

}  // namespace pf
