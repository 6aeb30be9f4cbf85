#include "framework/textstream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "framework/errors.h"
#include "framework/lineends.h"
#include "framework/text.h"

namespace fw {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kBlock = lineends::BlockSize;

std::string Describe(const char* action, const std::string& path, int errorNumber) {
  return std::string(action) + " \"" + path + "\": " + std::generic_category().message(errorNumber);
}

// What a path names when it is not a regular file, for the error message.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) {
    return "a folder";
  }
  if (S_ISFIFO(mode)) {
    return "a named pipe";
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return "a device";
  }
  if (S_ISSOCK(mode)) {
    return "a socket";
  }
  return "a special file";
}

}  // namespace

std::shared_ptr<TextInputStream> TextInputStream::Open(const FolderItem& item) {
  const std::string path = item.AbsolutePath();
  // Without blocking: opening a named pipe would otherwise wait for a writer that never comes.
  const int descriptor = ::open(item.Path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    const int error = errno != 0 ? errno : EIO;
    throw IOException(error, Describe("Cannot open", path, error));
  }
  // Only a regular file ends: a pipe or a device such as /dev/zero would be read forever.
  struct stat info {};
  if (fstat(descriptor, &info) != 0) {
    const int error = errno;
    ::close(descriptor);
    throw IOException(error, Describe("Cannot open", path, error));
  }
  if (!S_ISREG(info.st_mode)) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ::close(descriptor);
    throw IOException(error, "Cannot open \"" + path + "\": it is " + KindOf(info.st_mode) + ", not a regular file");
  }
  // A regular file never blocks; reads go back to the ordinary kind.
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(descriptor, "rb");
  if (file == nullptr) {
    const int error = errno != 0 ? errno : EIO;
    ::close(descriptor);
    throw IOException(error, Describe("Cannot open", path, error));
  }
  // The stream reads whole chunks itself, so the library's own buffer would only add a copy.
  std::setvbuf(file, nullptr, _IONBF, 0);
  try {
    return std::shared_ptr<TextInputStream>(new TextInputStream(file, path));
  } catch (...) {
    std::fclose(file);
    throw;
  }
}

TextInputStream::TextInputStream(std::FILE* file, std::string path)
    : file_(file),
      path_(std::move(path)),
      buffer_(new char[ChunkSize + kBlock]()),
      marks_(new uint64_t[ChunkSize / kBlock + 1]()),
      highs_(new uint64_t[ChunkSize / kBlock + 1]()) {}

TextInputStream::~TextInputStream() { Close(); }

void TextInputStream::Close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  buffer_.reset();
  marks_.reset();
  highs_.reset();
  length_ = 0;
  position_ = 0;
  exhausted_ = true;
}

size_t TextInputStream::ReadInto(char* at, size_t room) {
  errno = 0;
  const size_t got = std::fread(at, 1, room, file_);
  if (got < room) {
    if (std::ferror(file_)) {
      readError_ = errno != 0 ? errno : EIO;
      exhausted_ = true;
    } else if (std::feof(file_) || got == 0) {
      exhausted_ = true;
    }
  }
  return got;
}

// Makes at least one unread byte available; false at the end of the file or after a failed read.
bool TextInputStream::Fill() {
  while (position_ >= length_) {
    if (exhausted_) {
      return false;
    }
    char* data = buffer_.get();
    length_ = ReadInto(data, ChunkSize);
    position_ = 0;
    if (atStart_) {
      atStart_ = false;
      while (length_ < kByteOrderMark.size() && !exhausted_) {
        length_ += ReadInto(data + length_, ChunkSize - length_);
      }
      if (std::string_view(data, length_).starts_with(kByteOrderMark)) {
        position_ = kByteOrderMark.size();
      }
    }
    // A carriage return that ended the previous chunk and this chunk's line feed are one line ending.
    if (pendingCarriageReturn_ && position_ < length_) {
      pendingCarriageReturn_ = false;
      if (data[position_] == '\n') {
        ++position_;
      }
    }
    // Marks after the stop mark at length_ are never reached, so the bytes beyond the data may
    // be left from the chunk before.
    chunkAscii_ = lineends::Mark(data, length_ / kBlock + 1, marks_.get(), length_, highs_.get());
    marks_[length_ / kBlock] |= uint64_t{1} << (length_ % kBlock);
    markWord_ = position_ / kBlock;
    pendingMarks_ = marks_[markWord_] & (~uint64_t{0} << (position_ % kBlock));
  }
  return true;
}

bool TextInputStream::EndOfFile() { return position_ >= length_ && !Fill() && readError_ == 0; }

std::string TextInputStream::ReadLine() {
  std::string line;
  ReadLine(line);
  return line;
}

void TextInputStream::ReadInPasses(std::string* const* into, size_t count) {
  if (count == 0) {
    return;
  }
  size_t slot = 0;
  for (;;) {
    if (slot == 0 && EndOfFile()) {
      break;
    }
    if (position_ < length_) {
      slot = ReadPassLinesInChunk(into, count, slot);
      if (slot == 0 && EndOfFile()) {
        break;
      }
    }
    // A line across chunks, or none left in this pass.
    ReadTrimmedLine(*into[slot]);
    slot = slot + 1 == count ? 0 : slot + 1;
  }
}

size_t TextInputStream::ReadPassLinesInChunk(std::string* const* into, size_t count, size_t slot) {
  // Each text's latest line in this chunk, [begin, end); most are overwritten before the chunk ends.
  if (latest_.size() != count) {
    latest_.assign(count, {});
  }
  std::pair<size_t, size_t>* latest = latest_.data();
  const char* data = buffer_.get();
  const uint64_t* marks = marks_.get();
  const size_t length = length_;
  const size_t first = slot;
  size_t lines = 0;
  size_t position = position_;
  size_t word = markWord_;
  uint64_t pending = pendingMarks_;
  while (position < length) {
    while (pending == 0) {
      pending = marks[++word];
    }
    const size_t end = word * kBlock + static_cast<size_t>(std::countr_zero(pending));
    if (end == length) {
      break;  // the line goes on in the next chunk
    }
    pending &= pending - 1;
    latest[slot] = {position, end};
    slot = slot + 1 == count ? 0 : slot + 1;
    ++lines;
    position = end + 1;
    if (data[end] == '\r') {
      if (position == length) {
        pendingCarriageReturn_ = true;
      } else if (data[position] == '\n') {
        ++position;
        while (pending == 0) {
          pending = marks[++word];
        }
        pending &= pending - 1;
      }
    }
  }
  position_ = position;
  markWord_ = word;
  pendingMarks_ = pending;
  // The texts given a line, in the order they were first given one. Only these lines are decoded
  // in a chunk that is not plain ASCII; trimming first changes nothing, as only ASCII is trimmed.
  const bool ascii = chunkAscii_;
  for (size_t k = 0, at = first; k < std::min(lines, count); ++k, at = at + 1 == count ? 0 : at + 1) {
    auto [begin, end] = latest[at];
    TrimRange(data, begin, end);
    if (ascii || IsAscii(begin, end)) {
      Store(*into[at], data + begin, end - begin);
    } else {
      StoreDecoded(*into[at], data + begin, end - begin);
    }
  }
  return slot;
}

void TextInputStream::StoreChecked(std::string& into, size_t begin, size_t end) const {
  if (IsAscii(begin, end)) {
    Store(into, buffer_.get() + begin, end - begin);
  } else {
    StoreDecoded(into, buffer_.get() + begin, end - begin);
  }
}

void TextInputStream::StoreDecoded(std::string& into, const char* from, size_t length) {
  if (IsValidUtf8(std::string_view(from, length))) {
    Store(into, from, length);
  } else {
    MacRomanToUtf8(std::string_view(from, length), into);
  }
}

bool TextInputStream::ReadLineOn(std::string& line, bool ascii, bool read) {
  for (;;) {
    if (position_ >= length_ && !Fill()) {
      if (readError_ != 0) {
        throw IOException(readError_, Describe("Cannot read", path_, readError_));
      }
      break;
    }
    read = true;
    ascii = ascii && chunkAscii_;
    const char* data = buffer_.get();
    const size_t end = NextLineEnd();
    line.append(data + position_, end - position_);
    position_ = end + 1;
    if (end == length_) {
      continue;  // the line goes on in the next chunk
    }
    if (data[end] == '\r') {
      SkipLineFeedAfterCarriageReturn();
    }
    break;
  }
  // Decided per line: a file from an older Mac may mix its own encoding with UTF-8 lines.
  if (!ascii && !IsValidUtf8(line)) {
    line = Utf8OrMacRoman(line);
  }
  return read;
}

}  // namespace fw
