#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/errors.h"
#include "framework/folderitem.h"
#include "framework/lineends.h"
#include "framework/text.h"
#include "framework/textstream.h"
#include "support/unprivileged.h"

namespace {

using namespace std::string_literals;

constexpr size_t kChunk = fw::TextInputStream::ChunkSize;

class TextInputStreamTest : public testing::Test {
 protected:
  fw::FolderItem Write(const std::string& bytes) {
    const std::filesystem::path path =
        std::filesystem::path(folder_.path().toStdString()) / ("file" + std::to_string(++count_) + ".txt");
    std::ofstream(path, std::ios::binary) << bytes;
    return fw::FolderItem(path);
  }

  // Reads the way the settings import does: lines while the stream is not at its end.
  static std::vector<std::string> ReadAll(const fw::FolderItem& item) {
    const auto stream = fw::TextInputStream::Open(item);
    std::vector<std::string> lines;
    while (!stream->EndOfFile()) {
      lines.push_back(stream->ReadLine());
      if (lines.size() > 1000) {
        ADD_FAILURE() << "the stream never reaches its end";
        break;
      }
    }
    // Reading on at the end gives the empty text and stays at the end.
    EXPECT_EQ(stream->ReadLine(), "");
    EXPECT_EQ(stream->ReadLine(), "");
    EXPECT_TRUE(stream->EndOfFile());
    return lines;
  }

  // The same lines read into one text that is used again for every line, and that holds text of
  // its own before the first read.
  static std::vector<std::string> ReadAllInto(const fw::FolderItem& item) {
    const auto stream = fw::TextInputStream::Open(item);
    std::vector<std::string> lines;
    std::string line = "left over from before, longer than any short-text buffer";
    while (!stream->EndOfFile()) {
      EXPECT_TRUE(stream->ReadLine(line));
      lines.push_back(line);
      if (lines.size() > 1000) {
        ADD_FAILURE() << "the stream never reaches its end";
        break;
      }
    }
    line = "x";
    EXPECT_FALSE(stream->ReadLine(line));
    EXPECT_EQ(line, "");
    return lines;
  }

  // Reads as the settings import does, in passes of `count` texts that hold distinct text before.
  static std::vector<std::string> ReadInPasses(const fw::FolderItem& item, size_t count) {
    std::vector<std::string> texts;
    for (size_t k = 0; k < count; ++k) {
      texts.push_back("before " + std::to_string(k) + ", longer than any short-text buffer");
    }
    std::vector<std::string*> into;
    for (std::string& text : texts) {
      into.push_back(&text);
    }
    const auto stream = fw::TextInputStream::Open(item);
    stream->ReadInPasses(into.data(), into.size());
    EXPECT_TRUE(stream->EndOfFile());
    return texts;
  }

  // What those texts hold after reading `lines`: the last pass, trimmed, the rest of a short pass
  // empty; with no line at all, what they held before.
  static std::vector<std::string> LastPass(const std::vector<std::string>& lines, size_t count) {
    std::vector<std::string> texts;
    for (size_t k = 0; k < count; ++k) {
      texts.push_back("before " + std::to_string(k) + ", longer than any short-text buffer");
    }
    if (!lines.empty()) {
      const size_t start = (lines.size() - 1) / count * count;
      for (size_t k = 0; k < count; ++k) {
        texts[k] = start + k < lines.size() ? fw::Trim(lines[start + k]) : "";
      }
    }
    return texts;
  }

  // Each case's bytes, read every way, give its lines.
  template <class Cases>
  void ExpectLines(const Cases& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const fw::FolderItem item = Write(c.bytes);
      EXPECT_EQ(ReadAll(item), c.lines);
      EXPECT_EQ(ReadAllInto(item), c.lines);
      for (size_t count : {1, 2, 3, 29}) {
        SCOPED_TRACE("passes of " + std::to_string(count));
        EXPECT_EQ(ReadInPasses(item, count), LastPass(c.lines, count));
      }
    }
  }

  QTemporaryDir folder_;
  int count_ = 0;
};

TEST_F(TextInputStreamTest, SplitsLinesAtEveryKindOfLineEnding) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } const cases[] = {
      {"empty file", "", {}},
      {"line feeds", "a\nb\n", {"a", "b"}},
      {"no final line ending", "a\nb", {"a", "b"}},
      {"carriage return and line feed", "a\r\nb\r\n", {"a", "b"}},
      {"lone carriage returns", "a\rb\r", {"a", "b"}},
      {"mixed endings", "a\nb\r\nc\rd", {"a", "b", "c", "d"}},
      {"carriage return before a pair", "a\r\r\nb", {"a", "", "b"}},
      {"line feed then carriage return", "a\n\rb", {"a", "", "b"}},
      {"blank lines kept", "a\n\n\nb\n", {"a", "", "", "b"}},
      {"blank last line", "a\n\n", {"a", ""}},
      {"one line ending", "\n", {""}},
      {"blanks kept", " 1 \t\n", {" 1 \t"}},
      {"byte-order mark dropped", "\xEF\xBB\xBF" "a\nb", {"a", "b"}},
      {"byte-order mark alone", "\xEF\xBB\xBF", {}},
      {"byte-order mark then line ending", "\xEF\xBB\xBF\n", {""}},
      {"byte-order mark inside kept", "a\n\xEF\xBB\xBF" "b", {"a", "\xEF\xBB\xBF" "b"}},
      {"half a byte-order mark is Mac OS Roman", "\xEF\xBB" "a", {"Ôªa"}},
      {"multibyte characters", "Café\n日本\n", {"Café", "日本"}},
      {"a line not UTF-8 is Mac OS Roman", "a\xFF" "b\n\xC3\n\xE2\x82\nCafé", {"aˇb", "√", "‚Ç", "Café"}},
      {"UTF-8 but for the last byte", "Caf\xC3\xA9\xC3\r\nna\xC3\xAFve\xE2\x82", {"Caf√©√", "na√Øve‚Ç"}},
      {"ASCII and UTF-8 lines beside a Mac OS Roman one", "ab\n\x8E\nCafé\r", {"ab", "é", "Café"}},
      {"NUL kept", "a\0b\n\0"s, {"a\0b"s, "\0"s}},
  };
  ExpectLines(cases);
}

TEST_F(TextInputStreamTest, LinesAcrossChunkBoundaries) {
  const std::string fill(kChunk - 1, 'x');
  const std::string longLine(3 * kChunk + 5, 'a');
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } const cases[] = {
      {"pair split by the boundary", fill + "\r\ny\n", {fill, "y"}},
      {"pair split by the boundary at the end", fill + "\r\n", {fill}},
      {"carriage return last in chunk and file", fill + "\r", {fill}},
      {"two carriage returns at the boundary", fill + "\r\rz", {fill, "", "z"}},
      {"line feed last in chunk", fill + "\n", {fill}},
      {"line feed last in chunk, more follows", fill + "\nz", {fill, "z"}},
      {"character split by the boundary", fill + "é\n", {fill + "é"}},
      {"Mac OS Roman byte in the chunk after a plain one", fill + "x\xFF\n", {fill + "x" + "ˇ"}},
      // The whole line decides, not each chunk: the UTF-8 é split by the boundary is no UTF-8 here.
      {"Mac OS Roman line across the boundary", fill + "\xC3\xA9\x8E\nCaf\xC3\xA9\n", {fill + "√©é", "Café"}},
      {"line longer than several chunks", longLine + "\nb", {longLine, "b"}},
      {"byte-order mark and a full chunk", "\xEF\xBB\xBF" + std::string(kChunk - 4, 'x') + "\r\n",
       {std::string(kChunk - 4, 'x')}},
  };
  ExpectLines(cases);
}

TEST_F(TextInputStreamTest, LineEndingsAtEveryPlaceOfTheSearchBlocks) {
  // Line ends are found and counted in 64-byte blocks: a carriage return and line feed split by a
  // block's edge is still one line ending, and a line feed before or after a lone carriage return
  // is not; each run of endings falls at every place of a block.
  struct Case {
    std::string name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  std::vector<Case> cases;
  for (size_t shift = 0; shift < 130; ++shift) {
    const std::string a(shift, 'a');
    cases.push_back({"shift " + std::to_string(shift), a + "\r\nb\r\r\nc\n\rd\r\n\ne\r\n\r\nf" + a,
                     {a, "b", "", "c", "", "d", "", "e", "", "f" + a}});
  }
  ExpectLines(cases);
}

TEST_F(TextInputStreamTest, OnlyLinesWithABytePastAsciiAreDecodedWhereverTheyFallInTheChunk) {
  // The bytes past ASCII are found in 64-byte blocks: a line whose only such byte is its first or its
  // last is decoded at every place in a block and at every length, also across blocks, and the plain
  // lines beside it are kept as they are.
  struct Case {
    std::string name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  std::vector<Case> cases;
  for (size_t shift = 0; shift < 64; ++shift) {
    for (size_t length : {0, 1, 62, 63, 64, 70, 130}) {
      const std::string x(shift, 'x'), y(length, 'y'), z(length, 'z');
      cases.push_back({"shift " + std::to_string(shift) + ", length " + std::to_string(length),
                       x + "\n\x8E" + y + "\r\n" + z + "\xA5\rw" + x,
                       {x, "é" + y, z + "•", "w" + x}});
    }
  }
  ExpectLines(cases);
}

TEST_F(TextInputStreamTest, ReadingIntoATextKeepsItsStorage) {
  std::string bytes;
  for (size_t length : {150, 3, 0, 149, 40}) {
    bytes += std::string(length, 'a') + "\r";
  }
  const auto stream = fw::TextInputStream::Open(Write(bytes));
  std::string line;
  line.reserve(150);
  const char* storage = line.data();
  std::vector<size_t> lengths;
  while (stream->ReadLine(line)) {
    lengths.push_back(line.size());
    EXPECT_EQ(line.data(), storage);
  }
  EXPECT_EQ(lengths, (std::vector<size_t>{150, 3, 0, 149, 40}));
}

TEST_F(TextInputStreamTest, ReadingIntoATextCopiesLinesOfEveryShortLength) {
  // Shorter lines overwrite a longer text in place; every length meets each way of copying.
  std::vector<std::string> expected;
  for (size_t length = 40; length-- > 0;) {
    std::string line;
    for (size_t i = 0; i < length; ++i) {
      line += static_cast<char>('A' + (i * 7 + length) % 26);
    }
    expected.push_back(line);
  }
  std::string bytes;
  for (const auto& line : expected) {
    bytes += line + "\n";
  }
  const std::vector<std::string> rising(expected.rbegin(), expected.rend());
  for (const auto& line : rising) {
    bytes += line + "\r\n";
  }
  expected.insert(expected.end(), rising.begin(), rising.end());
  EXPECT_EQ(ReadAllInto(Write(bytes)), expected);
}

TEST_F(TextInputStreamTest, ReadsPastTheEndGiveEmptyLines) {
  // The settings import makes one read per legacy line a pass and tests the end only before a pass.
  const auto stream = fw::TextInputStream::Open(Write("1\n2\n"));
  ASSERT_FALSE(stream->EndOfFile());
  EXPECT_EQ(stream->ReadLine(), "1");
  EXPECT_EQ(stream->ReadLine(), "2");
  EXPECT_TRUE(stream->EndOfFile());
  EXPECT_EQ(stream->ReadLine(), "");
  EXPECT_TRUE(stream->EndOfFile());
}

TEST_F(TextInputStreamTest, AClosedStreamIsAtItsEnd) {
  const auto stream = fw::TextInputStream::Open(Write("a\nb\n"));
  EXPECT_EQ(stream->ReadLine(), "a");
  stream->Close();
  EXPECT_TRUE(stream->EndOfFile());
  EXPECT_EQ(stream->ReadLine(), "");
  stream->Close();
}

TEST_F(TextInputStreamTest, AMissingFileRaisesWithItsErrorNumber) {
  const std::filesystem::path path = std::filesystem::path(folder_.path().toStdString()) / "missing.txt";
  try {
    fw::TextInputStream::Open(fw::FolderItem(path));
    FAIL() << "no error raised";
  } catch (const fw::IOException& error) {
    EXPECT_EQ(error.ErrorNumber(), ENOENT);
    EXPECT_NE(error.Message().find(path.string()), std::string::npos) << error.Message();
  }
}

TEST_F(TextInputStreamTest, AFolderRaises) {
  const std::filesystem::path path = std::filesystem::path(folder_.path().toStdString()) / "Preferences.txt";
  std::filesystem::create_directory(path);
  try {
    fw::TextInputStream::Open(fw::FolderItem(path));
    FAIL() << "no error raised";
  } catch (const fw::IOException& error) {
    EXPECT_EQ(error.ErrorNumber(), EISDIR);
  }
}

TEST_F(TextInputStreamTest, AFailedReadRaisesFromReadLine) {
  // Reading this process's memory from address 0 fails with an I/O error on Linux.
  const fw::FolderItem item(std::filesystem::path("/proc/self/mem"));
  if (!item.Exists()) {
    GTEST_SKIP() << "no /proc/self/mem on this system";
  }
  const auto stream = fw::TextInputStream::Open(item);
  EXPECT_FALSE(stream->EndOfFile());  // a line may yet come; the read reports the failure
  try {
    (void)stream->ReadLine();
    FAIL() << "no error raised";
  } catch (const fw::IOException& error) {
    EXPECT_EQ(error.ErrorNumber(), EIO);
  }
  EXPECT_THROW((void)stream->ReadLine(), fw::IOException);
}

// Paths that name no regular file, or that cannot be looked at: Open raises at once, naming the
// reason, instead of waiting on a pipe or reading a device without end.
struct NotAFile {
  const char* name;
  std::function<std::filesystem::path(const std::filesystem::path& folder)> make;
  int errorNumber;
  const char* reason;
};

void PrintTo(const NotAFile& c, std::ostream* out) { *out << c.name; }

class TextInputStreamNotAFile : public testing::TestWithParam<NotAFile> {};

TEST_P(TextInputStreamNotAFile, RaisesNamingTheReason) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::filesystem::path path = GetParam().make(std::filesystem::path(folder.path().toStdString()));
  // A blocking open or an endless read would never end: the alarm ends the test process instead of
  // hanging the run, far above the time the open takes on a loaded machine.
  alarm(60);
  try {
    const auto stream = fw::TextInputStream::Open(fw::FolderItem(path));
    (void)stream->ReadLine();
    FAIL() << "no error raised";
  } catch (const fw::IOException& error) {
    EXPECT_EQ(error.ErrorNumber(), GetParam().errorNumber);
    EXPECT_NE(error.Message().find(GetParam().reason), std::string::npos) << error.Message();
    EXPECT_NE(error.Message().find(path.string()), std::string::npos) << error.Message();
  }
  alarm(0);
}

// A socket's name in the file system; it stays there after the socket is closed.
std::filesystem::path SocketAt(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  EXPECT_LT(path.string().size(), sizeof(address.sun_path));
  path.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
  const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
  EXPECT_EQ(bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << strerror(errno);
  close(descriptor);
  return path;
}

std::filesystem::path LinkTo(const std::filesystem::path& folder, const std::filesystem::path& target) {
  const auto link = folder / "Preferences.txt";
  std::filesystem::create_symlink(target, link);
  return link;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TextInputStreamNotAFile,
    testing::Values(
        NotAFile{"named_pipe",
                 [](const std::filesystem::path& folder) {
                   const auto path = folder / "Preferences.txt";
                   EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
                   return path;
                 },
                 EINVAL, "named pipe"},
        NotAFile{"link_to_dev_zero", [](const auto& folder) { return LinkTo(folder, "/dev/zero"); }, EINVAL, "device"},
        NotAFile{"link_to_dev_urandom", [](const auto& folder) { return LinkTo(folder, "/dev/urandom"); }, EINVAL,
                 "device"},
        NotAFile{"folder",
                 [](const std::filesystem::path& folder) {
                   std::filesystem::create_directory(folder / "Preferences.txt");
                   return folder / "Preferences.txt";
                 },
                 EISDIR, "folder"},
        NotAFile{"socket", [](const auto& folder) { return SocketAt(folder / "Preferences.txt"); }, EINVAL, "socket"},
        NotAFile{"link_loop",
                 [](const std::filesystem::path& folder) {
                   std::filesystem::create_symlink(folder / "b", folder / "a");
                   std::filesystem::create_symlink(folder / "a", folder / "b");
                   return folder / "a";
                 },
                 ELOOP, "Too many levels of symbolic links"},
        NotAFile{"file_as_folder",
                 [](const std::filesystem::path& folder) {
                   std::ofstream(folder / "Quillora") << "a file, not a folder";
                   return folder / "Quillora" / "Preferences.txt";
                 },
                 ENOTDIR, "Not a directory"}),
    [](const testing::TestParamInfo<NotAFile>& param) { return std::string(param.param.name); });

TEST(TextInputStreamUnreadable, AFileInAFolderOfModeZeroRaisesPermissionDenied) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::filesystem::path root(folder.path().toStdString());
  std::filesystem::permissions(root, std::filesystem::perms::all);  // so that only the inner folder stops
  std::filesystem::create_directory(root / "Quillora");
  std::ofstream(root / "Quillora" / "Preferences.txt") << "1\n";
  std::filesystem::permissions(root / "Quillora", std::filesystem::perms::none);
  const fw::FolderItem item(root / "Quillora" / "Preferences.txt");
  Unprivileged unprivileged;
  ASSERT_TRUE(Unprivileged::ModesApply());
  EXPECT_FALSE(item.Missing());
  try {
    fw::TextInputStream::Open(item);
    FAIL() << "no error raised";
  } catch (const fw::IOException& error) {
    EXPECT_EQ(error.ErrorNumber(), EACCES);
    EXPECT_NE(error.Message().find("Permission denied"), std::string::npos) << error.Message();
  }
}

TEST_F(TextInputStreamTest, TrimmedLinesLoseBlanksTabsAndLineEndCharactersAtBothEndsOnly) {
  const std::string fill(kChunk - 6, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> trimmed;
  } const cases[] = {
      {"blanks and tabs", " a b \t\n\tc\t\n", {"a b", "c"}},
      {"vertical tab and form feed", "\va\f\n\f\vb \v", {"a", "b"}},
      {"only blanks", "  \t \n\n \n", {"", "", ""}},
      {"inner blanks kept", "1  2\t\t3\n", {"1  2\t\t3"}},
      {"Mac OS Roman line", " \xCA" "caf\x8E \t\r\n", {"\xC2\xA0" "café"}},
      {"UTF-8 line", "\t Café \r", {"Café"}},
      {"blanks split by the chunk boundary", fill + "  a \t \t \n b \n", {fill + "  a", "b"}},
      {"blanks at the start of the next chunk", fill + "\n  \t\t y\t\n", {fill, "y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fw::FolderItem item = Write(c.bytes);
    const auto stream = fw::TextInputStream::Open(item);
    std::vector<std::string> lines;
    std::string line = "left over";
    while (stream->ReadTrimmedLine(line)) {
      lines.push_back(line);
    }
    EXPECT_EQ(line, "");
    EXPECT_EQ(lines, c.trimmed);
    for (size_t count : {1, 2, 3}) {
      SCOPED_TRACE("passes of " + std::to_string(count));
      std::vector<std::string> raw;
      for (const std::string& trimmed : c.trimmed) {
        raw.push_back(" " + trimmed + "\t");
      }
      EXPECT_EQ(ReadInPasses(item, count), LastPass(raw, count));
    }
  }
}

TEST_F(TextInputStreamTest, PassesOverManyChunksKeepTheLastPass) {
  // Distinct values of every short length, blanks around some, every kind of line ending, and a
  // pass that starts in one chunk and ends in another; some chunks are not plain ASCII.
  const char* const endings[] = {"\n", "\r\n", "\r"};
  for (size_t lineCount : {size_t{40000}, size_t{40001}, size_t{40028}}) {
    std::string bytes;
    std::vector<std::string> lines;
    for (size_t i = 0; i < lineCount; ++i) {
      std::string line = std::string(i % 5, ' ') + "v" + std::to_string(i) + std::string(i % 3, '\t');
      if (i % 9001 == 4) {
        line += "\xFF";  // Mac OS Roman: read as "ˇ"
      }
      bytes += line + endings[i % 3];
      lines.push_back(i % 9001 == 4 ? line.substr(0, line.size() - 1) + "ˇ" : line);
    }
    ASSERT_GT(bytes.size(), 4 * kChunk);
    SCOPED_TRACE(std::to_string(lineCount) + " lines");
    const fw::FolderItem item = Write(bytes);
    for (size_t count : {1, 7, 29}) {
      SCOPED_TRACE("passes of " + std::to_string(count));
      EXPECT_EQ(ReadInPasses(item, count), LastPass(lines, count));
    }
  }
}

TEST(LineEnds, TellsWhetherTheFirstBytesArePlainAscii) {
  // One byte with its high bit set at `at`; the bytes from `ascii` on do not count.
  constexpr size_t kBytes = 3 * fw::lineends::BlockSize;
  for (size_t at : {0, 1, 31, 32, 63, 64, 100, 127, 128, 191}) {
    for (size_t ascii : {size_t{0}, at, at + 1, kBytes}) {
      std::string data(kBytes, 'a');
      data[at] = '\x80';
      uint64_t marks[3] = {};
      SCOPED_TRACE("byte " + std::to_string(at) + ", " + std::to_string(ascii) + " bytes checked");
      EXPECT_EQ(fw::lineends::Mark(data.data(), 3, marks, ascii), at >= ascii);
      EXPECT_EQ(fw::lineends::MarkPortable(data.data(), 3, marks, ascii), at >= ascii);
      // Where the bytes past ASCII are, whatever was checked.
      uint64_t expected[3] = {};
      expected[at / 64] = uint64_t{1} << (at % 64);
      for (auto mark : {fw::lineends::Mark, fw::lineends::MarkPortable}) {
        uint64_t highs[3] = {~uint64_t{0}, ~uint64_t{0}, ~uint64_t{0}};
        mark(data.data(), 3, marks, ascii, highs, nullptr);
        EXPECT_EQ(std::vector<uint64_t>(highs, highs + 3), std::vector<uint64_t>(expected, expected + 3));
      }
    }
  }
}

TEST(LineEnds, MarksExactlyTheLineFeedsAndCarriageReturns) {
  // Bytes that differ from a line ending only in a high bit or a low bit must not be marked.
  std::string data(3 * fw::lineends::BlockSize, 'x');
  const struct {
    size_t at;
    char byte;
  } placed[] = {
      {0, '\n'},   {1, '\r'},   {7, '\n'},   {8, '\x8A'}, {9, '\x8D'}, {10, '\x0B'}, {11, '\x0C'},
      {12, '\x09'}, {13, '\0'},  {14, '\r'},  {15, '\xFF'}, {31, '\n'},  {32, '\x80'}, {62, '\r'},
      {63, '\n'},  {64, '\n'},  {100, '\xAA'}, {127, '\r'}, {128, '\x0A'}, {191, '\x8A'},
  };
  for (const auto& p : placed) {
    data[p.at] = p.byte;
  }
  uint64_t expected[3] = {};
  uint64_t expectedReturns[3] = {};
  for (size_t i = 0; i < data.size(); ++i) {
    if (data[i] == '\n' || data[i] == '\r') {
      expected[i / 64] |= uint64_t{1} << (i % 64);
    }
    if (data[i] == '\r') {
      expectedReturns[i / 64] |= uint64_t{1} << (i % 64);
    }
  }
  uint64_t vector[3] = {};
  uint64_t portable[3] = {};
  uint64_t vectorReturns[3] = {};
  uint64_t portableReturns[3] = {};
  fw::lineends::Mark(data.data(), 3, vector, 0, nullptr, vectorReturns);
  fw::lineends::MarkPortable(data.data(), 3, portable, 0, nullptr, portableReturns);
  for (size_t block = 0; block < 3; ++block) {
    SCOPED_TRACE("block " + std::to_string(block));
    EXPECT_EQ(vector[block], expected[block]);
    EXPECT_EQ(portable[block], expected[block]);
    EXPECT_EQ(vectorReturns[block], expectedReturns[block]);
    EXPECT_EQ(portableReturns[block], expectedReturns[block]);
  }
}

TEST(LineEnds, EveryByteValueBesideLineEndings) {
  for (int value = 0; value < 256; ++value) {
    std::string block(fw::lineends::BlockSize, static_cast<char>(value));
    block[5] = '\n';
    block[40] = '\r';
    const uint64_t expected = value == '\n' || value == '\r' ? ~uint64_t{0}
                                                              : (uint64_t{1} << 5) | (uint64_t{1} << 40);
    uint64_t vector = 0;
    uint64_t portable = 0;
    fw::lineends::Mark(block.data(), 1, &vector);
    fw::lineends::MarkPortable(block.data(), 1, &portable);
    ASSERT_EQ(vector, expected) << value;
    ASSERT_EQ(portable, expected) << value;
  }
}

}  // namespace
