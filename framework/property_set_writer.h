#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/object.h"

namespace fw {

// Joins list items the way a design set stores them: one carriage return between items,
// none after the last.
std::string JoinList(const std::vector<std::string_view>& items);

// Writes a design property set, the byte string that SetProperties reads back: each entry is the
// name, one space and the value (Int32 4 bytes big-endian, Boolean 1 byte, Color 3 bytes r,g,b,
// String a 4-byte big-endian length and the bytes).
class PropertySetWriter {
 public:
  PropertySetWriter& AddInt32(std::string_view name, int32_t value);
  PropertySetWriter& AddBoolean(std::string_view name, bool value);
  PropertySetWriter& AddColor(std::string_view name, Color value);
  PropertySetWriter& AddString(std::string_view name, std::string_view value);
  PropertySetWriter& AddList(std::string_view name, const std::vector<std::string_view>& items);
  // The value's own type picks the encoding.
  PropertySetWriter& Add(std::string_view name, const PropertyValue& value);

  const std::string& Bytes() const { return bytes_; }

 private:
  void Name(std::string_view name);
  void BigEndian32(uint32_t value);

  std::string bytes_;
};

}  // namespace fw
