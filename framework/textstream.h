#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/folderitem.h"
#include "framework/lineends.h"
#include "framework/text.h"

namespace fw {

// Reads a text file line by line without holding it in memory. A line feed, a carriage return
// followed by a line feed, and a lone carriage return each end a line; a line ending directly
// before the end of the file makes no further line. A leading UTF-8 byte-order mark is dropped; a
// line that is valid UTF-8 is read as UTF-8, any other line as Mac OS Roman, the encoding of older
// Mac systems, in which every byte is a character (a NUL byte is an ordinary character).
class TextInputStream {
 public:
  // Bytes read from the file at a time; memory use stays near this however long the file is.
  static constexpr size_t ChunkSize = 64 * 1024;

  // Opens the item for reading; raises IOException (with the system's error number) when it cannot.
  static std::shared_ptr<TextInputStream> Open(const FolderItem& item);

  ~TextInputStream();
  TextInputStream(const TextInputStream&) = delete;
  TextInputStream& operator=(const TextInputStream&) = delete;

  // True once every line has been read. False after a failed read, so that ReadLine reports it.
  bool EndOfFile();
  // The next line without its line ending; the empty text once the end is reached.
  // Raises IOException when the read fails.
  std::string ReadLine();
  // The same line into `into`, whose storage is reused: no allocation per line once it is large
  // enough. False, with `into` empty, when no line was left to read.
  bool ReadLine(std::string& into);
  // The same, trimmed as Trim does: what the settings import stores. A plain line is trimmed before
  // it is copied, so only the value itself is copied and it is not looked at again.
  bool ReadTrimmedLine(std::string& into);
  // Reads the rest of the file in passes of `count` lines, as ReadTrimmedLine into each text in turn
  // while the file is not at its end before a pass: the texts hold the last pass, a short pass leaves
  // the rest empty. Within a chunk only each text's latest line is copied, when the chunk is done.
  void ReadInPasses(std::string* const* into, size_t count);
  void Close();

 private:
  TextInputStream(std::FILE* file, std::string path);
  bool Fill();
  size_t ReadInto(char* at, size_t room);
  size_t NextLineEnd();
  // After a line that ended with a carriage return: a line feed right after it belongs to it.
  void SkipLineFeedAfterCarriageReturn();
  // Reads on where the inline path stops, at the end of the chunk; `line` holds what was read of
  // the line so far, and `ascii` whether that was in plain ASCII chunks only.
  bool ReadLineOn(std::string& line, bool ascii, bool read);
  // Whether the bytes [begin, end) of the chunk are all ASCII.
  bool IsAscii(size_t begin, size_t end) const;
  template <bool Trimmed>
  bool ReadLineAs(std::string& into);
  // The lines that end inside the present chunk, for ReadInPasses from text `slot` on; returns the
  // next text's slot.
  size_t ReadPassLinesInChunk(std::string* const* into, size_t count, size_t slot);
  // Where a line of the chunk is left once trimmed: [begin, end) narrowed.
  static void TrimRange(const char* data, size_t& begin, size_t& end);
  static void Store(std::string& into, const char* from, size_t length);
  // Store for a line of a chunk that is not plain ASCII: [begin, end) of the chunk.
  void StoreChecked(std::string& into, size_t begin, size_t end) const;
  // Store for a line that is not ASCII: as it is when it is valid UTF-8, else decoded.
  static void StoreDecoded(std::string& into, const char* from, size_t length);
  static void CopyShort(char* to, const char* from, size_t length);

  std::FILE* file_ = nullptr;
  std::string path_;
  // The chunk being read, followed by a block of zero bytes.
  std::unique_ptr<char[]> buffer_;
  // One word of line-end marks for each 64 bytes of the chunk, with a mark at length_ that stops
  // the search there.
  std::unique_ptr<uint64_t[]> marks_;
  size_t length_ = 0;
  size_t position_ = 0;
  // The marks of word markWord_ at or after position_ that are not yet used.
  size_t markWord_ = 0;
  uint64_t pendingMarks_ = 0;
  // One word for each 64 bytes of the chunk, a bit set for each byte that is not ASCII, so that
  // only the lines with such a byte are checked as UTF-8.
  std::unique_ptr<uint64_t[]> highs_;
  // The same for the carriage returns alone, so that a line feed after one is known without
  // looking at the bytes.
  std::unique_ptr<uint64_t[]> returns_;
  // Whether the chunk is plain ASCII, so that its lines need no UTF-8 check.
  bool chunkAscii_ = true;
  bool atStart_ = true;
  bool pendingCarriageReturn_ = false;
  bool exhausted_ = false;
  int readError_ = 0;
  // ReadInPasses' ends of the lines kept from the present chunk, latest first.
  std::vector<size_t> keptEnds_;
};

// The offset of the next line feed or carriage return in the chunk, or length_ when none is left.
inline size_t TextInputStream::NextLineEnd() {
  while (pendingMarks_ == 0) {
    pendingMarks_ = marks_[++markWord_];
  }
  const size_t end = markWord_ * lineends::BlockSize + static_cast<size_t>(std::countr_zero(pendingMarks_));
  pendingMarks_ &= pendingMarks_ - 1;
  return end;
}

inline void TextInputStream::SkipLineFeedAfterCarriageReturn() {
  if (position_ == length_) {
    pendingCarriageReturn_ = true;
  } else if (buffer_[position_] == '\n') {
    ++position_;
    NextLineEnd();
  }
}

// Copies a line. One of 4 to 16 bytes takes two overlapping fixed-size moves, which the compiler
// keeps inline: a library call costs more than such a short line's whole copy.
inline void TextInputStream::CopyShort(char* to, const char* from, size_t length) {
  if (length >= 8 && length <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + length - 8, from + length - 8, 8);
  } else if (length >= 4 && length < 8) {
    std::memcpy(to, from, 4);
    std::memcpy(to + length - 4, from + length - 4, 4);
  } else {
    std::memcpy(to, from, length);
  }
}

inline void TextInputStream::TrimRange(const char* data, size_t& begin, size_t& end) {
  while (begin < end && IsTrimmedByte(data[begin])) {
    ++begin;
  }
  while (end > begin && IsTrimmedByte(data[end - 1])) {
    --end;
  }
}

inline void TextInputStream::Store(std::string& into, const char* from, size_t length) {
  if (length <= into.size()) {
    // A text reused line after line is mostly long enough already: shortening it and copying in
    // place stays inline, where append is a library call.
    into.resize(length);
    CopyShort(into.data(), from, length);
  } else {
    // Lighter than assign, which must allow for a source inside the text itself.
    into.clear();
    into.append(from, length);
  }
}

inline bool TextInputStream::IsAscii(size_t begin, size_t end) const {
  if (begin >= end) {
    return true;
  }
  const size_t last = (end - 1) / lineends::BlockSize;
  size_t word = begin / lineends::BlockSize;
  uint64_t high = highs_[word] & (~uint64_t{0} << (begin % lineends::BlockSize));
  while (word < last) {
    if (high != 0) {
      return false;
    }
    high = highs_[++word];
  }
  return (high & (~uint64_t{0} >> (lineends::BlockSize - 1 - (end - 1) % lineends::BlockSize))) == 0;
}

// Inline for the common case, which is most of the cost of a long file: a line that ends inside the
// chunk already read; only one that is not ASCII takes a call, to be checked and maybe decoded.
template <bool Trimmed>
inline bool TextInputStream::ReadLineAs(std::string& into) {
  if (position_ >= length_) {
    into.clear();
    const bool read = ReadLineOn(into, true, false);
    if constexpr (Trimmed) {
      TrimInPlace(into);
    }
    return read;
  }
  const char* data = buffer_.get();
  const size_t end = NextLineEnd();
  size_t begin = position_;
  size_t last = end;
  if constexpr (Trimmed) {
    // A line that goes on in the next chunk is trimmed once it is whole.
    if (end != length_) {
      TrimRange(data, begin, last);
    }
  }
  // A line that goes on in the next chunk is checked once it is whole; trimming before the check
  // is as good as after, as only ASCII is trimmed.
  if (chunkAscii_ || end == length_) [[likely]] {
    Store(into, data + begin, last - begin);
  } else {
    StoreChecked(into, begin, last);
  }
  position_ = end + 1;
  if (end == length_) {
    const bool read = ReadLineOn(into, chunkAscii_, true);  // the line goes on in the next chunk
    if constexpr (Trimmed) {
      TrimInPlace(into);
    }
    return read;
  }
  if (data[end] == '\r') {
    SkipLineFeedAfterCarriageReturn();
  }
  return true;
}

inline bool TextInputStream::ReadLine(std::string& into) { return ReadLineAs<false>(into); }

inline bool TextInputStream::ReadTrimmedLine(std::string& into) { return ReadLineAs<true>(into); }

}  // namespace fw
