#pragma once

#include <memory>

namespace gf {

// A checked reference to an object or component: reads as null once its target is freed, so a
// reference kept across frames never dangles. T must offer AliveToken().
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) alive_ = target->AliveToken();
    }
    Ref(T& target) : Ref(&target) {}

    T* Get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace gf
