#pragma once

#include <cstddef>
#include <cstdint>

// Finding line endings a block at a time, for the text reader.
namespace fw::lineends {

inline constexpr size_t BlockSize = 64;

// For each 64-byte block of the data, one word of marks: bit k of marks[i] is set when byte k of
// block i is a line feed or a carriage return.
void Mark(const char* data, size_t blocks, uint64_t* marks);

// The same, in plain C++ for every processor; Mark uses it where no vector instructions serve.
void MarkPortable(const char* data, size_t blocks, uint64_t* marks);

}  // namespace fw::lineends
