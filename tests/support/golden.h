#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Golden files: checked-in, readable texts of what the program builds, one line per thing, in
// tests/golden/. A test renders what was built and compares it with its file line by line.
//
// After an intended change, rewrite the files from what is built and review the diff:
//   QUILLORA_UPDATE_GOLDEN=1 ctest --preset asan -R Golden
//   git diff tests/golden
namespace testsupport {

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The lines that differ, aligned on their longest common run: "-" the golden line, "+" the built
// one, each with its line number; a changed line is followed by a mark under its first difference.
inline std::string LineDiff(const std::vector<std::string>& golden, const std::vector<std::string>& built) {
  const size_t n = golden.size();
  const size_t m = built.size();
  std::vector<std::vector<size_t>> common(n + 1, std::vector<size_t>(m + 1, 0));
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      common[i][j] = golden[i] == built[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::ostringstream out;
  size_t i = 0;
  size_t j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && golden[i] == built[j]) {
      ++i;
      ++j;
      continue;
    }
    // One block of differences up to the next line that both share: the golden lines that go,
    // then the built lines that come.
    std::vector<size_t> gone;
    std::vector<size_t> come;
    while ((i < n || j < m) && !(i < n && j < m && golden[i] == built[j])) {
      if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
        gone.push_back(i++);
      } else {
        come.push_back(j++);
      }
    }
    for (size_t k = 0; k < std::max(gone.size(), come.size()); ++k) {
      if (k < gone.size()) {
        out << "- golden line " << gone[k] + 1 << ": " << golden[gone[k]] << "\n";
      }
      if (k < come.size()) {
        out << "+ built  line " << come[k] + 1 << ": " << built[come[k]] << "\n";
      }
      if (k < gone.size() && k < come.size()) {
        const std::string& a = golden[gone[k]];
        const std::string& b = built[come[k]];
        const size_t first = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
        const size_t prefix = std::string("+ built  line " + std::to_string(come[k] + 1) + ": ").size();
        out << std::string(prefix + first, ' ') << "^\n";
      }
    }
  }
  return out.str();
}

inline std::filesystem::path GoldenFile(const std::string& name) {
  return std::filesystem::path(QUILLORA_GOLDEN_DIR) / name;
}

// Compares what was built with the golden file of that name, or rewrites the file when
// QUILLORA_UPDATE_GOLDEN is 1 (the test is then reported as skipped: it compared nothing).
inline void ExpectMatchesGolden(const std::string& name, const std::string& built) {
  const std::filesystem::path file = GoldenFile(name);
  const char* update = std::getenv("QUILLORA_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << built;
    ASSERT_TRUE(out.good()) << "could not write " << file;
    GTEST_SKIP() << "rewrote " << file << "; review it with git diff";
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in.good()) << "no golden file " << file
                         << " (QUILLORA_UPDATE_GOLDEN=1 writes it from what is built)";
  std::ostringstream golden;
  golden << in.rdbuf();
  if (golden.str() != built) {
    ADD_FAILURE() << file.filename().string() << " differs from what is built (- golden, + built):\n"
                  << LineDiff(SplitLines(golden.str()), SplitLines(built))
                  << "If the change is intended: QUILLORA_UPDATE_GOLDEN=1 rewrites " << file
                  << "; review the diff before committing it.";
  }
}

}  // namespace testsupport
