// libFuzzer target: the settings record's write. Any 40 texts, written into the one row of Prefs
// the way the writer writes (select, edit, a field per column, update, commit), read back through
// another connection byte for byte as they were given.
#include <fuzzer/FuzzedDataProvider.h>

#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/database.h"

namespace {

// Number of TEXT columns in Prefs, named x1 to x40; the fuzz input is split into this many values.
constexpr int kColumns = 40;

// The column name is "x" plus the 1-based number, so 3 gives "x3". The same names are used in
// CREATE TABLE and in every Field lookup.
std::string ColumnName(int column) { return "x" + std::to_string(column); }

// Aborts instead of returning, so libFuzzer records the current input as a crashing one.
void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "record_writer_fuzz: %s\n", what);
    std::abort();
  }
}

// Built once per process, through the function-local static in the entry point. The writer creates
// the file and a table with a single row. The reader opens the same file over a second connection,
// so the read-back does not come through the writer's own connection.
struct Harness {
  Harness() {
    const auto file = std::filesystem::path(folder.path().toStdString()) / "Settings.sqlite";
    writer.SetDatabaseFile(file);
    Require(writer.CreateDatabase(), "cannot create the database");
    std::string columns;
    std::string placeholders;
    // For three columns this would give "x1 TEXT, x2 TEXT, x3 TEXT" and "?, ?, ?".
    for (int column = 1; column <= kColumns; ++column) {
      columns += (column > 1 ? ", " : "") + ColumnName(column) + " TEXT";
      placeholders += column > 1 ? ", ?" : "?";
    }
    // The && chain stops at the first failing step. The insert binds 40 empty strings, so exactly
    // one row exists for every later select.
    Require(writer.SQLExecute("CREATE TABLE Prefs (" + columns + ")") &&
                writer.SQLExecute("INSERT INTO Prefs VALUES (" + placeholders + ")",
                                  std::vector<std::string>(kColumns)) &&
                writer.Commit(),
            "cannot make the table");
    reader.SetDatabaseFile(file);
    Require(reader.Connect(), "cannot open the database again");
  }
  QTemporaryDir folder;
  fw::EmbeddedSQLDatabase writer;
  fw::EmbeddedSQLDatabase reader;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  FuzzedDataProvider input(data, size);
  std::vector<std::string> values;
  for (int column = 1; column <= kColumns; ++column) {
    // Every column but the last takes a random-length string, and the last takes all the remaining
    // bytes, so no input byte goes unused. An empty input gives 40 empty strings.
    values.push_back(column < kColumns ? input.ConsumeRandomLengthString() : input.ConsumeRemainingBytesAsString());
  }

  // Each run rewrites the same single row and overwrites the values of the run before.
  fw::Ref<fw::RecordSet> rs = harness.writer.SQLSelect("SELECT * FROM Prefs");
  Require(rs->Edit(), "edit failed");
  for (int column = 1; column <= kColumns; ++column) {
    rs->Field(ColumnName(column))->SetStringValue(values[column - 1]);
  }
  Require(rs->Update(), "update failed");
  Require(harness.writer.Commit(), "commit failed");
  rs->Close();

  fw::Ref<fw::RecordSet> back = harness.reader.SQLSelect("SELECT * FROM Prefs");
  Require(!back->AtEnd(), "the row is gone");
  for (int column = 1; column <= kColumns; ++column) {
    // Byte-for-byte equality, so zero bytes or non-UTF-8 sequences inside a value must come back
    // unchanged.
    Require(back->Field(ColumnName(column))->StringValue() == values[column - 1], "a value came back changed");
  }
  back->Close();
  return 0;
}
