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

std::string NotARegularFile(const std::string& path, mode_t mode) {
  return "Cannot open \"" + path + "\": it is " + KindOf(mode) + ", not a regular file";
}

}  // namespace

std::shared_ptr<TextInputStream> TextInputStream::Open(const FolderItem& item) {
  const std::string path = item.AbsolutePath();
  // Without blocking: opening a named pipe would otherwise wait for a writer that never comes.
  const int descriptor = ::open(item.Path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    const int error = errno != 0 ? errno : EIO;
    // A socket cannot be opened at all (ENXIO, "No such device or address"): name what is there.
    struct stat info {};
    if (error == ENXIO && ::stat(item.Path().c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      throw IOException(EINVAL, NotARegularFile(path, info.st_mode));
    }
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
    throw IOException(error, NotARegularFile(path, info.st_mode));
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
      highs_(new uint64_t[ChunkSize / kBlock + 1]()),
      returns_(new uint64_t[ChunkSize / kBlock + 1]()) {}

TextInputStream::~TextInputStream() { Close(); }

void TextInputStream::Close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  buffer_.reset();
  marks_.reset();
  highs_.reset();
  returns_.reset();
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
    chunkAscii_ = lineends::Mark(data, length_ / kBlock + 1, marks_.get(), length_, highs_.get(), returns_.get());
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
  // Only the lines that end in this chunk are read here. Of those only each text's latest is
  // copied, so the lines are counted a word of marks at a time and only the last `count` are
  // looked for, from the end of the chunk back.
  const char* data = buffer_.get();
  const uint64_t* marks = marks_.get();
  const uint64_t* returns = returns_.get();
  const size_t length = length_;
  const size_t firstWord = position_ / kBlock;
  const size_t lastWord = length / kBlock;
  // The line ends of a word: every mark but a line feed right after a carriage return, which
  // belongs to that line ending; none before position_, and none from length_ on (the stop mark).
  const auto ends = [&](size_t word) {
    const uint64_t before = word > 0 ? returns[word - 1] >> (kBlock - 1) : 0;
    uint64_t found = marks[word] & ~(~returns[word] & (returns[word] << 1 | before));
    if (word == firstWord) {
      found &= ~uint64_t{0} << (position_ % kBlock);
    }
    if (word == lastWord) {
      found &= (uint64_t{1} << (length % kBlock)) - 1;
    }
    return found;
  };
  size_t lines = 0;
  for (size_t word = firstWord; word <= lastWord; ++word) {
    lines += static_cast<size_t>(std::popcount(ends(word)));
  }
  if (lines == 0) {
    return slot;  // the line goes on in the next chunk
  }
  // The ends of the lines kept, and of the one before them when there is one, latest first.
  const size_t kept = std::min(lines, count);
  const size_t wanted = kept < lines ? kept + 1 : kept;
  keptEnds_.resize(count + 1);
  size_t* found = keptEnds_.data();
  size_t n = 0;
  for (size_t word = lastWord + 1; n < wanted && word-- > firstWord;) {
    for (uint64_t bits = ends(word); bits != 0 && n < wanted;) {
      const int bit = std::bit_width(bits) - 1;
      found[n++] = word * kBlock + static_cast<size_t>(bit);
      bits &= ~(uint64_t{1} << bit);
    }
  }
  // Where the line after an end begins: past its line ending, a carriage return and line feed whole.
  const auto after = [&](size_t end) {
    return end + 1 + (data[end] == '\r' && end + 1 < length && data[end + 1] == '\n' ? 1 : 0);
  };
  // Only the kept lines are decoded in a chunk that is not plain ASCII; trimming first changes
  // nothing, as only ASCII is trimmed.
  const bool ascii = chunkAscii_;
  size_t begin = kept < lines ? after(found[kept]) : position_;
  size_t at = (slot + (lines - kept)) % count;
  for (size_t k = kept; k-- > 0;) {
    const size_t end = found[k];
    size_t from = begin;
    size_t to = end;
    TrimRange(data, from, to);
    if (ascii || IsAscii(from, to)) {
      Store(*into[at], data + from, to - from);
    } else {
      StoreDecoded(*into[at], data + from, to - from);
    }
    begin = after(end);
    at = at + 1 == count ? 0 : at + 1;
  }
  const size_t last = found[0];
  if (data[last] == '\r' && last + 1 == length) {
    pendingCarriageReturn_ = true;
  }
  position_ = begin;
  markWord_ = position_ / kBlock;
  pendingMarks_ = marks[markWord_] & (~uint64_t{0} << (position_ % kBlock));
  return at;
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
