#pragma once

#include <cstddef>
#include <cstdint>

// Finding line endings a block at a time, for the text reader.
namespace fw::lineends {

inline constexpr size_t BlockSize = 64;

// For each 64-byte block of the data, one word of marks: bit k of marks[i] is set when byte k of
// block i is a line feed or a carriage return. In the same pass, so that the data is read once:
// whether the first `ascii` bytes are all plain ASCII (below 0x80), and, where they are given, one
// word for each block in `highs`, bit k set when byte k is not ASCII, and in `returns`, bit k set
// when byte k is a carriage return.
bool Mark(const char* data, size_t blocks, uint64_t* marks, size_t ascii = 0, uint64_t* highs = nullptr,
          uint64_t* returns = nullptr);

// The same, in plain C++ for every processor; Mark uses it where no vector instructions serve.
bool MarkPortable(const char* data, size_t blocks, uint64_t* marks, size_t ascii = 0, uint64_t* highs = nullptr,
                  uint64_t* returns = nullptr);

}  // namespace fw::lineends
