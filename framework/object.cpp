/*
 * Finds properties by name along a class and its bases, runs the event handler stored for an event
 * number, and applies a design property set. SetReader walks the set with one byte position: Name
 * reads up to the next space, then Value reads as many bytes as the found property's type needs.
 * SetProperties repeats this until the bytes run out. Any short read, missing name or unknown
 * property throws PropertySetException, which names the class and the byte position.
 */
#include "framework/object.h"

#include "framework/errors.h"
#include "framework/text.h"

namespace fw {

const Property* ClassInfo::FindProperty(std::string_view propertyName) const {
  // The class's own rows are searched before each base in turn, so a derived row shadows a base
  // row of the same name; the first match, case ignored, wins.
  for (const ClassInfo* info = this; info != nullptr; info = info->base) {
    for (const Property& property : info->properties) {
      if (EqualIgnoringCase(property.name, propertyName)) {
        return &property;
      }
    }
  }
  return nullptr;
}

Property Ignored(std::string_view name, PropertyType type) {
  // The setter does nothing, but SetProperties still reads the value, so the reader moves past its
  // bytes.
  return Property{name, type, [](Object&, const PropertyValue&) {}};
}

const ClassInfo& Object::ClassOf() {
  static const ClassInfo info{"Object", nullptr, {}};
  return info;
}

bool Object::Raise(int32_t eventNumber, int32_t x, int32_t y) {
  auto found = handlers_.find(eventNumber);
  if (found == handlers_.end()) {
    return false;
  }
  // The object stays alive while its handler runs, and so does the handler, whatever it replaces.
  const std::shared_ptr<Object> self = weak_from_this().lock();
  Handler handler = found->second;
  return handler(*this, x, y);
}

// ---- The design property set applier ----

namespace {
class SetReader {
 public:
  SetReader(std::string_view set, std::string_view className) : set_(set), className_(className) {}

  bool AtEnd() const { return position_ >= set_.size(); }

  std::string_view Name() {
    const size_t space = set_.find(' ', position_);
    // A missing space, or a space right at the position (an empty name), fails; for "Caption ..."
    // read at 0, the name is "Caption" and the position moves past the space.
    if (space == std::string_view::npos || space == position_) {
      Fail("an entry without a name and its separator");
    }
    std::string_view name = set_.substr(position_, space - position_);
    position_ = space + 1;
    return name;
  }

  PropertyValue Value(PropertyType type, std::string_view name) {
    switch (type) {
      case PropertyType::Int32:
        // The unsigned bits are read back as signed, so bytes FF FF FF FF give -1.
        return static_cast<int32_t>(BigEndian32(name));
      case PropertyType::Boolean:
        // Any nonzero byte counts as true.
        return Bytes(1, name)[0] != 0;
      case PropertyType::Color: {
        std::string_view rgb = Bytes(3, name);
        return Color{static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]), static_cast<uint8_t>(rgb[2])};
      }
      case PropertyType::String: {
        const uint32_t length = BigEndian32(name);
        return std::string(Bytes(length, name));
      }
    }
    Fail("an unknown property type");
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw PropertySetException("The design set of " + std::string(className_) + " has " + what + " at byte " +
                               std::to_string(position_));
  }

 private:
  uint32_t BigEndian32(std::string_view name) {
    std::string_view bytes = Bytes(4, name);
    uint32_t value = 0;
    for (char byte : bytes) {
      // Each byte shifts the earlier ones up: bytes 00 00 01 02 give 258.
      value = (value << 8) | static_cast<uint8_t>(byte);
    }
    return value;
  }

  std::string_view Bytes(size_t count, std::string_view name) {
    // Comparing with the bytes left, not position plus count, cannot overflow; a count of 0 always
    // passes.
    if (count > set_.size() - position_) {
      Fail("an entry that ends early (" + std::string(name) + ")");
    }
    std::string_view bytes = set_.substr(position_, count);
    position_ += count;
    return bytes;
  }

  std::string_view set_;
  std::string_view className_;
  size_t position_ = 0;
};
}  // namespace

void SetProperties(Object& object, std::string_view set) {
  const ClassInfo& info = object.Class();
  SetReader reader(set, info.name);
  while (!reader.AtEnd()) {
    const std::string_view name = reader.Name();
    const Property* property = info.FindProperty(name);
    if (property == nullptr) {
      // Fail throws, so the setter below never sees a null property; the position it reports lies
      // just past the name.
      reader.Fail("a property that the object lacks (" + std::string(name) + ")");
    }
    property->set(object, reader.Value(property->type, name));
  }
}

}  // namespace fw
