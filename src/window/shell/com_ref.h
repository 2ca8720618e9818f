#pragma once
// Holds one reference to a COM object and releases it at the end.
#include <unknwn.h>

#include <utility>

namespace vostrel {

template <typename T>
class ComRef {
 public:
  ComRef() = default;
  // Takes over a reference the caller already holds (a new object's first).
  static ComRef adopt(T* object) {
    ComRef r;
    r.object_ = object;
    return r;
  }
  // Adds a reference of its own.
  explicit ComRef(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  ComRef(const ComRef& other) : ComRef(other.object_) {}
  ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComRef& operator=(ComRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComRef() {
    if (object_) object_->Release();
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

}  // namespace vostrel
