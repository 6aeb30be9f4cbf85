/*
 * Marks line endings a 64-byte block at a time, producing one bitmask per block each for line
 * ends, non-ASCII bytes and carriage returns. Mark picks AVX2 when the running processor reports
 * it, else the SSE2 loop when compiled in, else MarkPortable. Every path fills the same masks and
 * returns whether no high bit is set among the bytes before `ascii`. The caller must provide
 * `blocks` whole blocks of readable data and arrays of that length.
 */
#include "framework/lineends.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Defined only for x86-64 GCC-compatible builds; HasAvx2 still checks the running processor before
// the AVX2 path is used.
#define FW_LINEENDS_AVX2 1
#endif

namespace fw::lineends {

namespace {

// The high bit of each byte of the word that is zero, and no other bit.
constexpr uint64_t ZeroBytes(uint64_t word) {
  // Adding low7 to the low seven bits sets a byte's bit 7 unless those bits are zero, with no
  // carry into the next byte; OR-ing in the word catches bytes whose own bit 7 is set. After the
  // inversion, only zero bytes keep bit 7: byte 0x00 gives 0x7F, inverted 0x80, while 0x05 gives
  // 0xFF, inverted 0x00.
  constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
  return ~(((word & low7) + low7) | word | low7);
}

// The bytes at or after `ascii` in block `i`, whose high bits do not count.
constexpr uint64_t Beyond(size_t i, size_t ascii) {
  const size_t start = BlockSize * i;
  if (ascii >= start + BlockSize) {
    return 0;
  }
  // Example: ascii = 70 and i = 1 give start 64, so the mask is all ones shifted left by 6,
  // marking bytes 70 to 127 as beyond; with ascii = 0 every byte is beyond and the result is
  // always true.
  return ascii <= start ? ~uint64_t{0} : ~uint64_t{0} << (ascii - start);
}

#if defined(FW_LINEENDS_AVX2)
// Two 32-byte steps a block where the processor has them: the search is a fair share of reading a
// long file.
__attribute__((target("avx2"))) bool MarkAvx2(const char* data, size_t blocks, uint64_t* marks, size_t ascii,
                                               uint64_t* highs, uint64_t* returns) {
  const __m256i lineFeed = _mm256_set1_epi8('\n');
  const __m256i carriageReturn = _mm256_set1_epi8('\r');
  uint64_t high = 0;
  for (size_t i = 0; i < blocks; ++i) {
    const char* block = data + BlockSize * i;
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i upper = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
    const __m256i lowReturns = _mm256_cmpeq_epi8(low, carriageReturn);
    const __m256i upperReturns = _mm256_cmpeq_epi8(upper, carriageReturn);
    const __m256i lowEnds = _mm256_or_si256(_mm256_cmpeq_epi8(low, lineFeed), lowReturns);
    const __m256i upperEnds = _mm256_or_si256(_mm256_cmpeq_epi8(upper, lineFeed), upperReturns);
    // Comparison bytes are 0xFF or 0, so movemask yields one bit per match, low half in bits 0 to
    // 31; the uint32_t cast keeps the int from sign-extending over the upper half.
    marks[i] = static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(lowEnds))) |
               static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(upperEnds))) << 32;
    // On the raw bytes, movemask reads their own high bits, which are exactly the non-ASCII bytes.
    const uint64_t highBits = static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(low))) |
                              static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(upper))) << 32;
    high |= highBits & ~Beyond(i, ascii);
    if (highs != nullptr) {
      highs[i] = highBits;
    }
    if (returns != nullptr) {
      returns[i] = static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(lowReturns))) |
                   static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(upperReturns))) << 32;
    }
  }
  return high == 0;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

bool MarkPortable(const char* data, size_t blocks, uint64_t* marks, size_t ascii, uint64_t* highs,
                  uint64_t* returns) {
  constexpr uint64_t ones = 0x0101010101010101ULL;
  bool plain = true;
  for (size_t i = 0; i < blocks; ++i) {
    const char* block = data + BlockSize * i;
    uint64_t blockMarks = 0;
    uint64_t highBits = 0;
    uint64_t returnBits = 0;
    for (size_t k = 0; k < BlockSize / 8; ++k) {
      // Byte b of the block is byte b of the word on every processor (the compiler makes it one load).
      uint64_t word = 0;
      for (size_t b = 0; b < 8; ++b) {
        word |= static_cast<uint64_t>(static_cast<unsigned char>(block[8 * k + b])) << (8 * b);
      }
      // XOR with the repeated byte turns matches into zero bytes; ZeroBytes marks those at bit 7,
      // and the shift moves the mark to bit 0 of each byte.
      const uint64_t carriageReturns = ZeroBytes(word ^ (ones * '\r')) >> 7;
      const uint64_t ends = (ZeroBytes(word ^ (ones * '\n')) >> 7) | carriageReturns;
      // Gathers the low bit of each byte into the top byte, byte b to bit 56 + b.
      blockMarks |= ((ends * 0x0102040810204080ULL) >> 56) << (8 * k);
      returnBits |= ((carriageReturns * 0x0102040810204080ULL) >> 56) << (8 * k);
      // Shifting by 7 and masking with ones moves each byte's high bit to its low bit, which is
      // then gathered the same way into the non-ASCII mask.
      highBits |= (((word >> 7) & ones) * 0x0102040810204080ULL >> 56) << (8 * k);
    }
    marks[i] = blockMarks;
    if (returns != nullptr) {
      returns[i] = returnBits;
    }
    if (highs != nullptr) {
      highs[i] = highBits;
    }
    plain = plain && (highBits & ~Beyond(i, ascii)) == 0;
  }
  return plain;
}

bool Mark(const char* data, size_t blocks, uint64_t* marks, size_t ascii, uint64_t* highs, uint64_t* returns) {
#if defined(FW_LINEENDS_AVX2)
  if (HasAvx2()) {
    return MarkAvx2(data, blocks, marks, ascii, highs, returns);
  }
#endif
#if defined(__SSE2__)
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  uint64_t high = 0;
  for (size_t i = 0; i < blocks; ++i) {
    uint64_t blockMarks = 0;
    uint64_t highBits = 0;
    uint64_t returnBits = 0;
    for (size_t k = 0; k < BlockSize / 16; ++k) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + BlockSize * i + 16 * k));
      const __m128i carriageReturns = _mm_cmpeq_epi8(bytes, carriageReturn);
      const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), carriageReturns);
      blockMarks |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(ends))) << (16 * k);
      returnBits |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(carriageReturns))) << (16 * k);
      highBits |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(bytes))) << (16 * k);
    }
    marks[i] = blockMarks;
    if (returns != nullptr) {
      returns[i] = returnBits;
    }
    high |= highBits & ~Beyond(i, ascii);
    if (highs != nullptr) {
      highs[i] = highBits;
    }
  }
  return high == 0;
#else
  return MarkPortable(data, blocks, marks, ascii, highs, returns);
#endif
}

}  // namespace fw::lineends
