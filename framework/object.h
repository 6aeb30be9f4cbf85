#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace fw {

struct Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// ---- Properties: one registry per class, searched on the class and its bases ----

enum class PropertyType { Int32, Boolean, Color, String };
using PropertyValue = std::variant<int32_t, bool, Color, std::string>;

class Object;

struct Property {
  std::string_view name;
  PropertyType type;
  std::function<void(Object&, const PropertyValue&)> set;
};

struct ClassInfo {
  std::string_view name;
  const ClassInfo* base = nullptr;
  std::vector<Property> properties;

  // The property of that name on this class or a base, letter case ignored; nullptr when none.
  const Property* FindProperty(std::string_view propertyName) const;
};

namespace detail {
template <class T> struct PropertyTypeOf;
template <> struct PropertyTypeOf<int32_t> { static constexpr PropertyType value = PropertyType::Int32; };
template <> struct PropertyTypeOf<bool> { static constexpr PropertyType value = PropertyType::Boolean; };
template <> struct PropertyTypeOf<Color> { static constexpr PropertyType value = PropertyType::Color; };
template <> struct PropertyTypeOf<std::string> { static constexpr PropertyType value = PropertyType::String; };

template <class Setter> struct SetterTraits;
template <class C, class T> struct SetterTraits<void (C::*)(T)> {
  using Class = C;
  using Value = std::remove_cvref_t<T>;
};
}  // namespace detail

// One registry row: the property's name and its setter; the type follows from the setter.
//   fw::Prop<&CheckBox::SetValue>("Value")
template <auto Setter>
Property Prop(std::string_view name) {
  using Traits = detail::SetterTraits<decltype(Setter)>;
  using C = typename Traits::Class;
  using T = typename Traits::Value;
  return Property{name, detail::PropertyTypeOf<T>::value, [](Object& object, const PropertyValue& value) {
                    (static_cast<C&>(object).*Setter)(std::get<T>(value));
                  }};
}

// A property the platform has no use for: its value is read and dropped.
Property Ignored(std::string_view name, PropertyType type);

// ---- Events: typed per class of sender; a method of a living receiver handles one ----

namespace detail {
template <class Callable, class T, class Signature> struct Handles;
}

// An event of objects of class Sender: its number in that class and the signature of its handler
// after the sender (void() for most; bool(int32_t, int32_t) for a mouse press at x, y).
template <class Sender, class Signature = void()>
struct Event {
  int32_t number;
};

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  static const ClassInfo& ClassOf();
  virtual const ClassInfo& Class() const { return ClassOf(); }

  bool HasEventHandler(int32_t eventNumber) const { return handlers_.count(eventNumber) != 0; }
  size_t EventHandlerCount() const { return handlers_.size(); }

  // The window is about to appear for the first time: a control raises its Open event.
  virtual void RaiseOpen() {}

 protected:
  // Runs the handler of that event, if any, and lets its errors pass to the caller.
  template <class Sender>
  void RaiseEvent(Event<Sender> event) {
    Raise(event.number, 0, 0);
  }
  // Runs a mouse handler; false when there is none.
  template <class Sender>
  bool RaiseEvent(Event<Sender, bool(int32_t, int32_t)> event, int32_t x, int32_t y) {
    return Raise(event.number, x, y);
  }

 private:
  // The sender and the event's arguments; what the handler gives back (false for none).
  using Handler = std::function<bool(Object&, int32_t, int32_t)>;

  template <class T, class S, class Signature, class Callable>
    requires std::is_base_of_v<S, T> && detail::Handles<Callable, T, Signature>::value
  friend void AddHandler(T& sender, Event<S, Signature> event, Callable handler);

  bool Raise(int32_t eventNumber, int32_t x, int32_t y);

  std::map<int32_t, Handler> handlers_;
};

namespace detail {
// Whether callable can take a sender of class T and the arguments of an event of that signature.
template <class Callable, class T, class Signature> struct Handles : std::false_type {};
template <class Callable, class T, class R, class... Args>
struct Handles<Callable, T, R(Args...)> : std::is_invocable_r<R, Callable&, T&, Args...> {};

template <class T, class Signature> struct Call;
template <class T>
struct Call<T, void()> {
  template <class Callable>
  static bool Run(Callable& handler, Object& sender, int32_t, int32_t) {
    handler(static_cast<T&>(sender));
    return false;
  }
};
template <class T>
struct Call<T, bool(int32_t, int32_t)> {
  template <class Callable>
  static bool Run(Callable& handler, Object& sender, int32_t x, int32_t y) {
    return handler(static_cast<T&>(sender), x, y);
  }
};
}  // namespace detail

// Makes handler the handler of the sender's event, called with the sender as its own class and the
// event's arguments. A sender without that event, or a handler that does not fit it, does not compile.
template <class T, class S, class Signature, class Callable>
  requires std::is_base_of_v<S, T> && detail::Handles<Callable, T, Signature>::value
void AddHandler(T& sender, Event<S, Signature> event, Callable handler) {
  sender.handlers_[event.number] = [handler = std::move(handler)](Object& object, int32_t x, int32_t y) mutable {
    return detail::Call<T, Signature>::Run(handler, object, x, y);
  };
}

// Binds a method of receiver as the handler of the sender's event; the method takes the sender (as
// its class or a base of it) and the event's arguments. The receiver is held weakly: once it is
// gone, the event runs nothing (and a mouse press is left to the control).
template <class T, class S, class R, class... Args, class W, class C>
  requires std::is_base_of_v<S, T> && std::is_base_of_v<C, T> && std::is_base_of_v<Object, W>
void AddHandler(T& sender, Event<S, R(Args...)> event, std::type_identity_t<W>& receiver, R (W::*method)(C&, Args...)) {
  std::weak_ptr<Object> alive = receiver.weak_from_this();
  if (alive.expired()) {
    throw std::logic_error("a handler's receiver must be held by a shared pointer");
  }
  W* target = &receiver;
  AddHandler(sender, event, [alive = std::move(alive), target, method](T& typed, Args... args) -> R {
    const std::shared_ptr<Object> held = alive.lock();
    if (!held) {
      return R();
    }
    return (target->*method)(typed, args...);
  });
}

// Applies a design property set: entries of name, one space and a value whose width and encoding
// follow from the named property's type (Int32 4 bytes big-endian, Boolean 1, Color 3,
// String a 4-byte big-endian length and the bytes). Raises PropertySetException for a name the
// object lacks or a set that ends inside an entry.
void SetProperties(Object& object, std::string_view set);

}  // namespace fw
