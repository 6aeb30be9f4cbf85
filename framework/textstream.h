#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "framework/folderitem.h"

namespace fw {

// Reads a text file line by line without holding it in memory. A line feed, a carriage return
// followed by a line feed, and a lone carriage return each end a line; a line ending directly
// before the end of the file makes no further line. Lines are UTF-8 (a leading byte-order mark is
// dropped, invalid bytes become U+FFFD, a NUL byte is an ordinary character).
class TextInputStream {
 public:
  // Opens the item for reading; raises IOException (with the system's error number) when it cannot.
  static std::shared_ptr<TextInputStream> Open(const FolderItem& item);

  ~TextInputStream();
  TextInputStream(const TextInputStream&) = delete;
  TextInputStream& operator=(const TextInputStream&) = delete;

  // True once every line has been read.
  bool EndOfFile();
  // The next line without its line ending; the empty text once the end is reached.
  // Raises IOException when the read fails.
  std::string ReadLine();
  void Close();

 private:
  TextInputStream(std::FILE* file, std::string path);
  bool Fill();

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string buffer_;
  size_t position_ = 0;
  bool atStart_ = true;
  bool pendingCarriageReturn_ = false;
  bool exhausted_ = false;
};

}  // namespace fw
