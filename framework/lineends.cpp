#include "framework/lineends.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fw::lineends {

namespace {

// The high bit of each byte of the word that is zero, and no other bit.
constexpr uint64_t ZeroBytes(uint64_t word) {
  constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
  return ~(((word & low7) + low7) | word | low7);
}

}  // namespace

void MarkPortable(const char* data, size_t blocks, uint64_t* marks) {
  constexpr uint64_t ones = 0x0101010101010101ULL;
  for (size_t i = 0; i < blocks; ++i) {
    const char* block = data + BlockSize * i;
    uint64_t blockMarks = 0;
    for (size_t k = 0; k < BlockSize / 8; ++k) {
      // Byte b of the block is byte b of the word on every processor (the compiler makes it one load).
      uint64_t word = 0;
      for (size_t b = 0; b < 8; ++b) {
        word |= static_cast<uint64_t>(static_cast<unsigned char>(block[8 * k + b])) << (8 * b);
      }
      const uint64_t ends = (ZeroBytes(word ^ (ones * '\n')) | ZeroBytes(word ^ (ones * '\r'))) >> 7;
      // Gathers the low bit of each byte into the top byte, byte b to bit 56 + b.
      blockMarks |= ((ends * 0x0102040810204080ULL) >> 56) << (8 * k);
    }
    marks[i] = blockMarks;
  }
}

void Mark(const char* data, size_t blocks, uint64_t* marks) {
#if defined(__SSE2__)
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  for (size_t i = 0; i < blocks; ++i) {
    uint64_t blockMarks = 0;
    for (size_t k = 0; k < BlockSize / 16; ++k) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + BlockSize * i + 16 * k));
      const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn));
      blockMarks |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(ends))) << (16 * k);
    }
    marks[i] = blockMarks;
  }
#else
  MarkPortable(data, blocks, marks);
#endif
}

}  // namespace fw::lineends
