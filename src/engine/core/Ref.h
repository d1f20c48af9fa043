#pragma once
#include <cassert>
#include <memory>

namespace rh {

// The token an object or component holds for as long as it lives; references watch it.
using LifeToken = std::shared_ptr<const int>;
inline LifeToken NewLifeToken() {
  return std::make_shared<const int>(0);
}

// A reference to a GameObject or Component that reads as null once its target is gone, so a
// component that holds an object destroyed by someone else sees that instead of a dangling
// pointer. T must offer `std::weak_ptr<const int> lifeToken() const`.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {  // NOLINT: implicit on purpose, reads like a pointer
    if (target) life_ = target->lifeToken();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const {
    T* p = get();
    assert(p && "reference to an object that is gone or was never bound");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const int> life_;
};

}  // namespace rh
