// Times the import's path through the legacy settings reader (each line read into the value's own
// storage and trimmed there, in passes of the legacy file's lines, as prefs_window/legacy_lines.def
// counts them) on a large file of short lines against `wc -l` run directly on the same file, in
// pairs whose order alternates; shows that its memory stays flat however long the file is.
//
//   bench_legacy_reader [--pairs N] [--kind KIND] [file]
//       prints "file: ...", "peak_growth_kb=N" and per pair "pair IMPORT_US WC_US"
//
// Without a file, writes about 100 MB of lines of the given kind into a temporary folder and removes
// it afterwards. The kinds are the files people have:
//   ascii      plain ASCII, line feeds (the default)
//   cr         plain ASCII, carriage returns, as classic Mac files end their lines
//   macroman   Mac OS Roman with at least one byte above 0x7F on every line, carriage returns
//   utf8       UTF-8 with a character of two or three bytes on every line, line feeds

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <string>

#include "bench/probe.h"
#include "framework/errors.h"
#include "framework/folderitem.h"
#include "framework/text.h"
#include "framework/textstream.h"
#include "prefs_window/legacy_lines.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::PeakResidentKb;

constexpr size_t kFileBytes = 100 * 1000 * 1000;

// What comes before each line's number, taken in turn, and the line ending, for each kind.
struct Kind {
  const char* name;
  std::array<const char*, 5> words;
  const char* ending;
};

// The Mac OS Roman words are no UTF-8 (a lone continuation byte, or a lead byte before ASCII), so
// each of their lines is decoded; the UTF-8 ones mix characters of two and three bytes.
constexpr std::array<Kind, 4> kKinds{{
    {"ascii", {"value", "value", "value", "value", "value"}, "\n"},
    {"cr", {"value", "value", "value", "value", "value"}, "\r"},
    {"macroman", {"caf\x8E", "na\x95ve", "\xA5", "Z\x9Frich", "\xD2quote\xD3"}, "\r"},
    {"utf8", {"caf\u00E9", "na\u00EFve", "\u20AC", "Z\u00FCrich", "\u65E5\u672C"}, "\n"},
}};

const Kind& KindNamed(const char* name) {
  for (const Kind& kind : kKinds) {
    if (std::strcmp(kind.name, name) == 0) {
      return kind;
    }
  }
  throw std::invalid_argument(std::string("no kind of file \"") + name + "\" (ascii, cr, macroman, utf8)");
}

void WriteSample(const fs::path& path, const Kind& kind) {
  std::ofstream out(path, std::ios::binary);
  std::string block;
  size_t written = 0;
  for (long n = 0; written < kFileBytes; ++n) {
    block += kind.words[static_cast<size_t>(n) % kind.words.size()];
    block += " " + std::to_string(n % 100000) + kind.ending;
    if (block.size() >= 1 << 16) {
      out << block;
      written += block.size();
      block.clear();
    }
  }
  out << block;
  if (!out) {
    throw fw::IOException(EIO, "Cannot write \"" + path.string() + "\"");
  }
}

// Starts the peak over from the present use where the system allows it.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The settings import's read (App::ReadLegacyFile): passes of the table's lines while the stream is
// not at its end, each line trimmed into the value's own storage; the last pass wins.
void ReadAsTheImport(const fw::FolderItem& item) {
  std::array<std::string, legacy::kLines> values;
  std::array<std::string*, legacy::kLines> into{};
  std::ranges::transform(values, into.begin(), [](std::string& value) { return &value; });
  const auto stream = fw::TextInputStream::Open(item);
  stream->ReadInPasses(into.data(), into.size());
  stream->Close();
}

// Runs `wc -l FILE` as a process of its own, no shell between, its output discarded.
void CountLines(const fs::path& file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "wc", option = "-l", path = file.string();
  char* arguments[] = {program.data(), option.data(), path.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "wc", &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw fw::IOException(EIO, "wc -l failed on \"" + path + "\"");
  }
}

template <typename Work>
long long Microseconds(Work work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

}  // namespace

// Removes the sample's folder however the run ends.
struct TemporaryFolder {
  fs::path path;
  ~TemporaryFolder() {
    if (!path.empty()) {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  }
};

int main(int argc, char** argv) {
  try {
    int pairs = 5;
    const Kind* kind = &kKinds[0];
    int next = 1;
    for (; argc > next + 1; next += 2) {
      if (std::strcmp(argv[next], "--pairs") == 0) {
        pairs = std::max(1, std::atoi(argv[next + 1]));
      } else if (std::strcmp(argv[next], "--kind") == 0) {
        kind = &KindNamed(argv[next + 1]);
      } else {
        break;
      }
    }
    TemporaryFolder folder;
    fs::path file;
    if (argc > next) {
      file = fs::absolute(argv[next]);
    } else {
      folder.path = fs::temp_directory_path() / ("legacy-reader-" + std::to_string(getpid()));
      fs::create_directories(folder.path);
      file = folder.path / "Preferences.txt";
      WriteSample(file, *kind);
    }
    const fw::FolderItem item(file);

    // An untimed count puts the file in the page cache; the untimed first read measures memory.
    CountLines(file);
    const long baseKb = PeakResidentKb();
    ResetPeak();
    const long startKb = std::min(baseKb, PeakResidentKb());
    ReadAsTheImport(item);
    const long growthKb = PeakResidentKb() - startKb;

    std::printf("file: %s, %.1f MB, %s, read in passes of %zu\n", file.c_str(),
                static_cast<double>(fs::file_size(file)) / 1e6, argc > next ? "given" : kind->name, legacy::kLines);
    std::printf("peak_growth_kb=%ld\n", growthKb);
    for (int pair = 0; pair < pairs; ++pair) {
      long long importUs = 0, countUs = 0;
      if (pair % 2 == 0) {
        importUs = Microseconds([&] { ReadAsTheImport(item); });
        countUs = Microseconds([&] { CountLines(file); });
      } else {
        countUs = Microseconds([&] { CountLines(file); });
        importUs = Microseconds([&] { ReadAsTheImport(item); });
      }
      std::printf("pair %lld %lld\n", importUs, countUs);
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_legacy_reader: %s\n", error.what());
    return 1;
  }
}
