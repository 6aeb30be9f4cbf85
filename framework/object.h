#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
  bool IsA(const ClassInfo& other) const;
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

// ---- Events: numbered per class; a window method bound as a delegate handles one ----

using ActionDelegate = std::function<void(Object&)>;
using MouseDelegate = std::function<bool(Object&, int32_t, int32_t)>;
using Delegate = std::variant<ActionDelegate, MouseDelegate>;

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  static const ClassInfo& ClassOf();
  virtual const ClassInfo& Class() const { return ClassOf(); }

  void AddEventHandler(int32_t eventNumber, Delegate handler);
  bool HasEventHandler(int32_t eventNumber) const;
  size_t EventHandlerCount() const { return handlers_.size(); }

  // Runs the handler of that event, if any, and lets its errors pass to the caller.
  void RaiseEvent(int32_t eventNumber);
  // Runs a mouse handler; false when there is none.
  bool RaiseMouseEvent(int32_t eventNumber, int32_t x, int32_t y);
  // The same, for events that come from the desktop: an error ends in UnhandledException.
  void RaiseEventFromDesktop(int32_t eventNumber);
  bool RaiseMouseEventFromDesktop(int32_t eventNumber, int32_t x, int32_t y);

  // The window is about to appear for the first time: a control raises its Open event.
  virtual void RaiseOpen() {}

 private:
  std::map<int32_t, Delegate> handlers_;
};

// Binds a method of a window as the handler of a control's event.
template <class W, class C>
Delegate RuntimeCreateDelegate(W* receiver, void (W::*method)(C&)) {
  return ActionDelegate([receiver, method](Object& sender) { (receiver->*method)(dynamic_cast<C&>(sender)); });
}
template <class W, class C>
Delegate RuntimeCreateDelegate(W* receiver, bool (W::*method)(C&, int32_t, int32_t)) {
  return MouseDelegate([receiver, method](Object& sender, int32_t x, int32_t y) {
    return (receiver->*method)(dynamic_cast<C&>(sender), x, y);
  });
}

inline void RuntimeAddEventHandler(Object& object, int32_t eventNumber, Delegate handler) {
  object.AddEventHandler(eventNumber, std::move(handler));
}

// Applies a design property set: entries of name, one space and a value whose width and encoding
// follow from the named property's type (Int32 4 bytes big-endian, Boolean 1, Color 3,
// String a 4-byte big-endian length and the bytes). Raises PropertySetException for a name the
// object lacks or a set that ends inside an entry.
void SetProperties(Object& object, std::string_view set);

}  // namespace fw
