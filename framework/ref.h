#pragma once

#include <memory>
#include <utility>

#include "framework/errors.h"

namespace fw {

// A counted reference that raises NilObjectException when an empty one is used,
// so every use of a looked-up object is tested without a line of its own.
template <class T>
class Ref : public std::shared_ptr<T> {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(std::shared_ptr<T> pointer) : std::shared_ptr<T>(std::move(pointer)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(std::shared_ptr<U> pointer) : std::shared_ptr<T>(std::move(pointer)) {}

  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

 private:
  T& Checked() const {
    T* object = this->get();
    if (object == nullptr) {
      throw NilObjectException("An empty reference was used");
    }
    return *object;
  }
};

// The framework's checked cast: Nil stays Nil, an object of another class raises IllegalCastException.
template <class T, class U>
Ref<T> Cast(const std::shared_ptr<U>& object) {
  if (!object) {
    return nullptr;
  }
  auto converted = std::dynamic_pointer_cast<T>(object);
  if (!converted) {
    throw IllegalCastException("The object is not of the expected class");
  }
  return converted;
}

}  // namespace fw
