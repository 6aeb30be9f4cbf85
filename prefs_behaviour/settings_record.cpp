// The settings record: "Quit" stores the window's values as the one row of the table Prefs in the
// settings database "Settings.sqlite" beside "Preferences.txt", and only then ends the program.
#include <array>
#include <filesystem>
#include <string>

#include "framework/database.h"
#include "framework/desktop.h"
#include "framework/folderitem.h"
#include "framework/runtime.h"
#include "framework/text.h"
#include "prefs_window/legacy_lines.h"
#include "prefs_window/prefs_host.h"
#include "prefs_window/windowp.h"

namespace {

constexpr const char* kWriteFailed = "An error has occured";
constexpr const char* kStoredNotSynced =
    "The preferences were stored, but the disk did not confirm the write: they may not survive a power cut.";
constexpr int kColumns = 40;

// The field whose trimmed text each column stores, from the rows of prefs_window/legacy_lines.def;
// a column that no row names is written empty.
using FieldAccessor = fw::Ref<fw::TextField> (WindowP::*)();
struct ColumnRow {
  int column;
  FieldAccessor field;
};
constexpr std::array<ColumnRow, legacy::kLines> kColumnRows{{
#define LINE(Line, Value, Step, Default, Control, Column, Field) {Column, &WindowP::Field},
#include "prefs_window/legacy_lines.def"
}};

constexpr std::array<FieldAccessor, kColumns> ColumnFields() {
  std::array<FieldAccessor, kColumns> fields{};
  for (const ColumnRow& row : kColumnRows) {
    fields[row.column - 1] = row.field;
  }
  return fields;
}
constexpr std::array<FieldAccessor, kColumns> kColumnFields = ColumnFields();

// The line of the first row whose column is this one.
constexpr int FirstLineOfColumn(int column) {
  int row = 0;
  while (row < static_cast<int>(kColumnRows.size()) && kColumnRows[static_cast<size_t>(row)].column != column) {
    ++row;
  }
  return row + 1;
}

// Every row's column is one of the table's, and no two rows share one: a row whose column a row
// above it already took fails, naming the later row.
#define LINE(Line, Value, Step, Default, Control, Column, Field)                                      \
  static_assert(Column >= 1 && Column <= kColumns, "legacy_lines.def: " #Value "'s column is not in Prefs"); \
  static_assert(FirstLineOfColumn(Column) == legacy::Row_##Value + 1,                            \
                "legacy_lines.def: " #Value "'s column is taken twice");
#include "prefs_window/legacy_lines.def"

std::string ColumnName(int column) { return "x" + fw::Str(column); }

// The column names joined with the text that follows each: "x1 TEXT, x2 TEXT, ...".
std::string ColumnList(const std::string& after) {
  std::string list;
  for (int column = 1; column <= kColumns; ++column) {
    list += (column > 1 ? ", " : "") + ColumnName(column) + after;
  }
  return list;
}

// Gives a database without the table Prefs (a new or empty file, or one left by an interrupted
// first save) the table, and a table without rows its one row of empty texts. A Prefs of another
// shape is left as it is, for the write to fail on.
bool PrepareSchema(fw::EmbeddedSQLDatabase& db) {
  if (!db.SQLExecute("CREATE TABLE IF NOT EXISTS Prefs (" + ColumnList(" TEXT") + ")")) {
    return false;
  }
  fw::Ref<fw::RecordSet> rows = db.SQLSelect("SELECT * FROM Prefs");
  if (!rows) {
    return false;
  }
  const bool empty = rows->AtEnd();
  rows->Close();
  if (!empty) {
    return true;
  }
  std::string placeholders;
  for (int column = 1; column <= kColumns; ++column) {
    placeholders += column > 1 ? ", ?" : "?";
  }
  return db.SQLExecute("INSERT INTO Prefs (" + ColumnList("") + ") VALUES (" + placeholders + ")",
                       std::vector<std::string>(kColumns));
}

}  // namespace

WindowP::SaveOutcome WindowP::RecordSettings() {
  fw::Ref<fw::EmbeddedSQLDatabase> db = PrefsHost::Instance()->SettingsDatabase();
  fw::Ref<fw::RecordSet> rs = db->SQLSelect("SELECT * FROM Prefs");
  if (!rs) {
    fw::MsgBox(kWriteFailed);
    return SaveOutcome::Failed;
  }
  bool written = rs->Edit();
  for (int column = 1; written && column <= kColumns; ++column) {
    auto field = rs->Field(ColumnName(column));
    if (!field) {
      written = false;
      break;
    }
    const FieldAccessor source = kColumnFields[column - 1];
    field->SetStringValue(source != nullptr ? fw::Trim((this->*source)()->Text()) : std::string());
  }
  written = written && rs->Update() && db->Commit();
  const SaveOutcome outcome = written                        ? SaveOutcome::Stored
                              : db->CommittedButNotSynced() ? SaveOutcome::StoredNotSynced
                                                            : SaveOutcome::Failed;
  if (outcome == SaveOutcome::Failed) {
    db->Rollback();
  }
  rs->Close();
  if (outcome != SaveOutcome::Stored) {
    fw::MsgBox(outcome == SaveOutcome::StoredNotSynced ? kStoredNotSynced : kWriteFailed);
  }
  return outcome;
}

void WindowP::CloseButton1_Action(fw::PushButton& /*control*/) {
  // The timers may not have caught up with the latest edit: the checks run once more, in their
  // stage order, on what the window holds now, and nothing is stored unless they pass.
  Timer3_Action(*Timer3());
  Timer4_Action(*Timer4());
  Timer2_Action(*Timer2());
  Timer1_Action(*Timer1());
  if (!CloseButton1()->Enabled()) {
    return;
  }
  fw::Ref<PrefsHost> host = PrefsHost::Instance();
  auto file = fw::Ref<fw::FolderItem>(fw::Ref<fw::FolderItem>(host->ProductFolder())->Child("Settings.sqlite"));
  const std::filesystem::path path = file->Path();
  auto db = std::make_shared<fw::EmbeddedSQLDatabase>();
  db->SetDatabaseFile(path);
  // Only a file that this run created may be removed when the save fails; creating fails when
  // anything, a dangling link included, is at the path already, and the file there is opened instead.
  const bool created = db->CreateNewDatabase();
  const bool opened = created || db->Connect();
  SaveOutcome outcome = SaveOutcome::Failed;
  // The set-up and the write form one transaction, so a failed write leaves no new table or row.
  if (opened && db->SQLExecute("BEGIN IMMEDIATE") && PrepareSchema(*db)) {
    host->SettingsDatabase() = db;
    outcome = RecordSettings();
  } else {
    db->Rollback();
    fw::MsgBox(kWriteFailed);
  }
  host->SettingsDatabase().reset();
  // A file that holds the values is kept, synced or not; a failed first save leaves the folder as
  // it found it, the new file's journal removed too.
  if (outcome == SaveOutcome::Failed && created) {
    db->RemoveCreatedFiles();
  }
  db->Close();
  fw::Quit(outcome == SaveOutcome::Stored ? 0 : 1);
}
