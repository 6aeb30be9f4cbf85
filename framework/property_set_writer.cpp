/*
 * Builds the byte string SetProperties reads. Each Add call appends one entry to bytes_: the
 * checked name, a space, then the value in the width its type sets. Entries keep the order of the
 * calls, and each Add returns the writer so calls can chain.
 */
#include "framework/property_set_writer.h"

#include <stdexcept>

namespace fw {

std::string JoinList(const std::vector<std::string_view>& items) {
  std::string joined;
  // {"a", "b"} gives "a\rb"; an empty list gives an empty string.
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      joined += '\r';
    }
    joined += items[i];
  }
  return joined;
}

void PropertySetWriter::Name(std::string_view name) {
  // A name with a space would end early when read back.
  if (name.empty() || name.find(' ') != std::string_view::npos) {
    throw std::invalid_argument("a design property name must be a non-empty word");
  }
  bytes_ += name;
  bytes_ += ' ';
}

void PropertySetWriter::BigEndian32(uint32_t value) {
  // Most significant byte first: 258 becomes 00 00 01 02.
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes_ += static_cast<char>((value >> shift) & 0xFF);
  }
}

PropertySetWriter& PropertySetWriter::AddInt32(std::string_view name, int32_t value) {
  Name(name);
  // The cast keeps the bits, so -1 is written as FF FF FF FF, which the reader turns back into -1.
  BigEndian32(static_cast<uint32_t>(value));
  return *this;
}

PropertySetWriter& PropertySetWriter::AddBoolean(std::string_view name, bool value) {
  Name(name);
  bytes_ += static_cast<char>(value ? 1 : 0);
  return *this;
}

PropertySetWriter& PropertySetWriter::AddColor(std::string_view name, Color value) {
  Name(name);
  bytes_ += static_cast<char>(value.red);
  bytes_ += static_cast<char>(value.green);
  bytes_ += static_cast<char>(value.blue);
  return *this;
}

PropertySetWriter& PropertySetWriter::AddString(std::string_view name, std::string_view value) {
  // Checked before Name, so a text too long for the field leaves bytes_ unchanged.
  if (value.size() > UINT32_MAX) {
    throw std::length_error("a design property text is too long for its length field");
  }
  Name(name);
  BigEndian32(static_cast<uint32_t>(value.size()));
  bytes_ += value;
  return *this;
}

PropertySetWriter& PropertySetWriter::AddList(std::string_view name, const std::vector<std::string_view>& items) {
  return AddString(name, JoinList(items));
}

PropertySetWriter& PropertySetWriter::Add(std::string_view name, const PropertyValue& value) {
  struct Visitor {
    PropertySetWriter& writer;
    std::string_view name;
    void operator()(int32_t v) const { writer.AddInt32(name, v); }
    void operator()(bool v) const { writer.AddBoolean(name, v); }
    void operator()(const Color& v) const { writer.AddColor(name, v); }
    void operator()(const std::string& v) const { writer.AddString(name, v); }
  };
  // The variant's held type picks the matching typed Add, so the bytes equal those of a direct
  // call.
  std::visit(Visitor{*this, name}, value);
  return *this;
}

}  // namespace fw
