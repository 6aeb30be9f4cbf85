#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "app/app.h"
#include "framework/desktop.h"
#include "prefs_window/windowp.h"
#include "support/folder_sync_vfs.h"
#include "support/legacy_rows.h"
#include "support/startup_fixture.h"

namespace {

constexpr const char* kWriteFailed = "An error has occured";
constexpr const char* kStoredNotSynced =
    "The preferences were stored, but the disk did not confirm the write: they may not survive a power cut.";

// A legacy file whose values pass every entry check, with carriage-return line endings. Every
// text differs from every other, so a line or column read in the place of another shows; the
// flags cannot all differ, so the one-hot cases below take them one at a time. Lines 4 and 21 name
// two different folders, made by the fixture.
const std::vector<std::string> kLegacyLines = {
    "100", "120", "1", "", "0", "1", "25", "1", "Shots", "3", "1", "80", "0", "to@example.com", "from@example.com",
    "cc@example.com", "Clipped", "Text copy", "Image copy", "2", "", "last.zip", "2026-12-01", "1", "4", "1", "1", "0",
    "1"};

// What kLegacyLines lacks, or has too much of, against the lines of legacy_lines.def.
std::string LegacyLinesMismatch() {
  const size_t values = kLegacyLines.size();
  const size_t lines = legacy::kLines;
  std::string message = "kLegacyLines has " + std::to_string(values) + " values but legacy_lines.def has " +
                        std::to_string(lines) + " lines: ";
  if (values < lines) {
    return message + "give line " + std::to_string(values + 1) +
           (lines - values > 1 ? " to " + std::to_string(lines) + " their values" : " its value");
  }
  return message + "remove the values past line " + std::to_string(lines);
}

// The fixture's file, a value for each line of legacy_lines.def. A line that kLegacyLines has no
// value for is left empty, as in a shorter file; a value past the table's lines would start a second
// pass of the read, whose values win, so it fails.
std::vector<std::string> FixtureLines() {
  if (kLegacyLines.size() > legacy::kLines) {
    ADD_FAILURE() << LegacyLinesMismatch();
  }
  std::vector<std::string> lines = kLegacyLines;
  lines.resize(std::max(lines.size(), legacy::kLines));
  return lines;
}

// The columns of Prefs that the legacy lines are stored into (legacy_lines.def); the writer empties
// every other column of its row.
std::set<int> LineColumns() {
  std::set<int> columns;
  for (const testsupport::LegacyRow& row : testsupport::kLegacyRows) {
    columns.insert(row.column);
  }
  return columns;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\r";
  }
  return text;
}

// Plain SQLite, so that the checks do not go through the code under test.
class Sql {
 public:
  explicit Sql(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~Sql() { sqlite3_close(db_); }
  Sql(const Sql&) = delete;
  Sql& operator=(const Sql&) = delete;

  void Exec(const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  }

  // Every row of a query, each as its column texts.
  std::vector<std::vector<std::string>> Rows(const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_);
      return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = sqlite3_column_text(statement, column);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string ColumnsDefinition(int count) {
  std::string columns;
  for (int column = 1; column <= count; ++column) {
    columns += (column > 1 ? ", x" : "x") + std::to_string(column) + " TEXT";
  }
  return columns;
}

std::string RowOf(int count, const std::string& value) {
  std::string values;
  for (int column = 1; column <= count; ++column) {
    values += (column > 1 ? ", '" : "'") + value + "'";
  }
  return values;
}

// A guard against a hang only: each wait ends as soon as its state is reached.
constexpr int kHangGuardMs = 60000;

enum class Save { First, OverARow };

const char* Describe(Save save) { return save == Save::First ? "a first save" : "a save over an existing row"; }
void PrintTo(Save save, std::ostream* out) { *out << Describe(save); }

// Chooses a row of a pop-up menu as a person does: the list opened and the row clicked.
void ChooseRow(QComboBox& menu, int row) {
  menu.showPopup();
  QAbstractItemView* list = menu.view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window(), kHangGuardMs));
  const QModelIndex index = list->model()->index(row, 0);
  ASSERT_TRUE(index.isValid()) << "no row " << row;
  list->scrollTo(index);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !list->window()->isVisible(); }, kHangGuardMs));
}

// Opens the program on a legacy file; "Quit" then stores the window's values.
class RecordRoad : public StartupFixture {
 protected:
  void OpenWith(const std::vector<std::string>& lines) {
    WriteLegacyFile(Joined(lines));
    App::Instance()->Event_Open();
  }

  std::filesystem::path Database() const { return ProductFolder() / "Settings.sqlite"; }

  void PressQuit() { WindowP::Instance()->CloseButton1_Action(*WindowP::Instance()->CloseButton1()); }

  std::vector<std::vector<std::string>> StoredRows() { return Sql(Database()).Rows("SELECT * FROM Prefs"); }

  // A folder of its own in the temporary data folder.
  std::string MadeFolder(const std::string& name) const {
    const auto path = std::filesystem::path(dataFolder.path().toStdString()) / name;
    std::filesystem::create_directories(path);
    return path.string();
  }
};

class SettingsRecord : public RecordRoad {
 protected:
  void SetUp() override {
    RecordRoad::SetUp();
    legacyLines = FixtureLines();
    exportFolder = legacyLines[3] = MadeFolder("Exports");
    backupFolder = legacyLines[20] = MadeFolder("Backups");
    OpenWith(legacyLines);
  }

  // Clicks "Quit" as a person does, once the checks have enabled it.
  void ClickQuit() {
    auto* quit = qobject_cast<QPushButton*>(WindowP::Instance()->CloseButton1()->Widget());
    ASSERT_NE(quit, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return quit->isEnabled(); }, kHangGuardMs)) << "\"Quit\" stays disabled";
    QTest::mouseClick(quit, Qt::LeftButton);
    ASSERT_TRUE(fw::QuitRequested()) << "the click on \"Quit\" ended nothing";
  }

  // The names in the product folder, sorted.
  std::vector<std::string> FolderListing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ProductFolder())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path Journal() const { return Database().string() + "-journal"; }

  // The folder as a save finds it: no database (a first save), or one whose Prefs holds a row of "old".
  void PrepareSave(Save save) {
    std::filesystem::remove(Database());
    std::filesystem::remove(Journal());
    if (save == Save::OverARow) {
      Sql sql(Database());
      sql.Exec("CREATE TABLE Prefs (" + ColumnsDefinition(40) + ")");
      sql.Exec("INSERT INTO Prefs VALUES (" + RowOf(40, "old") + ")");
    }
  }

  std::vector<std::string> legacyLines;
  std::string exportFolder;
  std::string backupFolder;
};

const std::vector<std::vector<std::string>> kOldRow{std::vector<std::string>(40, "old")};

TEST_F(SettingsRecord, QuitCreatesTheDatabaseAndStoresTheFortyColumns) {
  PressQuit();
  EXPECT_TRUE(desktop->messages.empty());
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_EQ(fw::ExitStatus(), 0);
  // x1, x2, ... in order.
  const std::vector<std::string> expected = {
      "100", "120", "1", exportFolder, "0", "1", "25", "1", "Shots", "3", "1", "80",
      "1",  // "Don't show PNG warning" is always on after the import
      "to@example.com", "from@example.com", "cc@example.com", "Clipped", "Text copy", "Image copy", "2", backupFolder,
      "last.zip", "2026-12-01", "1", "4", "1", "1", "0", "1"};
  EXPECT_EQ(kLegacyLines.size(), legacy::kLines) << LegacyLinesMismatch();
  const auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), 40u);
  for (int column = 1; column <= 40; ++column) {
    const std::string& value = rows[0][column - 1];
    const auto row = std::ranges::find(testsupport::kLegacyRows, column, &testsupport::LegacyRow::column);
    if (column <= static_cast<int>(expected.size())) {
      EXPECT_EQ(value, expected[column - 1]) << "x" << column;
    } else if (row == testsupport::kLegacyRows.end()) {
      EXPECT_EQ(value, "") << "x" << column << " is stored from no line";
    } else {
      ADD_FAILURE() << "x" << column << " is stored from line " << row->line << " (" << row->field
                    << "), which this test expects nothing of: give `expected` its value; it holds '" << value << "'";
    }
  }
}

TEST_F(SettingsRecord, ValuesAreStoredTrimmedAndAsTyped) {
  auto w = WindowP::Instance();
  w->NameFieldA1()->SetText("Texts  \t");
  w->MaxFieldA1()->SetText(" 12 ");
  w->MailFieldC4()->SetText("a 'quoted'; \"value\"); DROP TABLE Prefs; --");
  PressQuit();
  EXPECT_EQ(fw::ExitStatus(), 0);
  const auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][17], "Texts");
  EXPECT_EQ(rows[0][6], "12");
  EXPECT_EQ(rows[0][16], "a 'quoted'; \"value\"); DROP TABLE Prefs; --");
}

TEST_F(SettingsRecord, OnlyTheFirstRowChangesAndTheColumnsOfNoLineAreEmptied) {
  {
    Sql sql(Database());
    sql.Exec("CREATE TABLE Prefs (" + ColumnsDefinition(40) + ")");
    sql.Exec("INSERT INTO Prefs VALUES (" + RowOf(40, "old") + ")");
    sql.Exec("INSERT INTO Prefs VALUES (" + RowOf(40, "second") + ")");
  }
  PressQuit();
  EXPECT_EQ(fw::ExitStatus(), 0);
  const auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "100");
  const std::set<int> stored = LineColumns();
  int emptied = 0;
  for (int column = 1; column <= 40; ++column) {
    if (!stored.count(column)) {
      EXPECT_EQ(rows[0][column - 1], "") << "x" << column;
      ++emptied;
    }
  }
  EXPECT_GT(emptied, 0) << "every column is stored from a line: nothing was checked";
  EXPECT_EQ(rows[1], std::vector<std::string>(40, "second"));
}

TEST_F(SettingsRecord, ATableWithoutRowsGetsItsRow) {
  Sql(Database()).Exec("CREATE TABLE Prefs (" + ColumnsDefinition(40) + ")");
  PressQuit();
  EXPECT_EQ(fw::ExitStatus(), 0);
  const auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][1], "120");
}

// A database the writer cannot use: the message, exit code 1, and nothing changed.
struct BrokenDatabase {
  const char* name;
  std::function<void(Sql&)> prepare;
};

void PrintTo(const BrokenDatabase& c, std::ostream* out) { *out << c.name; }

class SettingsRecordFailure : public SettingsRecord, public ::testing::WithParamInterface<BrokenDatabase> {};

TEST_P(SettingsRecordFailure, ShowsTheMessageEndsWithOneAndChangesNothing) {
  std::vector<std::vector<std::string>> before;
  {
    Sql sql(Database());
    GetParam().prepare(sql);
    before = sql.Rows("SELECT name, sql FROM sqlite_master");
  }
  const std::string rowsBefore = FileBytes(Database());
  PressQuit();
  EXPECT_EQ(desktop->messages, std::vector<std::string>{kWriteFailed});
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_EQ(fw::ExitStatus(), 1);
  Sql sql(Database());
  EXPECT_EQ(sql.Rows("SELECT name, sql FROM sqlite_master"), before);
  EXPECT_EQ(FileBytes(Database()), rowsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Databases, SettingsRecordFailure,
    ::testing::Values(
        BrokenDatabase{"missing_column",
                       [](Sql& sql) {
                         sql.Exec("CREATE TABLE Prefs (" + ColumnsDefinition(39) + ")");
                         sql.Exec("INSERT INTO Prefs VALUES (" + RowOf(39, "kept") + ")");
                       }},
        BrokenDatabase{"view",
                       [](Sql& sql) {
                         sql.Exec("CREATE TABLE Base (" + ColumnsDefinition(40) + ")");
                         sql.Exec("INSERT INTO Base VALUES (" + RowOf(40, "kept") + ")");
                         sql.Exec("CREATE VIEW Prefs AS SELECT * FROM Base");
                       }},
        BrokenDatabase{"without_rowid",
                       [](Sql& sql) {
                         sql.Exec("CREATE TABLE Prefs (" + ColumnsDefinition(40) + ", PRIMARY KEY (x1)) WITHOUT ROWID");
                         sql.Exec("INSERT INTO Prefs VALUES (" + RowOf(40, "kept") + ")");
                       }}),
    [](const ::testing::TestParamInfo<BrokenDatabase>& param) { return std::string(param.param.name); });

// The last step of a save, the folder sync after the journal's removal, fails: the row is in the
// file (a new file included, which is kept), and the person is told that it is stored but may not
// survive a power cut; the exit code still says that something went wrong.
TEST_F(SettingsRecord, AFailedLastSyncSaysTheValuesAreStoredButMayNotSurvive) {
  for (const Save save : {Save::First, Save::OverARow}) {
    SCOPED_TRACE(Describe(save));
    PrepareSave(save);
    testsupport::FolderSyncVfs files;
    files.failFolderSync = true;
    desktop->messages.clear();
    PressQuit();
    EXPECT_EQ(files.removedWithFolderSync, std::vector<std::string>{Journal().string()});
    EXPECT_EQ(desktop->messages, std::vector<std::string>{kStoredNotSynced});
    EXPECT_TRUE(fw::QuitRequested());
    EXPECT_EQ(fw::ExitStatus(), 1);
    ASSERT_TRUE(std::filesystem::exists(Database()));
    const auto rows = StoredRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "100");
    EXPECT_EQ(rows[0][18], "Image copy");
  }
}

// Each sync that a save asks of the file layer fails in turn, on a first save and over an existing
// row. Only the folder sync after the journal's removal comes once the values are in the file: it
// alone gives "stored, may not survive", the row kept. Any other failed sync is the plain failure,
// the folder as the save found it and an old row as it was. The folder sync after a new file's
// creation is the program's own, not the file layer's: tests/e2e/save_synced.sh fails that one.
using testsupport::SyncOf;

struct SyncFault {
  const char* name;
  Save save;
  SyncOf of;
  int nth;  // 1 for the save's first sync of that kind
  bool stored;
};

void PrintTo(const SyncFault& c, std::ostream* out) { *out << c.name; }

constexpr SyncFault kSyncFaults[] = {
    {"first_save_journal_1", Save::First, SyncOf::Journal, 1, false},
    {"first_save_journal_2", Save::First, SyncOf::Journal, 2, false},
    {"first_save_database_file", Save::First, SyncOf::Database, 1, false},
    {"first_save_folder_after_journal_removal", Save::First, SyncOf::FolderAfterRemoval, 1, true},
    {"over_a_row_journal_1", Save::OverARow, SyncOf::Journal, 1, false},
    {"over_a_row_journal_2", Save::OverARow, SyncOf::Journal, 2, false},
    {"over_a_row_database_file", Save::OverARow, SyncOf::Database, 1, false},
    {"over_a_row_folder_after_journal_removal", Save::OverARow, SyncOf::FolderAfterRemoval, 1, true},
};

// The place in `syncs` of the nth sync of that kind.
std::optional<size_t> PlaceOf(const std::vector<testsupport::Sync>& syncs, SyncOf of, int nth) {
  int seen = 0;
  for (size_t place = 0; place < syncs.size(); ++place) {
    if (syncs[place].of == of && ++seen == nth) {
      return place;
    }
  }
  return std::nullopt;
}

std::string Listed(const std::vector<testsupport::Sync>& syncs) {
  std::string list;
  for (size_t place = 0; place < syncs.size(); ++place) {
    list += (place > 0 ? ", #" : "#") + std::to_string(place) + " " + testsupport::Describe(syncs[place].of);
  }
  return list.empty() ? "none" : list;
}

class SettingsRecordSyncs : public SettingsRecord {
 protected:
  // The syncs of a save that nothing fails, in a run of the program of its own; the program is then
  // started again on the same files.
  std::vector<testsupport::Sync> RecordedSyncs(Save save) {
    PrepareSave(save);
    std::vector<testsupport::Sync> syncs;
    {
      testsupport::FolderSyncVfs files;
      ClickQuit();
      syncs = files.syncs;
    }
    EXPECT_EQ(fw::ExitStatus(), 0) << "the save without a failure did not store";
    TearDown();
    SetUp();
    return syncs;
  }
};

class SettingsRecordSyncFault : public SettingsRecordSyncs, public ::testing::WithParamInterface<SyncFault> {};

TEST_P(SettingsRecordSyncFault, OnlyTheLastFolderSyncLeavesTheValuesStored) {
  const SyncFault& c = GetParam();
  const std::vector<testsupport::Sync> recorded = RecordedSyncs(c.save);
  ASSERT_FALSE(HasFailure());
  const std::optional<size_t> place = PlaceOf(recorded, c.of, c.nth);
  ASSERT_TRUE(place.has_value()) << Describe(c.save) << " asks for these syncs: " << Listed(recorded)
                                 << "; it has no sync number " << c.nth << " of " << testsupport::Describe(c.of)
                                 << ": correct or remove this case in kSyncFaults";
  PrepareSave(c.save);
  const std::vector<std::string> before = FolderListing();
  desktop->messages.clear();
  std::vector<testsupport::Sync> syncs;
  {
    testsupport::FolderSyncVfs files;
    files.failSync = place;
    ASSERT_NO_FATAL_FAILURE(ClickQuit());
    syncs = files.syncs;
  }
  ASSERT_GT(syncs.size(), *place) << "the save ended before the sync to fail; it asked for " << Listed(syncs);
  ASSERT_EQ(Listed(std::vector(syncs.begin(), syncs.begin() + static_cast<std::ptrdiff_t>(*place) + 1)),
            Listed(std::vector(recorded.begin(), recorded.begin() + static_cast<std::ptrdiff_t>(*place) + 1)))
      << "the save asked for other syncs than the one recorded";
  EXPECT_EQ(fw::ExitStatus(), 1);
  if (c.stored) {
    EXPECT_EQ(desktop->messages, std::vector<std::string>{kStoredNotSynced});
    ASSERT_TRUE(std::filesystem::exists(Database())) << "the file holding the values was removed";
    const auto rows = StoredRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "100");
    EXPECT_EQ(rows[0][18], "Image copy");
  } else {
    EXPECT_EQ(desktop->messages, std::vector<std::string>{kWriteFailed});
    EXPECT_EQ(FolderListing(), before) << "the folder is not as the save found it";
    if (c.save == Save::OverARow) {
      EXPECT_EQ(StoredRows(), kOldRow);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Syncs, SettingsRecordSyncFault, ::testing::ValuesIn(kSyncFaults),
                         [](const ::testing::TestParamInfo<SyncFault>& param) { return std::string(param.param.name); });

// Every sync that a save asks for has its case in kSyncFaults, so none goes unfailed.
class SettingsRecordEverySync : public SettingsRecordSyncs, public ::testing::WithParamInterface<Save> {};

TEST_P(SettingsRecordEverySync, HasItsCaseInTheTable) {
  const Save save = GetParam();
  const std::vector<testsupport::Sync> recorded = RecordedSyncs(save);
  EXPECT_FALSE(recorded.empty()) << Describe(save) << " asked for no sync";
  std::map<SyncOf, int> seen;
  for (size_t place = 0; place < recorded.size(); ++place) {
    const SyncOf of = recorded[place].of;
    const int nth = ++seen[of];
    const bool listed = std::any_of(std::begin(kSyncFaults), std::end(kSyncFaults), [&](const SyncFault& c) {
      return c.save == save && c.of == of && c.nth == nth;
    });
    EXPECT_TRUE(listed) << Describe(save) << " asks for these syncs: " << Listed(recorded) << "; sync #" << place
                        << ", number " << nth << " of " << testsupport::Describe(of)
                        << ", has no case: add one for it to kSyncFaults";
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, SettingsRecordEverySync, ::testing::Values(Save::First, Save::OverARow),
                         [](const ::testing::TestParamInfo<Save>& param) {
                           return param.param == Save::First ? "first_save" : "over_a_row";
                         });

// The journal's removal, which commits, fails: nothing is stored. A first save leaves the folder as
// it found it, the new file and its journal removed; over an existing row the journal stays, for the
// next reader to roll the file back to the old row with it.
TEST_F(SettingsRecord, AFailedJournalRemovalStoresNothing) {
  for (const Save save : {Save::First, Save::OverARow}) {
    SCOPED_TRACE(Describe(save));
    PrepareSave(save);
    const std::vector<std::string> before = FolderListing();
    desktop->messages.clear();
    {
      testsupport::FolderSyncVfs files;
      files.failJournalRemoval = true;
      ASSERT_NO_FATAL_FAILURE(ClickQuit());
      ASSERT_FALSE(files.refusedRemovals.empty()) << "the journal was not removed";
      EXPECT_EQ(files.refusedRemovals[0], Journal().string());
    }
    EXPECT_EQ(desktop->messages, std::vector<std::string>{kWriteFailed});
    EXPECT_EQ(fw::ExitStatus(), 1);
    if (save == Save::First) {
      EXPECT_EQ(FolderListing(), before) << "the folder is not as the save found it";
    } else {
      EXPECT_TRUE(std::filesystem::exists(Journal())) << "the journal that rolls the file back was removed";
      EXPECT_EQ(StoredRows(), kOldRow);
    }
  }
}

// A Prefs made by another program whose column x17 ("Subject:") has a type: every column is written
// as text, so a value that the column's type would turn into a number is not stored at all (the
// message, exit code 1, the file as it was), and any other is stored as the very text typed.
struct TypedColumn {
  const char* name;
  const char* type;
  const char* value;
  bool stored;
};

void PrintTo(const TypedColumn& c, std::ostream* out) { *out << c.name; }

class SettingsRecordTypedColumn : public SettingsRecord, public ::testing::WithParamInterface<TypedColumn> {};

TEST_P(SettingsRecordTypedColumn, StoresTheTextAsTypedOrNothing) {
  std::string columns = ColumnsDefinition(40);
  columns.replace(columns.find("x17 TEXT"), 8, std::string("x17 ") + GetParam().type);
  {
    Sql sql(Database());
    sql.Exec("CREATE TABLE Prefs (" + columns + ")");
    sql.Exec("INSERT INTO Prefs VALUES (" + RowOf(40, "old") + ")");
  }
  const std::string before = FileBytes(Database());
  WindowP::Instance()->MailFieldC4()->SetText(GetParam().value);
  PressQuit();
  const auto x17 = Sql(Database()).Rows("SELECT x17, typeof(x17), x18 FROM Prefs");
  if (GetParam().stored) {
    EXPECT_TRUE(desktop->messages.empty());
    EXPECT_EQ(fw::ExitStatus(), 0);
    EXPECT_EQ(x17, (std::vector<std::vector<std::string>>{{GetParam().value, "text", "Text copy"}}));
  } else {
    EXPECT_EQ(desktop->messages, std::vector<std::string>{kWriteFailed});
    EXPECT_EQ(fw::ExitStatus(), 1);
    EXPECT_EQ(FileBytes(Database()), before);
    EXPECT_EQ(x17, (std::vector<std::vector<std::string>>{{"old", "text", "old"}}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SettingsRecordTypedColumn,
    ::testing::Values(TypedColumn{"integer_leading_zeros", "INTEGER", "007", false},
                      TypedColumn{"integer_plain_number", "INTEGER", "12", false},  // 12, a number, not the text
                      TypedColumn{"integer_plain_text", "INTEGER", "Clipped", true},
                      TypedColumn{"numeric_trailing_zero", "NUMERIC", "1.50", false},
                      TypedColumn{"numeric_exponent", "NUMERIC", "1e5", false},
                      TypedColumn{"numeric_plain_text", "NUMERIC", "Clipped", true},
                      TypedColumn{"real_leading_zeros", "REAL", "007", false},
                      TypedColumn{"real_exponent", "REAL", "1e5", false},
                      TypedColumn{"text_numbers", "TEXT", "007", true},
                      TypedColumn{"text_exponent", "TEXT", "1e5", true},
                      TypedColumn{"no_type", "", "1.50", true},
                      TypedColumn{"blob", "BLOB", "1e5", true}),
    [](const ::testing::TestParamInfo<TypedColumn>& param) { return std::string(param.param.name); });

// A database without the table Prefs, as an interrupted first save leaves it, gets the table and its
// row in the same transaction as the write; whatever else it holds stays.
struct DatabaseWithoutPrefs {
  const char* name;
  std::function<void(const std::filesystem::path&)> prepare;
  std::vector<std::vector<std::string>> othersAfter;
};

void PrintTo(const DatabaseWithoutPrefs& c, std::ostream* out) { *out << c.name; }

class SettingsRecordWithoutPrefs : public SettingsRecord, public ::testing::WithParamInterface<DatabaseWithoutPrefs> {};

TEST_P(SettingsRecordWithoutPrefs, GetsTheTableAndStoresTheRow) {
  GetParam().prepare(Database());
  PressQuit();
  EXPECT_TRUE(desktop->messages.empty());
  EXPECT_EQ(fw::ExitStatus(), 0);
  const auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "100");
  EXPECT_EQ(rows[0][1], "120");
  EXPECT_EQ(rows[0][17], "Text copy");
  EXPECT_EQ(Sql(Database()).Rows("SELECT name FROM sqlite_master WHERE name <> 'Prefs' ORDER BY name"),
            GetParam().othersAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Databases, SettingsRecordWithoutPrefs,
    ::testing::Values(DatabaseWithoutPrefs{"empty_file", [](const std::filesystem::path& file) { std::ofstream{file}; },
                                           {}},
                      DatabaseWithoutPrefs{"other_table",
                                           [](const std::filesystem::path& file) {
                                             Sql sql(file);
                                             sql.Exec("CREATE TABLE Other (a TEXT)");
                                           },
                                           {{"Other"}}}),
    [](const ::testing::TestParamInfo<DatabaseWithoutPrefs>& param) { return std::string(param.param.name); });

TEST_F(SettingsRecord, AWriteThatFailsAfterTheSetUpLeavesNoNewRow) {
  {
    Sql sql(Database());
    sql.Exec("CREATE TABLE Prefs (" + ColumnsDefinition(40) + ")");
    sql.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON Prefs BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  PressQuit();
  EXPECT_EQ(desktop->messages, std::vector<std::string>{kWriteFailed});
  EXPECT_EQ(fw::ExitStatus(), 1);
  EXPECT_TRUE(StoredRows().empty());
}

TEST_F(SettingsRecord, AFileThatIsNoDatabaseIsLeftAloneWithTheMessage) {
  {
    std::ofstream file(Database());
    file << "not a database";
  }
  PressQuit();
  EXPECT_EQ(desktop->messages, std::vector<std::string>{kWriteFailed});
  EXPECT_EQ(fw::ExitStatus(), 1);
  std::ifstream file(Database());
  std::string text;
  std::getline(file, text);
  EXPECT_EQ(text, "not a database");
}

TEST_F(SettingsRecord, ADatabaseLockedByAnotherProgramGivesTheMessageAndKeepsTheRow) {
  Sql other(Database());
  other.Exec("CREATE TABLE Prefs (" + ColumnsDefinition(40) + ")");
  other.Exec("INSERT INTO Prefs VALUES (" + RowOf(40, "kept") + ")");
  other.Exec("BEGIN EXCLUSIVE");
  PressQuit();
  other.Exec("COMMIT");
  EXPECT_EQ(desktop->messages, std::vector<std::string>{kWriteFailed});
  EXPECT_EQ(fw::ExitStatus(), 1);
  EXPECT_EQ(StoredRows(), std::vector<std::vector<std::string>>{std::vector<std::string>(40, "kept")});
}

// "Quit" clicked before the timers caught up with an edit: the checks run once more on what the window
// holds, and a failing entry stores nothing, shows why and keeps the program running.
struct LateEdit {
  const char* name;
  std::function<void(WindowP&)> edit;
  const char* textMark;  // the mark of the text-copy name after the click
};

void PrintTo(const LateEdit& c, std::ostream* out) { *out << c.name; }

class SettingsRecordLateEdit : public SettingsRecord, public ::testing::WithParamInterface<LateEdit> {};

TEST_P(SettingsRecordLateEdit, StoresNothingAndLeavesTheMarksAndTheDisabledQuit) {
  auto w = WindowP::Instance();
  // The timers have passed everything just before the edit.
  w->Timer3_Action(*w->Timer3());
  w->Timer4_Action(*w->Timer4());
  w->Timer2_Action(*w->Timer2());
  w->Timer1_Action(*w->Timer1());
  ASSERT_TRUE(w->CloseButton1()->Enabled());
  GetParam().edit(*w);
  PressQuit();
  EXPECT_FALSE(fw::QuitRequested());
  EXPECT_TRUE(desktop->messages.empty());
  EXPECT_FALSE(std::filesystem::exists(Database()));
  EXPECT_FALSE(w->CloseButton1()->Enabled());
  EXPECT_EQ(w->OkayField0()->Text(), "0");
  EXPECT_EQ(w->StaticText0a()->Text(), GetParam().textMark);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SettingsRecordLateEdit,
    ::testing::Values(LateEdit{"short_text_name", [](WindowP& w) { w.NameFieldA1()->SetText("ab"); }, "x"},
                      LateEdit{"short_image_name", [](WindowP& w) { w.NameFieldA2()->SetText("ab"); }, ""},
                      LateEdit{"empty_max_display", [](WindowP& w) { w.MaxFieldA1()->SetText(""); }, ""},
                      LateEdit{"zero_max_display", [](WindowP& w) { w.MaxFieldA1()->SetText("0"); }, ""},
                      LateEdit{"no_export_format", [](WindowP& w) { w.FormatFieldB1()->SetText("0"); }, ""}),
    [](const ::testing::TestParamInfo<LateEdit>& param) { return std::string(param.param.name); });

// The name checks run before the combined check: a stale passing flag does not let a bad name through.
TEST_F(SettingsRecord, QuitChecksTheNamesBeforeCombining) {
  auto w = WindowP::Instance();
  w->NameFieldA1()->SetText("a?cd");
  w->ValidFieldA2()->SetText("1");
  w->ValidFieldA3()->SetText("1");
  w->OkayField0()->SetText("1");
  w->CloseButton1()->SetEnabled(true);
  PressQuit();
  EXPECT_FALSE(fw::QuitRequested());
  EXPECT_FALSE(std::filesystem::exists(Database()));
  EXPECT_EQ(w->StaticText0a()->HelpTag(), "At least one illegal character is used");
  EXPECT_FALSE(w->CloseButton1()->Enabled());
  // Corrected, the next click stores.
  w->NameFieldA1()->SetText("abcd");
  PressQuit();
  EXPECT_EQ(fw::ExitStatus(), 0);
  ASSERT_EQ(StoredRows().size(), 1u);
  EXPECT_EQ(StoredRows()[0][17], "abcd");
}

// A settings database that is the person's symbolic link is used through the link and never removed,
// also when it dangles or the save fails.
TEST_F(SettingsRecord, ALinkIsNeverRemoved) {
  const std::filesystem::path target = ProductFolder() / "elsewhere" / "Settings.sqlite";
  std::filesystem::create_symlink(target, Database());
  PressQuit();
  EXPECT_EQ(desktop->messages, std::vector<std::string>{kWriteFailed});
  EXPECT_EQ(fw::ExitStatus(), 1);
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(Database())));
  EXPECT_EQ(std::filesystem::read_symlink(Database()), target);
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(SettingsRecord, ALinkToADatabaseIsWrittenThrough) {
  std::filesystem::create_directory(ProductFolder() / "elsewhere");
  const std::filesystem::path target = ProductFolder() / "elsewhere" / "real.sqlite";
  std::ofstream{target};
  std::filesystem::create_symlink(target, Database());
  PressQuit();
  EXPECT_EQ(fw::ExitStatus(), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(Database())));
  EXPECT_EQ(Sql(target).Rows("SELECT x1, x2 FROM Prefs"), (std::vector<std::vector<std::string>>{{"100", "120"}}));
}

TEST_F(SettingsRecord, TheLegacyFileIsNeverWritten) {
  const auto before = std::filesystem::last_write_time(LegacyFile());
  WindowP::Instance()->NameFieldA1()->SetText("Changed name");
  PressQuit();
  EXPECT_EQ(std::filesystem::last_write_time(LegacyFile()), before);
  std::ifstream file(LegacyFile(), std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  EXPECT_EQ(bytes.str(), Joined(legacyLines));
}

TEST_F(SettingsRecord, TheCloseEventStoresNothing) {
  App::Instance()->Event_Close();
  EXPECT_EQ(fw::ExitStatus(), 0);
  EXPECT_FALSE(std::filesystem::exists(Database()));
}

// The opacity as a person sets it: a percentage chosen in the pop-up menu, then "Window opacity"
// unchecked, which puts full opacity back in the field that is stored.
TEST_F(SettingsRecord, UncheckingWindowOpacityStoresFullOpacityAgain) {
  auto w = WindowP::Instance();
  ASSERT_TRUE(w->CheckBoxA5()->Value());  // the file has the opacity on, at 80 %
  auto* menu = qobject_cast<QComboBox*>(w->PopupMenuA1()->Widget());
  auto* box = qobject_cast<QCheckBox*>(w->CheckBoxA5()->Widget());
  ASSERT_TRUE(menu != nullptr && box != nullptr);
  ASSERT_TRUE(menu->isVisible() && menu->isEnabled());

  ChooseRow(*menu, menu->findText("50 %"));
  EXPECT_EQ(menu->currentText(), "50 %");
  EXPECT_EQ(w->TransFieldA1()->Text(), "50");

  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(w->EditFieldA5()->Text(), "0");
  EXPECT_FALSE(menu->isEnabled());
  EXPECT_EQ(menu->currentText(), "50 %");  // the chosen row stays, greyed out
  EXPECT_EQ(w->TransFieldA1()->Text(), "100");

  PressQuit();
  const auto stored = StoredRows();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0][10], "0") << "x11, \"Window opacity\"";
  EXPECT_EQ(stored[0][11], "100") << "x12, the opacity";
}

// The export format as a person chooses it, row by row of the pop-up menu on the "Export" page:
// each choice reaches the field that the checks read and "Quit" stores. "- Choose one -" clears
// the format, and "Quit" goes off until a format is chosen again.
TEST_F(SettingsRecord, EachFormatChosenReachesItsFieldAndGatesQuit) {
  auto w = WindowP::Instance();
  auto* tabs = qobject_cast<QTabWidget*>(w->TabPanel1()->Widget());
  auto* menu = qobject_cast<QComboBox*>(w->PopupMenuB1()->Widget());
  auto* quit = qobject_cast<QPushButton*>(w->CloseButton1()->Widget());
  ASSERT_TRUE(tabs != nullptr && menu != nullptr && quit != nullptr);
  int exportPage = 0;
  while (exportPage < tabs->count() && tabs->tabText(exportPage) != "Export") {
    ++exportPage;
  }
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(exportPage).center());
  ASSERT_TRUE(menu->isVisible()) << "the \"Export\" page is not shown";
  ASSERT_TRUE(QTest::qWaitFor([&] { return quit->isEnabled(); }, kHangGuardMs)) << "the file's values pass";
  const auto waitForQuit = [&](bool enabled) {
    return QTest::qWaitFor([&] { return quit->isEnabled() == enabled; }, kHangGuardMs);
  };
  // The first failing row ends the test: a broken handler would fail every row, each after a wait.
  for (int row = 1; row < menu->count(); ++row) {
    SCOPED_TRACE("row " + std::to_string(row) + ", \"" + menu->itemText(row).toStdString() + "\"");
    ASSERT_NO_FATAL_FAILURE(ChooseRow(*menu, 0));
    ASSERT_EQ(w->FormatFieldB1()->Text(), "0");
    ASSERT_TRUE(waitForQuit(false)) << "\"Quit\" stays enabled with no format chosen";
    ASSERT_NO_FATAL_FAILURE(ChooseRow(*menu, row));
    ASSERT_EQ(menu->currentIndex(), row);
    ASSERT_EQ(w->FormatFieldB1()->Text(), std::to_string(row));
    ASSERT_TRUE(waitForQuit(true)) << "\"Quit\" stays disabled with a format chosen";
  }

  // Clicked, "Quit" stores the last choice.
  ASSERT_NO_FATAL_FAILURE(ClickQuit());
  EXPECT_EQ(fw::ExitStatus(), 0);
  const auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][9], std::to_string(menu->count() - 1)) << "x10, the export format";
}

// One flag on and every other off, for each flag of the file: only its control, its companion and
// its column are on, so two flags that read each other's lines or columns fail. The flags are the
// Flag lines of legacy_lines.def and the radio pair's line (a step of its own); what each line sets
// is written out here by name, and a line of the table that is not, or a name that does not fit
// the table, fails its own case with what to write.
struct OnOffControl {
  int line;
  std::string_view control;
  int member;  // for a control array, the member that is on when the line reads as 1
};

constexpr int kNoMember = -1;

constexpr OnOffControl kOnOffControls[] = {
    {3, "CheckBoxA1", kNoMember},  {5, "CheckBoxA2", kNoMember},  {6, "CheckBoxA3", kNoMember},
    {8, "CheckBoxA4", kNoMember},  {11, "CheckBoxA5", kNoMember}, {24, "CheckBoxA7", kNoMember},
    {26, "CheckBoxA8", kNoMember}, {27, "RadioButtonA1", 1},      {28, "CheckBoxA9", kNoMember},
    {29, "CheckBoxA10", kNoMember}};

const OnOffControl* OnOffControlOf(int line) {
  const auto found = std::ranges::find(kOnOffControls, line, &OnOffControl::line);
  return found == std::end(kOnOffControls) ? nullptr : found;
}

// The cases: every Flag line of the table and every line named above, once each, in order.
std::vector<int> OnOffLines() {
  std::set<int> lines;
  for (const testsupport::LegacyRow& row : testsupport::kLegacyRows) {
    if (row.flag) {
      lines.insert(row.line);
    }
  }
  for (const OnOffControl& named : kOnOffControls) {
    lines.insert(named.line);
  }
  return {lines.begin(), lines.end()};
}

// The control that a flag line sets: its name above, or else its Flag row's check box.
OnOffControl ControlOf(const testsupport::LegacyRow& row) {
  const OnOffControl* named = OnOffControlOf(row.line);
  return named != nullptr ? *named : OnOffControl{row.line, row.control, kNoMember};
}

bool IsOn(WindowP& w, const OnOffControl& named) {
  if (named.member != kNoMember) {
    return fw::Cast<fw::RadioButton>(w.ControlByNameIndex(named.control, named.member))->Value();
  }
  return fw::Cast<fw::CheckBox>(w.ControlByName(named.control))->Value();
}

class OneHotFlag : public RecordRoad, public ::testing::WithParamInterface<int> {};

TEST_P(OneHotFlag, OnlyItsCheckBoxAndItsColumnAreOn) {
  const int line = GetParam();
  const testsupport::LegacyRow* row = testsupport::LegacyRowOf(line);
  ASSERT_NE(row, nullptr) << "kOnOffControls names line " << line << ", but legacy_lines.def has "
                          << legacy::kLines << " lines: give it its row, or remove it from kOnOffControls";
  const OnOffControl* named = OnOffControlOf(line);
  if (named == nullptr) {
    ADD_FAILURE() << "line " << line << " is a Flag line of legacy_lines.def: add {" << line << ", \""
                  << row->control << "\", kNoMember} to kOnOffControls";
  } else {
    EXPECT_EQ(named->control, row->control) << "kOnOffControls names " << named->control << " for line " << line
                                            << ", but legacy_lines.def sets " << row->control << " from it";
  }

  const std::vector<int> flags = OnOffLines();
  std::vector<std::string> lines = FixtureLines();
  for (int flag : flags) {
    if (testsupport::LegacyRowOf(flag) != nullptr) {
      // One character assigned as a character: GCC 12 at -O3 takes the copy of a literal chosen by
      // "?:" for one of more than any object's size (a false -Wstringop-overflow).
      lines[flag - 1].assign(1, flag == line ? '1' : '0');
    }
  }
  OpenWith(lines);
  auto w = WindowP::Instance();
  for (int flag : flags) {
    if (const testsupport::LegacyRow* flagRow = testsupport::LegacyRowOf(flag); flagRow != nullptr) {
      const OnOffControl control = ControlOf(*flagRow);
      EXPECT_EQ(IsOn(*w, control), flag == line) << control.control << ", the control of line " << flag;
    }
  }
  PressQuit();
  const auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 1u);
  // Line N is stored in xN.
  for (int flag : flags) {
    if (flag > static_cast<int>(rows[0].size())) {
      ADD_FAILURE() << "Prefs has no column x" << flag << " for line " << flag;
    } else if (testsupport::LegacyRowOf(flag) != nullptr) {
      EXPECT_EQ(rows[0][flag - 1], flag == line ? "1" : "0") << "x" << flag;
    }
  }
  EXPECT_EQ(rows[0][12], "1") << "x13, \"Don't show PNG warning\", is always on";
}

INSTANTIATE_TEST_SUITE_P(Flags, OneHotFlag, ::testing::ValuesIn(OnOffLines()),
                         [](const ::testing::TestParamInfo<int>& param) { return "line" + std::to_string(param.param); });

// A value longer than a text field's usual limit reaches its column whole, on every line whose
// text the import keeps and no entry check limits (the two default names and "Max display" must pass
// their checks before "Quit" stores); each line's text differs, so a swap shows too.
TEST_F(RecordRoad, LongValuesReachTheirColumnsWhole) {
  std::vector<std::string> lines = FixtureLines();
  std::map<int, std::string> longValues;
  for (int line : {9, 12, 14, 15, 16, 17, 22, 23}) {
    // Led by a number, so that the opacity line is kept as text rather than taken as unset.
    std::string value = std::to_string(line);
    while (value.size() < 40000) {
      value += " line " + std::to_string(line);
    }
    value.resize(40000);
    value.back() = 'Z';  // a blank at the end would be trimmed
    longValues[line] = value;
    lines[line - 1] = value;
  }
  OpenWith(lines);
  PressQuit();
  EXPECT_EQ(fw::ExitStatus(), 0);
  const auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 1u);
  for (const auto& [line, value] : longValues) {
    EXPECT_EQ(rows[0][line - 1].size(), value.size()) << "x" << line;
    EXPECT_TRUE(rows[0][line - 1] == value) << "x" << line;
  }
}

// A line from an older Mac, in its own encoding, is shown and stored as the person wrote it.
TEST_F(RecordRoad, AMacOsRomanLineIsShownAndStoredAsWritten) {
  std::vector<std::string> lines = FixtureLines();
  lines[17] = "Caf\x8E \xD2" "copy\xD3";
  lines[18] = "Caf\xC3\xA9 image";
  OpenWith(lines);
  EXPECT_EQ(WindowP::Instance()->NameFieldA1()->Text(), "Café “copy”");
  EXPECT_EQ(WindowP::Instance()->NameFieldA2()->Text(), "Café image");
  PressQuit();
  const auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][17], "Café “copy”");
  EXPECT_EQ(rows[0][18], "Café image");
}

}  // namespace
