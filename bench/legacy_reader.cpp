// Times the import's path through the legacy settings reader (each line read into the value's own
// storage and trimmed there, in passes of 29) on a large file of short lines against `wc -l` run
// directly on the same file, in pairs whose order alternates; shows that its memory stays flat
// however long the file is.
//
//   bench_legacy_reader [--pairs N] [file]
//       prints "file: ...", "peak_growth_kb=N" and per pair "pair IMPORT_US WC_US"
//
// Without a file, writes about 100 MB of lines into a temporary folder and removes it afterwards.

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
#include <fstream>
#include <string>

#include "bench/probe.h"
#include "framework/errors.h"
#include "framework/folderitem.h"
#include "framework/text.h"
#include "framework/textstream.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::PeakResidentKb;

constexpr size_t kFileBytes = 100 * 1000 * 1000;

void WriteSample(const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  std::string block;
  size_t written = 0;
  for (long n = 0; written < kFileBytes; ++n) {
    block += "value " + std::to_string(n % 100000) + "\n";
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

// The settings import's read (App::ReadLegacyFile): passes of 29 lines while the stream is not at its
// end, each line trimmed into the value's own storage; the last pass wins.
void ReadAsTheImport(const fw::FolderItem& item) {
  std::array<std::string, 29> values;
  std::array<std::string*, 29> into{};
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
    int next = 1;
    if (argc > 2 && std::strcmp(argv[1], "--pairs") == 0) {
      pairs = std::max(1, std::atoi(argv[2]));
      next = 3;
    }
    TemporaryFolder folder;
    fs::path file;
    if (argc > next) {
      file = fs::absolute(argv[next]);
    } else {
      folder.path = fs::temp_directory_path() / ("legacy-reader-" + std::to_string(getpid()));
      fs::create_directories(folder.path);
      file = folder.path / "Preferences.txt";
      WriteSample(file);
    }
    const fw::FolderItem item(file);

    // An untimed count puts the file in the page cache; the untimed first read measures memory.
    CountLines(file);
    const long baseKb = PeakResidentKb();
    ResetPeak();
    const long startKb = std::min(baseKb, PeakResidentKb());
    ReadAsTheImport(item);
    const long growthKb = PeakResidentKb() - startKb;

    std::printf("file: %s, %.1f MB, read in passes of 29\n", file.c_str(),
                static_cast<double>(fs::file_size(file)) / 1e6);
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
