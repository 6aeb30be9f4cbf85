// Times the legacy settings reader on a large file of short lines against `wc -l` on the same file,
// and shows that its memory stays flat however long the file is.
//
//   bench_legacy_reader [file]
//
// Without a file, writes about 100 MB of lines into a temporary folder and removes it afterwards.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

constexpr int kRuns = 5;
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

// How each line is taken: into the value's own storage (as the import reads), trimmed there too
// (as the import stores it), or as a new text per line.
enum class Take { Into, IntoAndTrim, NewText };

// The settings import's loop: passes of 29 reads while the stream is not at its end, the last
// pass winning.
size_t ReadInPasses(const fw::FolderItem& item, Take take) {
  std::array<std::string, 29> values;
  size_t reads = 0;
  const auto stream = fw::TextInputStream::Open(item);
  while (!stream->EndOfFile()) {
    for (auto& value : values) {
      switch (take) {
        case Take::Into:
          stream->ReadLine(value);
          break;
        case Take::IntoAndTrim:
          stream->ReadLine(value);
          fw::TrimInPlace(value);
          break;
        case Take::NewText:
          value = stream->ReadLine();
          break;
      }
      ++reads;
    }
  }
  stream->Close();
  return reads;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

template <typename Work>
double BestSeconds(Work work) {
  double best = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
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
    TemporaryFolder folder;
    fs::path file;
    if (argc > 1) {
      file = fs::absolute(argv[1]);
    } else {
      folder.path = fs::temp_directory_path() / ("legacy-reader-" + std::to_string(getpid()));
      fs::create_directories(folder.path);
      file = folder.path / "Preferences.txt";
      WriteSample(file);
    }
    const fw::FolderItem item(file);
    const std::string count = "wc -l < " + Quoted(file.string()) + " > /dev/null";

    // An untimed count puts the file in the page cache; the untimed first read measures memory.
    if (std::system(count.c_str()) != 0) {
      throw fw::IOException(EIO, "wc -l failed on \"" + file.string() + "\"");
    }
    const long baseKb = PeakResidentKb();
    ResetPeak();
    const long startKb = std::min(baseKb, PeakResidentKb());
    const size_t reads = ReadInPasses(item, Take::IntoAndTrim);
    const double growthMb = static_cast<double>(PeakResidentKb() - startKb) / 1024.0;

    const double readerSeconds = BestSeconds([&] { ReadInPasses(item, Take::Into); });
    const double importSeconds = BestSeconds([&] { ReadInPasses(item, Take::IntoAndTrim); });
    const double newTextSeconds = BestSeconds([&] { ReadInPasses(item, Take::NewText); });
    const double countSeconds = BestSeconds([&] { (void)std::system(count.c_str()); });

    std::printf("file: %s, %.1f MB, %zu reads in passes of 29\n", file.c_str(),
                static_cast<double>(fs::file_size(file)) / 1e6, reads);
    const double ratio = readerSeconds / countSeconds;
    std::printf("legacy reader: %.3f s, wc -l: %.3f s, ratio %.2f (target <= 3.0, %s), peak memory growth %.1f MB\n",
                readerSeconds, countSeconds, ratio, ratio <= 3.0 ? "met" : "NOT met", growthMb);
    std::printf("read and trimmed as the import stores it: %.3f s, ratio %.2f\n", importSeconds,
                importSeconds / countSeconds);
    std::printf("returning a new text per line: %.3f s, ratio %.2f\n", newTextSeconds,
                newTextSeconds / countSeconds);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_legacy_reader: %s\n", error.what());
    return 1;
  }
}
