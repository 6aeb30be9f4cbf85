/*
 * Exercises the embedded SQL database class and its record sets against real SQLite files: opening
 * and creating, selecting, editing the first row of a result, ending transactions, lock
 * contention, a killed writer, closing, and running statements with bound parameters. Each
 * DatabaseTest starts from a fresh temporary folder holding a settings file with a forty-column
 * Prefs table, an empty table, a view and a WITHOUT ROWID table. A separate RawConnection builds
 * and reads that file, so expected rows never come from the class under test. Writes follow one
 * order: SQLSelect, Edit, set a field, Update, then Commit on the database, with the error code
 * captured after each step. FolderSyncVfs is set up before the database connects; it makes journal
 * removal or folder syncs fail on demand and records which removals were followed by a folder
 * sync.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/database.h"
#include "framework/errors.h"
#include "support/folder_sync_vfs.h"

namespace {

namespace fs = std::filesystem;
using fw::EmbeddedSQLDatabase;
using Rows = std::vector<std::vector<std::optional<std::string>>>;

// A folder of its own for each test, removed afterwards.
class TempFolder {
 public:
  // mkdtemp replaces the trailing XXXXXX of the writable buffer in place, so pattern becomes the
  // real folder name; if it fails the test is marked failed but the object is still built, holding
  // the unreplaced pattern.
  TempFolder() {
    std::string pattern = (fs::path(testing::TempDir()) / "database-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot make a folder from " << pattern;
    }
    path_ = pattern;
  }
  // Errors from removal are discarded so the destructor cannot throw, and a folder already gone is
  // not treated as a failure.
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A plain SQLite connection, independent of the class under test, to set up and inspect files.
class RawConnection {
 public:
  // Opens read-write and creates the file when absent, so a raw connection on a missing path
  // leaves an empty database file behind; the opening tests use this to put a real database at a
  // path.
  explicit RawConnection(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &handle_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << file;
    }
  }
  // Closing the handle also ends any transaction still open on it, which releases a lock a test
  // took and never rolled back.
  ~RawConnection() { sqlite3_close_v2(handle_); }
  // Copying is deleted so two objects can never close the same handle.
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // Returns the SQLite code instead of failing, for callers that expect an error; sqlite3_exec
  // runs each statement in the string in turn and stops at the first that fails.
  int Exec(const std::string& sql) { return sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, nullptr); }
  void MustExec(const std::string& sql) {
    if (Exec(sql) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle_);
    }
  }
  // Reads every column as text and keeps SQL NULL as an empty optional, so NULL and '' compare as
  // different values; numbers arrive in SQLite's text form, for example 42 as "42".
  Rows Query(const std::string& sql) {
    Rows rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle_);
      return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      // A row is added before its columns are read, so a result with zero columns still yields one
      // empty row per step.
      auto& row = rows.emplace_back();
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
          row.emplace_back();
        } else {
          // The length comes from sqlite3_column_bytes, called after sqlite3_column_text so it
          // counts the text form, instead of from a terminating NUL; a stored "before\0after" is
          // therefore read whole.
          row.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                       static_cast<size_t>(sqlite3_column_bytes(statement, column))));
        }
      }
    }
    // An error from sqlite3_step ends the loop the same way as the last row does, and the
    // statement is finalized on either path.
    sqlite3_finalize(statement);
    return rows;
  }

 private:
  sqlite3* handle_ = nullptr;
};

// The file system's identity of a file or folder, as the database reports the folder it synced.
fw::FileIdentity IdentityOf(const fs::path& path) {
  // Zeroed first, so a failed stat yields device and inode 0 instead of indeterminate values while
  // the EXPECT records the failure.
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  // The device and inode pair names a file system object independent of its path, which lets the
  // tests tell the containing folder from the file itself.
  return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

// For example Cell(2, 7) is "r2c7"; every fixture cell is distinct, so a value read back shows
// exactly which row and column it came from.
std::string Cell(int row, int column) { return "r" + std::to_string(row) + "c" + std::to_string(column); }

// Column(7) is "x7", matching the names SetUp gives the Prefs columns.
std::string Column(int number) { return "x" + std::to_string(number); }

// kRows and kColumns size both the table SetUp writes and the rows FixtureRows expects, so
// changing one keeps the two in step.
constexpr int kRows = 3;
constexpr int kColumns = 40;

// The settings table of the program: forty text columns x1..x40, here with three rows r<row>c<column>.
class DatabaseTest : public testing::Test {
 protected:
  // The raw connection is a local that closes when SetUp returns, and each MustExec runs in
  // autocommit, so every row is committed and no lock is held when a test opens the file.
  void SetUp() override {
    RawConnection raw(file_);
    std::string columns;
    for (int column = 1; column <= kColumns; ++column) {
      // The first column gets no separator, giving "x1 TEXT, x2 TEXT, ..., x40 TEXT".
      columns += (column > 1 ? ", " : "") + Column(column) + " TEXT";
    }
    raw.MustExec("CREATE TABLE Prefs(" + columns + ")");
    // Empty, PrefsView and Keyless give the select cases a table with no rows, a view that is not
    // a table, and a table without a rowid.
    raw.MustExec("CREATE TABLE Empty(a TEXT)");
    raw.MustExec("CREATE VIEW PrefsView AS SELECT x1 FROM Prefs");
    // One MustExec carries both statements, since sqlite3_exec runs them in order.
    raw.MustExec("CREATE TABLE Keyless(k TEXT PRIMARY KEY) WITHOUT ROWID; INSERT INTO Keyless VALUES('key')");
    for (int row = 1; row <= kRows; ++row) {
      std::string values;
      for (int column = 1; column <= kColumns; ++column) {
        // Each value is single-quoted, so row 1 reads 'r1c1', 'r1c2', and so on; Cell values hold
        // no quotes and need no escaping.
        values += (column > 1 ? ", '" : "'") + Cell(row, column) + "'";
      }
      raw.MustExec("INSERT INTO Prefs VALUES(" + values + ")");
    }
  }

  // Returned as a shared_ptr so tests can reset it while record sets they hold still exist; a
  // failed Connect is recorded by the EXPECT but the object is still returned, and the test's own
  // checks then fail.
  std::shared_ptr<EmbeddedSQLDatabase> Open() {
    auto db = std::make_shared<EmbeddedSQLDatabase>();
    db->SetDatabaseFile(file_);
    EXPECT_TRUE(db->Connect()) << db->ErrorMessage();
    return db;
  }

  // Each call opens a fresh raw connection ordered by rowid, so it sees only what is committed in
  // the file and rows come back in insertion order.
  Rows PrefsRows() { return RawConnection(file_).Query("SELECT * FROM Prefs ORDER BY rowid"); }

  // The fixture with x1 of the first row replaced.
  static Rows FixtureRowsWithX1(const std::string& value) {
    // Row 0 column 0 is x1 of the first inserted row.
    Rows rows = FixtureRows();
    rows[0][0] = value;
    return rows;
  }

  static Rows FixtureRows() {
    // Starts with kRows empty rows; row number r fills index r - 1 with its forty cells in column
    // order.
    Rows rows(kRows);
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        rows[static_cast<size_t>(row - 1)].emplace_back(Cell(row, column));
      }
    }
    return rows;
  }

  // folder_ is declared before file_ so it is built first, which file_'s initialiser needs when it
  // reads folder_.Path().
  TempFolder folder_;
  fs::path file_ = folder_.Path() / "settings.db";
};

// A string literal that holds NUL characters, all of it.
template <size_t N>
std::string WithNul(const char (&text)[N]) {
  // N counts the literal's terminating NUL, so N - 1 keeps every character including inner NULs;
  // "a\0b" has N 4 and gives a string of length 3, where the const char* constructor would stop at
  // "a".
  return std::string(text, N - 1);
}

// One step of a write and the error code the database reported right after it.
struct StepResult {
  bool ok;
  // Read straight after its step, before a later call can replace the database's last error code.
  int32_t code;
};
struct WriteOutcome {
  StepResult edit;
  StepResult update;
  StepResult commit;
};

// Edits x1 of the current row as the settings writer does, going on whatever a step returns.
WriteOutcome WriteFirstRow(EmbeddedSQLDatabase& db, fw::RecordSet& rs, const std::string& value) {
  // Value-initialised, so every flag starts false and every code 0.
  WriteOutcome outcome{};
  // Steps run on even after one fails, so a case can check how a later step behaves after an
  // earlier failure, such as an Update after a refused Edit.
  outcome.edit = {rs.Edit(), db.ErrorCode()};
  // The record set must have an x1 column, since the field is used without a check.
  rs.Field("x1")->SetStringValue(value);
  outcome.update = {rs.Update(), db.ErrorCode()};
  // Commit belongs to the database, not the record set, and ends the transaction the edit began.
  outcome.commit = {db.Commit(), db.ErrorCode()};
  return outcome;
}

// Names each parameterised case after its name field.
struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& param) const {
    // Google Test appends this string to the suite's test names, so each case's name must be
    // unique in its suite and use only letters, digits and underscores.
    return param.param.name;
  }
};

// Shows a case by its name in test output.
template <class Case>
  requires requires(const Case& c) { c.name; }
// Found by argument-dependent lookup because the case structs share this anonymous namespace; the
// requires clause limits it to types with a name member, so std::string parameters print as usual.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// A write counts as done only when all three steps reported success.
bool AllSucceeded(const WriteOutcome& outcome) { return outcome.edit.ok && outcome.update.ok && outcome.commit.ok; }

// ---- Opening ----

enum class OpenMode { Connect, Create };
enum class Existing { Nothing, Database, TextFile };

// opens is the expected result of the call and of IsConnected; existsAfter is whether anything is
// at the path afterwards.
struct OpenCase {
  const char* name;
  OpenMode mode;
  Existing existing;
  bool opens;
  bool existsAfter;
};

class DatabaseOpenTest : public testing::TestWithParam<OpenCase> {};

TEST_P(DatabaseOpenTest, OpensOnlyDatabasesAndCreatesOnlyWhenAsked) {
  const OpenCase& c = GetParam();
  TempFolder folder;
  fs::path file = folder.Path() / "data.db";
  if (c.existing == Existing::Database) {
    // A temporary raw connection creates a real database with one table and closes at the end of
    // the statement.
    RawConnection(file).MustExec("CREATE TABLE T(a)");
  } else if (c.existing == Existing::TextFile) {
    // Over 2000 bytes that are not a database, so the size check afterwards shows the file was
    // neither truncated nor overwritten.
    std::ofstream(file) << std::string(2000, 'z') << "\nnot a database\n";
  }
  EmbeddedSQLDatabase db;
  db.SetDatabaseFile(file);
  // Both calls are checked against the same expectations, so each error flag and message must
  // match the returned result.
  bool opened = c.mode == OpenMode::Connect ? db.Connect() : db.CreateDatabase();
  EXPECT_EQ(opened, c.opens);
  EXPECT_EQ(db.IsConnected(), c.opens);
  EXPECT_EQ(db.Error(), !c.opens);
  EXPECT_EQ(db.ErrorMessage().empty(), c.opens);
  EXPECT_EQ(fs::exists(file), c.existsAfter);
  if (c.existing == Existing::TextFile) {
    // Masking with 0xff keeps the primary code of a possibly extended SQLite error code before
    // comparing.
    EXPECT_EQ(db.ErrorCode() & 0xff, SQLITE_NOTADB);
    EXPECT_GT(fs::file_size(file), 2000u) << "the file must be left as it was";
  }
}

// Connect opens only an existing database and leaves a missing path missing; CreateDatabase
// creates a missing file or opens an existing database; neither accepts a text file, which stays
// where it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseOpenTest,
    testing::Values(OpenCase{"ConnectMissing", OpenMode::Connect, Existing::Nothing, false, false},
                    OpenCase{"CreateMissing", OpenMode::Create, Existing::Nothing, true, true},
                    OpenCase{"ConnectExisting", OpenMode::Connect, Existing::Database, true, true},
                    OpenCase{"CreateExisting", OpenMode::Create, Existing::Database, true, true},
                    OpenCase{"ConnectTextFile", OpenMode::Connect, Existing::TextFile, false, true},
                    OpenCase{"CreateOverTextFile", OpenMode::Create, Existing::TextFile, false, true}),
    CaseName());

// A new database is only ever a new file: whatever is at the path already, a link included, is left
// alone and the call fails.
TEST(DatabaseOpen, CreateNewMakesOnlyANewFile) {
  TempFolder folder;
  const fs::path file = folder.Path() / "data.db";
  {
    EmbeddedSQLDatabase db;
    db.SetDatabaseFile(file);
    // The path is new, so this creation must succeed and leave the file usable, as the CREATE
    // TABLE below shows.
    ASSERT_TRUE(db.CreateNewDatabase()) << db.ErrorMessage();
    // The new entry is made durable in the file's own folder.
    ASSERT_TRUE(db.SyncedFolder().has_value());
    // The reported identity is that of the containing folder, and the next check rules out the
    // file itself.
    EXPECT_EQ(*db.SyncedFolder(), IdentityOf(folder.Path()));
    EXPECT_NE(*db.SyncedFolder(), IdentityOf(file));
    EXPECT_TRUE(db.SQLExecute("CREATE TABLE T(a)"));
  }
  // Each case puts a different kind of entry at the path before the creation is attempted.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  } const cases[] = {
      {"database", [](const fs::path& at) { RawConnection(at).MustExec("CREATE TABLE Kept(a)"); }},
      {"empty file", [](const fs::path& at) { std::ofstream{at}; }},
      {"dangling link", [&](const fs::path& at) { fs::create_symlink(folder.Path() / "nowhere.db", at); }},
      {"link to a file", [&](const fs::path& at) {
         // An empty target file, so the check at the end can show nothing was written through the
         // link.
         std::ofstream{folder.Path() / "target.db"};
         fs::create_symlink(folder.Path() / "target.db", at);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own path built from its name, so one case's leftovers never meet the
    // next.
    const fs::path at = folder.Path() / (std::string(c.name) + ".db");
    c.make(at);
    // symlink_status describes a link as itself rather than its target, so a dangling link reads
    // as a symlink, not as nothing.
    const auto type = fs::symlink_status(at).type();
    // Only regular files have a size to compare; links report 0 and skip the size check.
    const auto size = type == fs::file_type::regular ? fs::file_size(at) : 0;
    EmbeddedSQLDatabase db;
    db.SetDatabaseFile(at);
    EXPECT_FALSE(db.CreateNewDatabase());
    EXPECT_TRUE(db.Error());
    EXPECT_FALSE(db.IsConnected());
    // A failed creation reports no synced folder and no connection.
    EXPECT_FALSE(db.SyncedFolder().has_value());
    // The entry keeps its type, so a link was neither replaced nor followed to make a file.
    EXPECT_EQ(fs::symlink_status(at).type(), type);
    if (type == fs::file_type::regular) {
      EXPECT_EQ(fs::file_size(at), size);
    }
  }
  // The dangling link's target was never created, so the creation did not follow the link.
  EXPECT_FALSE(fs::exists(folder.Path() / "nowhere.db"));
  // The linked file is still empty, so nothing was written through the link.
  EXPECT_EQ(fs::file_size(folder.Path() / "target.db"), 0u);
}

// What a creation made is removed again, and nothing else: a new file's journal goes with it, unless
// something was at the journal's path before the creation; a link in the file's place stays, and
// so does a file that was opened rather than created. The journal is left by a commit whose removal
// of it fails.
TEST(DatabaseOpen, RemoveCreatedFilesRemovesOnlyWhatTheCreationMade) {
  // before and after may be empty; an empty function is skipped.
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> before;  // at the paths, before the creation
    bool create;                                       // CreateNewDatabase, else Connect
    std::function<void(const fs::path& file)> after;   // at the paths, after the failed commit
    bool fileRemains;
    bool journalRemains;
  } const cases[] = {
      {"the new file and its journal", nullptr, true, nullptr, false, false},
      {"a journal there before", [](const fs::path& file) { std::ofstream(file.string() + "-journal") << "old"; },
       true, nullptr, false, true},
      {"a link put in the file's place",
       nullptr, true,
       [](const fs::path& file) {
         // The created database is moved aside and a link to it takes its place, so removal must
         // delete the link entry and leave the moved file.
         fs::rename(file, file.string() + ".moved");
         fs::create_symlink(file.string() + ".moved", file);
       },
       true, false},
      {"a file opened, not created", [](const fs::path& file) { RawConnection(file).MustExec("CREATE TABLE T(a)"); },
       false, nullptr, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path file = folder.Path() / "data.db";
    // SQLite names the rollback journal after the database file with "-journal" appended.
    const fs::path journal = file.string() + "-journal";
    if (c.before) {
      c.before(file);
    }
    // Declared before db, so it is built before the connection opens and destroyed after the
    // database object.
    testsupport::FolderSyncVfs files;
    EmbeddedSQLDatabase db;
    db.SetDatabaseFile(file);
    ASSERT_TRUE(c.create ? db.CreateNewDatabase() : db.Connect()) << db.ErrorMessage();
    {
      // Only the journal removal at commit fails, so the commit reports SQLITE_IOERR_DELETE and
      // leaves the journal on disk; the flag is cleared after Close so RemoveCreatedFiles can
      // remove files itself.
      files.failJournalRemoval = true;
      // BEGIN IMMEDIATE opens an explicit transaction for Commit to end; IF NOT EXISTS lets the
      // opened-file case, whose table T already exists, run the same script.
      ASSERT_TRUE(db.SQLExecute("BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS T(a); INSERT INTO T VALUES ('x')"))
          << db.ErrorMessage();
      EXPECT_FALSE(db.Commit());
      EXPECT_EQ(db.ErrorCode(), SQLITE_IOERR_DELETE);
      db.Close();
      files.failJournalRemoval = false;
    }
    // Without a leftover journal the case could not show whether RemoveCreatedFiles deletes it or
    // keeps it.
    ASSERT_TRUE(fs::exists(fs::symlink_status(journal))) << "the failed commit left no journal";
    if (c.after) {
      c.after(file);
    }
    // Called after Close; it must also leave the database disconnected.
    db.RemoveCreatedFiles();
    EXPECT_FALSE(db.IsConnected());
    EXPECT_EQ(fs::exists(fs::symlink_status(file)), c.fileRemains) << "whether the file's entry is there afterwards";
    EXPECT_EQ(fs::exists(fs::symlink_status(journal)), c.journalRemains) << "whether the journal is there afterwards";
    // When a link stands at the file's path, its target must survive, since only the entry the
    // creation made counts.
    if (fs::is_symlink(fs::symlink_status(file))) {
      EXPECT_TRUE(fs::exists(file.string() + ".moved")) << "the link's target was removed";
    }
  }
}

// No file was set, so Connect fails with SQLITE_MISUSE and the select that follows fails as well
// without clearing the error.
TEST(DatabaseOpen, WithoutAFileFails) {
  EmbeddedSQLDatabase db;
  EXPECT_FALSE(db.Connect());
  EXPECT_EQ(db.ErrorCode(), SQLITE_MISUSE);
  EXPECT_EQ(db.SQLSelect("SELECT 1"), nullptr);
  EXPECT_TRUE(db.Error());
}

// The rollback journal shows in the kill test, which finds the journal file left behind.
// EXTRA (3): a commit also syncs the folder once the journal is removed (tests/e2e/save_synced.sh
// sees the system calls).
TEST_F(DatabaseTest, ConnectionSyncsTheJournalsRemoval) {
  testsupport::FolderSyncVfs files;
  auto db = Open();
  auto synchronous = db->SQLSelect("PRAGMA synchronous");
  ASSERT_NE(synchronous, nullptr) << db->ErrorMessage();
  EXPECT_EQ(synchronous->Field("synchronous")->StringValue(), "3");

  auto rs = db->SQLSelect("SELECT * FROM Prefs");
  ASSERT_NE(rs, nullptr) << db->ErrorMessage();
  // One complete write through Commit, which is when the journal is removed.
  ASSERT_TRUE(AllSucceeded(WriteFirstRow(*db, *rs, "new"))) << db->ErrorMessage();
  // Comparing whole vectors also rejects extra removals, so exactly one removal with a folder
  // sync, the journal, is allowed.
  EXPECT_EQ(files.removedWithFolderSync, std::vector<std::string>{file_.string() + "-journal"});
}

// Removing the journal commits; when only the folder sync after it fails, the row is in the file
// and the database says so, rather than reporting a write that can be rolled back.
TEST_F(DatabaseTest, ACommitWhoseLastFolderSyncFailsHasStoredTheRow) {
  testsupport::FolderSyncVfs files;
  // Set before Open; Open still has to connect, so the failure first shows at the commit.
  files.failFolderSync = true;
  auto db = Open();
  auto rs = db->SQLSelect("SELECT * FROM Prefs");
  ASSERT_NE(rs, nullptr) << db->ErrorMessage();
  WriteOutcome outcome = WriteFirstRow(*db, *rs, "new");
  EXPECT_TRUE(outcome.edit.ok && outcome.update.ok);
  EXPECT_FALSE(outcome.commit.ok);
  // The exact extended code is compared, not the masked primary code.
  EXPECT_EQ(outcome.commit.code, SQLITE_IOERR_DIR_FSYNC);
  // Distinguishes a commit that reached the file but could not make the folder entry durable from
  // a failed write.
  EXPECT_TRUE(db->CommittedButNotSynced());
  // The journal is gone, which shows the commit had already passed its point of no return.
  EXPECT_FALSE(fs::exists(file_.string() + "-journal"));

  // No transaction is open now, so Rollback succeeds and resets the flag for this newer operation.
  EXPECT_TRUE(db->Rollback()) << db->ErrorMessage();
  EXPECT_FALSE(db->CommittedButNotSynced()) << "it tells of the latest operation only";
  db->Close();
  // The row written before the failed folder sync remains despite the rollback.
  EXPECT_EQ(PrefsRows(), FixtureRowsWithX1("new"));
}

// ---- Selecting ----

struct SelectCase {
  const char* name;
  const char* query;
  const char* column;
  // When set, the first row's value of column; when empty, Field must return null because there is
  // no current row.
  std::optional<std::string> value;  // nullopt: the result has no rows
  // Whether the class offers Edit on this result.
  bool editable;
};

class DatabaseSelectTest : public DatabaseTest, public testing::WithParamInterface<SelectCase> {};

TEST_P(DatabaseSelectTest, PositionsOnTheFirstRow) {
  const SelectCase& c = GetParam();
  auto db = Open();
  auto rs = db->SQLSelect(c.query);
  ASSERT_NE(rs, nullptr) << db->ErrorMessage();
  EXPECT_FALSE(db->Error());
  EXPECT_EQ(rs->Editable(), c.editable);
  // AtEnd is true exactly when the result has no rows, since the record set starts on the first
  // row.
  EXPECT_EQ(rs->AtEnd(), !c.value.has_value());
  if (c.value) {
    EXPECT_EQ(rs->Field(c.column)->StringValue(), *c.value);
  } else {
    // Without a current row even a real column yields no field.
    EXPECT_EQ(rs->Field(c.column), nullptr);
  }
}

// Only SELECT * from a single table counts as editable, however it is spelled, spaced, quoted or
// terminated, and also when the table is empty; a column list, a WHERE, an ORDER BY, a view, an
// expression or a WITHOUT ROWID table gives a read-only result.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseSelectTest,
    testing::Values(SelectCase{"SelectAll", "SELECT * FROM Prefs", "x1", "r1c1", true},
                    SelectCase{"LastColumn", "SELECT * FROM Prefs", "x40", "r1c40", true},
                    SelectCase{"OtherSpelling", "  select\n*  FrOm [Prefs] ; ", "x7", "r1c7", true},
                    SelectCase{"QuotedTable", "SELECT * FROM \"Prefs\"", "x2", "r1c2", true},
                    SelectCase{"Filtered", "SELECT x2 FROM Prefs WHERE x1 = 'r2c1'", "x2", "r2c2", false},
                    SelectCase{"Ordered", "SELECT * FROM Prefs ORDER BY x1 DESC", "x1", "r3c1", false},
                    SelectCase{"NullReadsEmpty", "SELECT NULL AS n", "n", "", false},
                    SelectCase{"NumberReadsAsText", "SELECT 12 + 30 AS n", "n", "42", false},
                    SelectCase{"NoRows", "SELECT * FROM Prefs WHERE 0", "x1", std::nullopt, false},
                    SelectCase{"EmptyTable", "SELECT * FROM Empty", "a", std::nullopt, true},
                    SelectCase{"View", "SELECT * FROM PrefsView", "x1", "r1c1", false},
                    SelectCase{"WithoutRowid", "SELECT * FROM Keyless", "k", "key", false}),
    CaseName());

struct FailingQuery {
  const char* name;
  std::string query;
};

class DatabaseFailingQueryTest : public DatabaseTest, public testing::WithParamInterface<FailingQuery> {};

TEST_P(DatabaseFailingQueryTest, GivesNilWithAnErrorAndChangesNothing) {
  auto db = Open();
  // The schema is captured first so a refused CREATE can be shown not to have run.
  auto schemaBefore = RawConnection(file_).Query("SELECT sql FROM sqlite_master ORDER BY name");
  // SQLSelect accepts only one read query: a change, a change with RETURNING, a schema change, a
  // second statement, text hidden after a NUL, empty text and a lone comment are all refused.
  EXPECT_EQ(db->SQLSelect(GetParam().query), nullptr);
  EXPECT_TRUE(db->Error());
  EXPECT_NE(db->ErrorCode(), SQLITE_OK);
  EXPECT_FALSE(db->ErrorMessage().empty());
  // The table's data is the fixture's, so nothing in the refused text ran.
  EXPECT_EQ(PrefsRows(), FixtureRows());
  EXPECT_EQ(RawConnection(file_).Query("SELECT sql FROM sqlite_master ORDER BY name"), schemaBefore);

  // The next successful operation clears the error.
  EXPECT_NE(db->SQLSelect("SELECT * FROM Prefs"), nullptr);
  // Both the flag and the code are reset by the successful select.
  EXPECT_FALSE(db->Error());
  EXPECT_EQ(db->ErrorCode(), SQLITE_OK);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseFailingQueryTest,
    testing::Values(FailingQuery{"MissingTable", "SELECT * FROM Missing"},
                    FailingQuery{"SyntaxError", "SELEC * FROM Prefs"},
                    FailingQuery{"NotAQuery", "DELETE FROM Prefs"},
                    FailingQuery{"ChangeReturningRows", "UPDATE Prefs SET x1 = 'z' RETURNING x1"},
                    FailingQuery{"SchemaChange", "CREATE TABLE Other(a)"},
                    FailingQuery{"SecondStatement", "SELECT * FROM Prefs; DELETE FROM Prefs"},
                    FailingQuery{"HiddenBehindNul", WithNul("SELECT * FROM Prefs\0; DELETE FROM Prefs")},
                    FailingQuery{"Empty", ""},
                    FailingQuery{"OnlyAComment", "  -- nothing here\n"}),
    CaseName());

struct FieldCase {
  const char* name;
  const char* column;
  // When set, the first row's value of column; when empty, Field must return null.
  std::optional<std::string> value;  // nullopt: no such field
};

class DatabaseFieldTest : public DatabaseTest, public testing::WithParamInterface<FieldCase> {};

TEST_P(DatabaseFieldTest, FindsOnlyResultColumns) {
  const FieldCase& c = GetParam();
  auto db = Open();
  auto rs = db->SQLSelect("SELECT * FROM Prefs");
  ASSERT_NE(rs, nullptr) << db->ErrorMessage();
  // Names match regardless of case, so X12 finds x12, but no spaces are trimmed, and rowid or oid
  // are not result columns even though SQLite accepts them in a query.
  auto field = rs->Field(c.column);
  if (c.value) {
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->StringValue(), *c.value);
  } else {
    EXPECT_EQ(field, nullptr);
    // Using the null reference throws fw::NilObjectException rather than reaching memory.
    EXPECT_THROW(field->SetStringValue("x"), fw::NilObjectException);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DatabaseFieldTest,
                         testing::Values(FieldCase{"Exact", "x12", "r1c12"}, FieldCase{"OtherCase", "X12", "r1c12"},
                                         FieldCase{"Unknown", "x41", std::nullopt},
                                         FieldCase{"Empty", "", std::nullopt},
                                         FieldCase{"TrailingSpace", "x1 ", std::nullopt},
                                         FieldCase{"Rowid", "rowid", std::nullopt},
                                         FieldCase{"OtherRowidName", "oid", std::nullopt}),
                         CaseName());

// ---- Writing ----

TEST_F(DatabaseTest, WriterChangesOnlyTheFirstRow) {
  auto db = Open();
  auto rs = db->SQLSelect("SELECT * FROM Prefs");
  ASSERT_NE(rs, nullptr) << db->ErrorMessage();
  ASSERT_TRUE(rs->Edit()) << db->ErrorMessage();
  for (int column = 1; column <= kColumns; ++column) {
    // Columns x1 to x29 get "new1" to "new29" and x30 to x40 get the empty string, which must be
    // stored as '' rather than NULL, as the expected rows show.
    rs->Field(Column(column))->SetStringValue(column < 30 ? "new" + std::to_string(column) : "");
  }
  EXPECT_TRUE(rs->Update()) << db->ErrorMessage();
  EXPECT_TRUE(db->Commit()) << db->ErrorMessage();
  // The record set is closed after the commit; closing it must not set an error.
  rs->Close();
  EXPECT_FALSE(db->Error());

  Rows expected = FixtureRows();
  for (int column = 1; column <= kColumns; ++column) {
    expected[0][static_cast<size_t>(column - 1)] = column < 30 ? "new" + std::to_string(column) : "";
  }
  // Only the first row differs from the fixture; rows 2 and 3 are untouched.
  EXPECT_EQ(PrefsRows(), expected);
}

TEST_F(DatabaseTest, UpdateWritesOnlyTheFieldsThatWereSet) {
  auto db = Open();
  auto rs = db->SQLSelect("SELECT * FROM Prefs");
  ASSERT_NE(rs, nullptr);
  // Another connection changes x2 after the select; the edit of x1 must not put the old x2 back.
  RawConnection(file_).MustExec("UPDATE Prefs SET x2 = 'elsewhere' WHERE rowid = 1");
  // Edit begins after the other connection's committed change, so Update must write only the field
  // set here.
  ASSERT_TRUE(rs->Edit());
  rs->Field("x1")->SetStringValue("mine");
  ASSERT_TRUE(rs->Update());
  ASSERT_TRUE(db->Commit());
  Rows expected = FixtureRowsWithX1("mine");
  // Index 1 is x2, the value the other connection wrote.
  expected[0][1] = "elsewhere";
  EXPECT_EQ(PrefsRows(), expected);
}

class DatabaseValueTest : public DatabaseTest, public testing::WithParamInterface<std::string> {};

TEST_P(DatabaseValueTest, StoresTheTextExactlyAsGiven) {
  const std::string& value = GetParam();
  {
    // The scope destroys the database before the raw reads, so they see what reached the file.
    auto db = Open();
    auto rs = db->SQLSelect("SELECT * FROM Prefs");
    ASSERT_NE(rs, nullptr);
    WriteOutcome outcome = WriteFirstRow(*db, *rs, value);
    ASSERT_TRUE(AllSucceeded(outcome)) << db->ErrorMessage();
  }
  // The text must come back byte for byte, inner NUL included.
  EXPECT_EQ(PrefsRows(), FixtureRowsWithX1(value));
  // typeof shows the value was stored as text, not as a blob or a number, even for "42" and "1e3".
  EXPECT_EQ(RawConnection(file_).Query("SELECT typeof(x1) FROM Prefs WHERE rowid = 1"), Rows{{"text"}});

  auto db = Open();
  auto rs = db->SQLSelect("SELECT * FROM Prefs");
  ASSERT_NE(rs, nullptr);
  // Reading back through the class returns the same string.
  EXPECT_EQ(rs->Field("x1")->StringValue(), value);
}

// Quotes, semicolons, text shaped like SQL, parameter markers, the empty string, surrounding
// whitespace, non-ASCII UTF-8, a newline, an inner NUL and numeric-looking text must all be stored
// as given.
INSTANTIATE_TEST_SUITE_P(Cases, DatabaseValueTest,
                         testing::Values("it's", "say \"hi\"", "a;b;c", "'); DROP TABLE Prefs; --",
                                         "\"); DROP TABLE Prefs; --", "x1 = 'z', x2", "?1 ?2 :name", "",
                                         "  padded\t", "Café ✓ 日本", "line1\nline2",
                                         WithNul("before\0after"), "42", "1e3"));

// Names that need quoting, a column that hides the rowid, and a key that orders rows differently
// from their insertion: in each, only the first row of the result changes.
struct TableCase {
  const char* name;
  // Run by sqlite3_exec, so it may hold several statements.
  const char* setup;
  const char* query;
  const char* column;
  const char* check;  // the edited column of every row, in a fixed order
  Rows expected;
};

class DatabaseTableTest : public DatabaseTest, public testing::WithParamInterface<TableCase> {};

TEST_P(DatabaseTableTest, EditsTheFirstRowOfTheResult) {
  const TableCase& c = GetParam();
  // The setup commits before the database opens, so the table is already there when SQLSelect
  // runs.
  RawConnection(file_).MustExec(c.setup);
  auto db = Open();
  auto rs = db->SQLSelect(c.query);
  ASSERT_NE(rs, nullptr) << db->ErrorMessage();
  ASSERT_TRUE(rs->Editable());
  ASSERT_TRUE(rs->Edit()) << db->ErrorMessage();
  rs->Field(c.column)->SetStringValue("new");
  ASSERT_TRUE(rs->Update()) << db->ErrorMessage();
  ASSERT_TRUE(db->Commit()) << db->ErrorMessage();
  // The check query lists the edited column of each row in a fixed order, independent of how the
  // result was ordered.
  EXPECT_EQ(RawConnection(file_).Query(c.check), c.expected);
}

// QuotedNames doubles double quotes inside identifiers; BacktickName selects with backticks,
// doubling the inner backtick; in ColumnNamedRowid a user column called rowid holds '1' in both
// rows, so only _rowid_ tells them apart; in IntegerKey ids 5 then 3 are inserted, the scan
// returns id 3 first, and that row is the one changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseTableTest,
    testing::Values(
        TableCase{"QuotedNames",
                  "CREATE TABLE \"odd \"\"name\"\"\"(\"a\"\"b\" TEXT, \"order\" TEXT, \"x y\" TEXT);"
                  "INSERT INTO \"odd \"\"name\"\"\" VALUES('1', '2', '3'), ('4', '5', '6')",
                  "SELECT * FROM \"odd \"\"name\"\"\"", "a\"b", "SELECT \"a\"\"b\" FROM \"odd \"\"name\"\"\" ORDER BY rowid",
                  Rows{{"new"}, {"4"}}},
        TableCase{"BacktickName", "CREATE TABLE \"we`ird\"(v TEXT); INSERT INTO \"we`ird\" VALUES('1'), ('2')",
                  "SELECT * FROM `we``ird`", "v", "SELECT v FROM \"we`ird\" ORDER BY rowid", Rows{{"new"}, {"2"}}},
        TableCase{"ColumnNamedRowid",
                  "CREATE TABLE Hidden(rowid TEXT, v TEXT); INSERT INTO Hidden VALUES('1', 'a'), ('1', 'b')",
                  "SELECT * FROM Hidden", "v", "SELECT v FROM Hidden ORDER BY _rowid_", Rows{{"new"}, {"b"}}},
        TableCase{"IntegerKey",
                  "CREATE TABLE Keyed(id INTEGER PRIMARY KEY, v TEXT); INSERT INTO Keyed VALUES(5, 'a'), (3, 'b')",
                  "SELECT * FROM Keyed", "v", "SELECT id, v FROM Keyed ORDER BY id", Rows{{"3", "new"}, {"5", "a"}}}),
    CaseName());

// ---- Misuse writes nothing ----

struct MisuseCase {
  const char* name;
  const char* query;
  std::function<void(EmbeddedSQLDatabase&, fw::RecordSet&)> steps;
};

class DatabaseMisuseTest : public DatabaseTest, public testing::WithParamInterface<MisuseCase> {};

TEST_P(DatabaseMisuseTest, FailsWithAnErrorAndWritesNothing) {
  const MisuseCase& c = GetParam();
  auto db = Open();
  auto rs = db->SQLSelect(c.query);
  ASSERT_NE(rs, nullptr) << db->ErrorMessage();
  // The steps carry their own expectations for each misuse.
  c.steps(*db, *rs);
  // Every misuse leaves an error message behind.
  EXPECT_FALSE(db->ErrorMessage().empty());
  // A commit now would make permanent anything that slipped through.
  EXPECT_TRUE(db->Commit()) << db->ErrorMessage();
  db->Close();
  // Nothing a refused step attempted reached the file.
  EXPECT_EQ(PrefsRows(), FixtureRows());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseMisuseTest,
    testing::Values(MisuseCase{"EditReadOnlyResult", "SELECT x1 FROM Prefs",
                               [](EmbeddedSQLDatabase&, fw::RecordSet& rs) {
                                 // A column list makes the result read-only, so Edit is refused
                                 // and the Update after the field is set fails too.
                                 EXPECT_FALSE(rs.Edit());
                                 rs.Field("x1")->SetStringValue("z");
                                 EXPECT_FALSE(rs.Update());
                               }},
                    MisuseCase{"EditEmptyResult", "SELECT * FROM Empty",
                               [](EmbeddedSQLDatabase& db, fw::RecordSet& rs) {
                                 // An empty result has no current row, so Edit is misuse.
                                 EXPECT_FALSE(rs.Edit());
                                 EXPECT_EQ(db.ErrorCode(), SQLITE_MISUSE);
                                 EXPECT_FALSE(rs.Update());
                               }},
                    MisuseCase{"UpdateWithoutEdit", "SELECT * FROM Prefs",
                               [](EmbeddedSQLDatabase& db, fw::RecordSet& rs) {
                                 rs.Field("x1")->SetStringValue("z");
                                 // Update without a preceding Edit is misuse.
                                 EXPECT_FALSE(rs.Update());
                                 EXPECT_EQ(db.ErrorCode(), SQLITE_MISUSE);
                               }},
                    MisuseCase{"UpdateAfterRollback", "SELECT * FROM Prefs",
                               [](EmbeddedSQLDatabase& db, fw::RecordSet& rs) {
                                 ASSERT_TRUE(rs.Edit());
                                 rs.Field("x1")->SetStringValue("z");
                                 // The rollback ends the edit, so the Update after it must fail
                                 // instead of writing the pending value.
                                 ASSERT_TRUE(db.Rollback());
                                 EXPECT_FALSE(rs.Update());
                               }},
                    MisuseCase{"UpdateTwice", "SELECT * FROM Prefs",
                               [](EmbeddedSQLDatabase&, fw::RecordSet& rs) {
                                 ASSERT_TRUE(rs.Edit());
                                 // The first Update writes no set field and succeeds; a second one
                                 // needs a new Edit.
                                 ASSERT_TRUE(rs.Update());
                                 rs.Field("x1")->SetStringValue("z");
                                 EXPECT_FALSE(rs.Update());
                               }},
                    MisuseCase{"UpdateAfterClose", "SELECT * FROM Prefs",
                               [](EmbeddedSQLDatabase&, fw::RecordSet& rs) {
                                 ASSERT_TRUE(rs.Edit());
                                 rs.Field("x1")->SetStringValue("z");
                                 // Closing the record set drops the edit in progress.
                                 rs.Close();
                                 EXPECT_FALSE(rs.Update());
                               }}),
    CaseName());

TEST_F(DatabaseTest, UpdateOfARowDeletedElsewhereFails) {
  auto db = Open();
  auto rs = db->SQLSelect("SELECT * FROM Prefs");
  ASSERT_NE(rs, nullptr);
  // The row the record set is on is deleted by another connection after the select.
  RawConnection(file_).MustExec("DELETE FROM Prefs WHERE rowid = 1");
  WriteOutcome outcome = WriteFirstRow(*db, *rs, "z");
  EXPECT_TRUE(outcome.edit.ok);
  EXPECT_FALSE(outcome.update.ok);
  // The update reports SQLITE_NOTFOUND instead of writing another row or recreating the deleted
  // one.
  EXPECT_EQ(outcome.update.code, SQLITE_NOTFOUND);
  Rows expected = FixtureRows();
  // The expected rows are the fixture without its first row.
  expected.erase(expected.begin());
  EXPECT_EQ(PrefsRows(), expected);
}

// ---- Transactions ----

enum class Ending { Commit, Rollback, Close, Destroy };

struct EndingCase {
  const char* name;
  Ending ending;
  // Whether the update is in the file after this ending.
  bool kept;
};

class DatabaseEndingTest : public DatabaseTest, public testing::WithParamInterface<EndingCase> {};

TEST_P(DatabaseEndingTest, OnlyACommitKeepsTheUpdate) {
  const EndingCase& c = GetParam();
  auto db = Open();
  auto rs = db->SQLSelect("SELECT * FROM Prefs");
  ASSERT_NE(rs, nullptr);
  ASSERT_TRUE(rs->Edit());
  rs->Field("x1")->SetStringValue("new");
  ASSERT_TRUE(rs->Update());
  // PrefsRows reads through a fresh connection, which sees only committed data.
  EXPECT_EQ(PrefsRows(), FixtureRows()) << "an uncommitted update is visible to another connection";

  // Close and the destruction of the database must both roll back the open transaction.
  switch (c.ending) {
    case Ending::Commit: EXPECT_TRUE(db->Commit()); break;
    case Ending::Rollback: EXPECT_TRUE(db->Rollback()); break;
    case Ending::Close: db->Close(); break;
    // Resetting drops the test's reference to the database while the transaction is still open.
    case Ending::Destroy: db.reset(); break;
  }
  EXPECT_EQ(PrefsRows(), c.kept ? FixtureRowsWithX1("new") : FixtureRows());
}

INSTANTIATE_TEST_SUITE_P(Cases, DatabaseEndingTest,
                         testing::Values(EndingCase{"Commit", Ending::Commit, true},
                                         EndingCase{"Rollback", Ending::Rollback, false},
                                         EndingCase{"Close", Ending::Close, false},
                                         EndingCase{"Destroy", Ending::Destroy, false}),
                         CaseName());

TEST_F(DatabaseTest, CommitAndRollbackWithoutATransactionDoNothing) {
  auto db = Open();
  // With no transaction open both calls succeed, set no error and change no row.
  EXPECT_TRUE(db->Commit());
  EXPECT_TRUE(db->Rollback());
  EXPECT_FALSE(db->Error());
  EXPECT_EQ(PrefsRows(), FixtureRows());
}

// Another connection holds a lock while the writer runs: the step that needs the lock fails after
// the busy wait, and a rollback leaves the row as it was.
enum class Step { Edit, Commit };

struct LockCase {
  const char* name;
  // Statement the other connection runs to take and keep its lock.
  const char* lock;
  Step failing;
};

class DatabaseLockTest : public DatabaseTest, public testing::WithParamInterface<LockCase> {};

TEST_P(DatabaseLockTest, WriteFailsAndRollbackKeepsTheRow) {
  const LockCase& c = GetParam();
  auto db = Open();
  auto rs = db->SQLSelect("SELECT * FROM Prefs");
  ASSERT_NE(rs, nullptr);

  RawConnection other(file_);
  // The transaction stays open: EXCLUSIVE and IMMEDIATE block the write from starting, so Edit
  // fails; a plain BEGIN with a read holds only a shared lock, so Edit and Update succeed and the
  // commit fails.
  other.MustExec(c.lock);

  auto started = std::chrono::steady_clock::now();
  WriteOutcome outcome = WriteFirstRow(*db, *rs, "new");
  // The whole write is timed to show the class waited on the busy lock before giving up.
  auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_FALSE(db->CommittedButNotSynced());
  // Edit succeeds except in the Edit cases; Update succeeds only in the Commit case, since after a
  // refused Edit it cannot run.
  EXPECT_EQ(outcome.edit.ok, c.failing != Step::Edit);
  EXPECT_EQ(outcome.update.ok, c.failing == Step::Commit);
  EXPECT_FALSE(outcome.commit.ok && c.failing == Step::Commit);
  // The step expected to fail holds the code to check.
  const StepResult& failed = c.failing == Step::Edit ? outcome.edit : outcome.commit;
  // Masked because the busy code may arrive in an extended form.
  EXPECT_EQ(failed.code & 0xff, SQLITE_BUSY);
  EXPECT_GE(waited, std::chrono::milliseconds(1500)) << "no busy wait before giving up";
  EXPECT_LT(waited, std::chrono::seconds(60)) << "the busy wait did not end";  // a hang guard only

  // Rollback must succeed after a failed step and clear the error.
  EXPECT_TRUE(db->Rollback()) << db->ErrorMessage();
  EXPECT_FALSE(db->Error());
  // Releasing the other connection's transaction frees its lock.
  other.MustExec("ROLLBACK");
  EXPECT_EQ(PrefsRows(), FixtureRows());

  // Once the lock is gone the same database writes again.
  rs = db->SQLSelect("SELECT * FROM Prefs");
  ASSERT_NE(rs, nullptr);
  outcome = WriteFirstRow(*db, *rs, "new");
  EXPECT_TRUE(AllSucceeded(outcome)) << db->ErrorMessage();
  // The second write reached the file.
  EXPECT_EQ(PrefsRows()[0][0], "new");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseLockTest,
    testing::Values(LockCase{"Exclusive", "BEGIN EXCLUSIVE", Step::Edit},
                    LockCase{"Reserved", "BEGIN IMMEDIATE", Step::Edit},
                    LockCase{"Shared", "BEGIN; SELECT count(*) FROM Prefs", Step::Commit}),
    CaseName());

TEST_F(DatabaseTest, SelectFailsWhileAnotherConnectionHoldsTheDatabaseExclusively) {
  auto db = Open();
  RawConnection other(file_);
  other.MustExec("BEGIN EXCLUSIVE");
  EXPECT_EQ(db->SQLSelect("SELECT * FROM Prefs"), nullptr);
  // An exclusive lock blocks even reading, and the select reports busy.
  EXPECT_EQ(db->ErrorCode() & 0xff, SQLITE_BUSY);
  other.MustExec("ROLLBACK");
}

// A process killed between Update and Commit: the next reader finds the row as it was. The case
// that commits before dying shows the child's write does reach the file.
struct KillCase {
  const char* name;
  bool commits;
};

class DatabaseKillTest : public DatabaseTest, public testing::WithParamInterface<KillCase> {};

TEST_P(DatabaseKillTest, KilledWriterLeavesOnlyCommittedChanges) {
  const bool commits = GetParam().commits;
  // The pipe carries one byte from child to parent: '1' when the child got through its writes, '0'
  // otherwise.
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  // Nothing is open in the parent at the fork, since SetUp's raw connection has closed; the child
  // opens its own connection.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    char reached = '0';
    {
      EmbeddedSQLDatabase db;
      db.SetDatabaseFile(file_);
      // Each step is guarded so a failure leaves reached at '0' instead of using a null record
      // set.
      fw::Ref<fw::RecordSet> rs = db.Connect() ? db.SQLSelect("SELECT * FROM Prefs") : nullptr;
      if (rs && rs->Edit() && rs->Field("x1")) {
        rs->Field("x1")->SetStringValue("new");
        // Without commits the || short-circuits and Commit never runs, leaving the transaction
        // open.
        if (rs->Update() && (!commits || db.Commit())) {
          reached = '1';
        }
      }
      // Die here, with the connection still open and, without a commit, the transaction too.
      if (write(report[1], &reached, 1) == 1) {
        // SIGKILL cannot be caught, so no destructor, rollback or close runs in the child.
        raise(SIGKILL);
      }
    }
    // Reached only if the byte could not be written or raise returned; _exit skips the test
    // framework's exit handlers, and the parent's signal check then fails.
    _exit(3);
  }
  // The parent closes its write end so the read sees end of file if the child dies without
  // writing.
  close(report[1]);
  char reached = 0;
  EXPECT_EQ(read(report[0], &reached, 1), 1);
  close(report[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The child must have died from SIGKILL rather than exiting.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_EQ(reached, '1') << "the child did not get through its writes";
  // The interrupted transaction leaves its journal behind; a committed one removes it.
  EXPECT_EQ(fs::exists(file_.string() + "-journal"), !commits);

  // A raw connection that finds the leftover journal rolls it back before reading, so the
  // uncommitted change is gone.
  EXPECT_EQ(PrefsRows(), commits ? FixtureRowsWithX1("new") : FixtureRows());
  auto db = Open();
  auto rs = db->SQLSelect("SELECT * FROM Prefs");
  ASSERT_NE(rs, nullptr) << db->ErrorMessage();
  // The class then reads the same first row.
  EXPECT_EQ(rs->Field("x1")->StringValue(), commits ? "new" : "r1c1");
}

INSTANTIATE_TEST_SUITE_P(Cases, DatabaseKillTest,
                         testing::Values(KillCase{"WithoutCommit", false}, KillCase{"AfterCommit", true}),
                         CaseName());

// ---- Closing ----

TEST_F(DatabaseTest, CloseTwiceIsHarmlessAndLaterUseFailsCleanly) {
  auto db = Open();
  auto rs = db->SQLSelect("SELECT * FROM Prefs");
  ASSERT_NE(rs, nullptr);
  rs->Close();
  // A second Close on the record set changes nothing.
  rs->Close();
  // A closed record set reads as at its end, with no fields and no Edit.
  EXPECT_TRUE(rs->AtEnd());
  EXPECT_EQ(rs->Field("x1"), nullptr);
  EXPECT_FALSE(rs->Edit());

  // This record set is left open while its database closes.
  auto open = db->SQLSelect("SELECT * FROM Prefs");
  ASSERT_NE(open, nullptr);
  db->Close();
  // A second Close on the database is harmless.
  db->Close();
  EXPECT_FALSE(db->IsConnected());
  EXPECT_EQ(db->SQLSelect("SELECT * FROM Prefs"), nullptr);
  // Use after Close fails with SQLITE_MISUSE, as it does when no file was ever set.
  EXPECT_EQ(db->ErrorCode(), SQLITE_MISUSE);
  EXPECT_FALSE(db->SQLExecute("DELETE FROM Prefs"));
  EXPECT_FALSE(db->Commit());
  EXPECT_FALSE(open->Edit());
  EXPECT_TRUE(db->Error());

  // A record set outliving its database fails the same way.
  db.reset();
  // After the database is destroyed the record set refuses Edit and Update.
  EXPECT_FALSE(open->Edit());
  EXPECT_FALSE(open->Update());
  // None of the refused calls reached the file.
  EXPECT_EQ(PrefsRows(), FixtureRows());
}

TEST_F(DatabaseTest, ReconnectsAfterClose) {
  auto db = Open();
  db->Close();
  // Connect again on the same object reuses the file set before, and the data reads as before.
  ASSERT_TRUE(db->Connect()) << db->ErrorMessage();
  auto rs = db->SQLSelect("SELECT * FROM Prefs");
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->Field("x3")->StringValue(), "r1c3");
}

// ---- Running statements ----

TEST_F(DatabaseTest, ExecuteRunsEveryStatementWithBoundParameters) {
  auto db = Open();
  // Several statements with a trailing semicolon run in one call.
  ASSERT_TRUE(db->SQLExecute("CREATE TABLE Notes(a TEXT, b TEXT); CREATE INDEX NotesA ON Notes(a);"))
      << db->ErrorMessage();
  // Values are bound rather than spliced into the text, so SQL-shaped text is stored as it is.
  ASSERT_TRUE(db->SQLExecute("INSERT INTO Notes VALUES(?1, ?2)", {"'); DROP TABLE Notes; --", "b;c"}))
      << db->ErrorMessage();
  // Numbered markers bind by number, so this row is stored as "second", "first".
  ASSERT_TRUE(db->SQLExecute("INSERT INTO Notes VALUES(?2, ?1)", {"first", "second"})) << db->ErrorMessage();
  EXPECT_EQ(RawConnection(file_).Query("SELECT a, b FROM Notes ORDER BY rowid"),
            (Rows{{"'); DROP TABLE Notes; --", "b;c"}, {"second", "first"}}));
}

struct ExecuteFailure {
  const char* name;
  std::string sql;
  // Values for the numbered parameters, the first for ?1.
  std::vector<std::string> parameters;
  // Expected primary SQLite code, compared after masking.
  int code;
};

class DatabaseExecuteFailureTest : public DatabaseTest, public testing::WithParamInterface<ExecuteFailure> {};

TEST_P(DatabaseExecuteFailureTest, StopsAtTheFailingStatement) {
  const ExecuteFailure& c = GetParam();
  auto db = Open();
  EXPECT_FALSE(db->SQLExecute(c.sql, c.parameters));
  // The primary code tells which kind of failure stopped the run.
  EXPECT_EQ(db->ErrorCode() & 0xff, c.code);
  EXPECT_FALSE(db->ErrorMessage().empty());
  // The statement before the failing one stays done; nothing after it runs.
  EXPECT_EQ(RawConnection(file_).Query("SELECT a FROM Empty"), Rows{{"done"}});
  EXPECT_EQ(PrefsRows(), FixtureRows());
}

// Each case first inserts 'done' into Empty; too few values for the markers gives SQLITE_RANGE,
// and in the constraint case the unique index is made but the UPDATE violates it, so neither it
// nor the DELETE after it changes Prefs.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseExecuteFailureTest,
    testing::Values(
        ExecuteFailure{"SyntaxError", "INSERT INTO Empty VALUES('done'); DELET FROM Prefs", {}, SQLITE_ERROR},
        ExecuteFailure{"MissingTable", "INSERT INTO Empty VALUES('done'); DELETE FROM Missing; DELETE FROM Prefs",
                       {}, SQLITE_ERROR},
        ExecuteFailure{"TooFewParameters", "INSERT INTO Empty VALUES('done'); UPDATE Prefs SET x1 = ?1, x2 = ?2",
                       {"z"}, SQLITE_RANGE},
        ExecuteFailure{"Constraint",
                       "INSERT INTO Empty VALUES('done'); CREATE UNIQUE INDEX One ON Prefs(x40);"
                       "UPDATE Prefs SET x40 = 'same'; DELETE FROM Prefs",
                       {}, SQLITE_CONSTRAINT}),
    CaseName());

TEST_F(DatabaseTest, ExecuteRefusesTextWithANul) {
  auto db = Open();
  // Text with an inner NUL is refused with an error, and the DELETE after the NUL never runs.
  EXPECT_FALSE(db->SQLExecute(WithNul("SELECT 1;\0DELETE FROM Prefs")));
  EXPECT_TRUE(db->Error());
  EXPECT_EQ(PrefsRows(), FixtureRows());
}

}  // namespace
