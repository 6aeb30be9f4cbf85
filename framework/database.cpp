#include "framework/database.h"
#include "framework/text.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace fw {

namespace detail {

// The connection and the latest error, shared by a database and its record sets so that a
// record set outliving its database fails cleanly instead of touching a closed handle.
struct Connection {
  sqlite3* handle = nullptr;
  int32_t errorCode = SQLITE_OK;
  std::string errorMessage;
  bool committedNotSynced = false;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { CloseHandle(); }

  void CloseHandle() {
    if (handle != nullptr) {
      sqlite3_close_v2(handle);
      handle = nullptr;
    }
  }
  void ClearError() {
    errorCode = SQLITE_OK;
    errorMessage.clear();
    committedNotSynced = false;
  }
  bool Fail(int32_t code, std::string message) {
    errorCode = code;
    errorMessage = std::move(message);
    return false;
  }
  bool FailFromSQLite() { return Fail(sqlite3_extended_errcode(handle), sqlite3_errmsg(handle)); }
  // Clears the error for a new operation; false, with the error recorded, when there is no connection.
  bool Begin() {
    ClearError();
    return handle != nullptr || Fail(SQLITE_MISUSE, "The database is not connected");
  }
  bool InTransaction() const { return handle != nullptr && sqlite3_get_autocommit(handle) == 0; }
};

}  // namespace detail

namespace {

using detail::Connection;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// SQLite stops reading SQL text at a NUL, which would silently drop whatever follows it.
bool CheckText(Connection& connection, std::string_view sql) {
  if (sql.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return connection.Fail(SQLITE_TOOBIG, "The SQL text is too long");
  }
  return sql.find('\0') == std::string_view::npos ||
         connection.Fail(SQLITE_ERROR, "The SQL text holds a NUL character");
}

// Prepares the first statement of sql; rest receives the text after it. A null statement with
// true means the text held only white space and comments.
bool Prepare(Connection& connection, std::string_view sql, Statement& statement, std::string_view& rest) {
  if (sql.empty()) {
    statement.reset();
    rest = {};
    return true;
  }
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  int result = sqlite3_prepare_v2(connection.handle, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
  statement.reset(raw);
  if (result != SQLITE_OK) {
    return connection.FailFromSQLite();
  }
  rest = sql.substr(static_cast<size_t>(tail - sql.data()));
  return true;
}

bool Run(Connection& connection, const char* sql) {
  return sqlite3_exec(connection.handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK || connection.FailFromSQLite();
}

bool BindText(Connection& connection, sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
             SQLITE_OK ||
         connection.FailFromSQLite();
}

// Steps a statement to its end, ignoring any rows it yields.
bool StepToEnd(Connection& connection, sqlite3_stmt* statement) {
  int result;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  return result == SQLITE_DONE || connection.FailFromSQLite();
}

std::string QuoteIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + "\"";
}

// Reads the one query form whose rows can be identified: SELECT * FROM <table> [;].
class SelectAllParser {
 public:
  explicit SelectAllParser(std::string_view text) : text_(text) {}

  std::optional<std::string> Table() {
    if (!Keyword("select") || !Symbol('*') || !Keyword("from")) {
      return std::nullopt;
    }
    std::optional<std::string> table = Identifier();
    if (!table) {
      return std::nullopt;
    }
    Symbol(';');
    SkipSpace();
    return position_ == text_.size() ? table : std::nullopt;
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
  static bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
  }
  void SkipSpace() {
    while (position_ < text_.size() && IsSpace(text_[position_])) {
      ++position_;
    }
  }
  std::string_view Word() {
    SkipSpace();
    size_t start = position_;
    while (position_ < text_.size() && IsWordChar(text_[position_])) {
      ++position_;
    }
    return text_.substr(start, position_ - start);
  }
  bool Keyword(std::string_view keyword) { return EqualIgnoringCase(Word(), keyword); }
  bool Symbol(char symbol) {
    SkipSpace();
    if (position_ < text_.size() && text_[position_] == symbol) {
      ++position_;
      return true;
    }
    return false;
  }
  std::optional<std::string> Identifier() {
    SkipSpace();
    if (position_ >= text_.size()) {
      return std::nullopt;
    }
    char open = text_[position_];
    if (open == '"' || open == '`' || open == '[') {
      return Quoted(open == '[' ? ']' : open);
    }
    std::string_view word = Word();
    if (word.empty() || (word[0] >= '0' && word[0] <= '9')) {
      return std::nullopt;
    }
    return std::string(word);
  }
  // A quoted name; inside "..." and `...` the quote is written twice, [...] has no escape.
  std::optional<std::string> Quoted(char close) {
    ++position_;
    std::string name;
    while (position_ < text_.size()) {
      char c = text_[position_++];
      if (c != close) {
        name += c;
      } else if (close != ']' && position_ < text_.size() && text_[position_] == close) {
        name += c;
        ++position_;
      } else {
        return name;
      }
    }
    return std::nullopt;
  }

  std::string_view text_;
  size_t position_ = 0;
};

// The names by which SQLite reaches a rowid; a table column of the same name hides one.
constexpr std::array<const char*, 3> kRowidNames = {"rowid", "_rowid_", "oid"};

std::string ColumnName(sqlite3_stmt* statement, int column) {
  const char* name = sqlite3_column_name(statement, column);
  return name != nullptr ? name : std::string();
}

// The value as text; NULL gives the empty text. The byte count keeps embedded NULs.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                         : std::string();
}

// Index into kRowidNames of the first name that none of the table's columns takes; -1 when all are taken.
int FirstUnhiddenRowid(sqlite3_stmt* selectAll, int columns) {
  for (size_t index = 0; index < kRowidNames.size(); ++index) {
    bool hidden = false;
    for (int column = 0; column < columns && !hidden; ++column) {
      hidden = EqualIgnoringCase(ColumnName(selectAll, column), kRowidNames[index]);
    }
    if (!hidden) {
      return static_cast<int>(index);
    }
  }
  return -1;
}

// Makes the folder's entries durable, so that a file just created there survives a power cut.
// A folder that cannot be opened for reading cannot be synced and is passed over, as SQLite does;
// only a failed sync is an error (errno tells it). Once synced, `synced` names the folder, read
// from the very descriptor that was synced.
bool SyncFolderOf(const std::filesystem::path& file, std::optional<FileIdentity>& synced) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    return true;
  }
  const bool ok = ::fsync(descriptor) == 0;
  const int error = errno;
  struct stat status {};
  if (ok && ::fstat(descriptor, &status) == 0) {
    synced = FileIdentity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
  }
  ::close(descriptor);
  errno = error;
  return ok;
}

// Whether anything, a link included, is at the path; an answer other than "no such file" counts as yes.
bool SomethingAt(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

// Removes the path's entry when it is a regular file; a link is never followed nor removed.
void RemoveRegularFile(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
    ::unlink(path.c_str());
  }
}

// The rollback journal SQLite keeps beside a database file.
std::filesystem::path JournalOf(const std::filesystem::path& file) { return file.native() + "-journal"; }

}  // namespace

// ---- EmbeddedSQLDatabase ----

EmbeddedSQLDatabase::EmbeddedSQLDatabase() : connection_(std::make_shared<detail::Connection>()) {}

EmbeddedSQLDatabase::~EmbeddedSQLDatabase() { Close(); }

void EmbeddedSQLDatabase::SetDatabaseFile(std::filesystem::path file) { file_ = std::move(file); }

bool EmbeddedSQLDatabase::Connect() { return Open(false); }

bool EmbeddedSQLDatabase::CreateDatabase() { return Open(true); }

bool EmbeddedSQLDatabase::CreateNewDatabase() {
  Close();
  syncedFolder_.reset();
  createdFile_ = false;
  Connection& connection = *connection_;
  connection.ClearError();
  if (file_.empty()) {
    return connection.Fail(SQLITE_MISUSE, "No database file is set");
  }
  // A journal already there is not this creation's, whatever happens to it later.
  journalWasThere_ = SomethingAt(JournalOf(file_));
  // O_EXCL never follows a link: whatever is at the path, this call did not make it.
  const int descriptor = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    const int error = errno;
    return connection.Fail(error == EEXIST ? SQLITE_CANTOPEN : SQLITE_IOERR,
                            std::string("The database file cannot be created: ") + std::strerror(error));
  }
  createdFile_ = true;
  const bool synced = SyncFolderOf(file_, syncedFolder_);
  const int error = errno;
  ::close(descriptor);
  if (!synced) {
    RemoveCreatedFiles();
    return connection.Fail(SQLITE_IOERR_DIR_FSYNC,
                            std::string("The database file's folder cannot be synced: ") + std::strerror(error));
  }
  if (Open(false)) {
    return true;
  }
  syncedFolder_.reset();
  RemoveCreatedFiles();
  return false;
}

void EmbeddedSQLDatabase::RemoveCreatedFiles() {
  Close();
  if (!createdFile_) {
    return;
  }
  createdFile_ = false;
  // The file first: a journal left without it is harmless (SQLite deletes one that it finds beside
  // a new, empty file), while the file left without its journal could keep a half-written transaction.
  RemoveRegularFile(file_);
  if (!journalWasThere_) {
    RemoveRegularFile(JournalOf(file_));
  }
}

bool EmbeddedSQLDatabase::IsConnected() const { return connection_->handle != nullptr; }

bool EmbeddedSQLDatabase::Open(bool create) {
  Close();
  Connection& connection = *connection_;
  connection.ClearError();
  if (file_.empty()) {
    return connection.Fail(SQLITE_MISUSE, "No database file is set");
  }
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  std::u8string path = file_.u8string();
  int result = sqlite3_open_v2(reinterpret_cast<const char*>(path.c_str()), &connection.handle, flags, nullptr);
  if (connection.handle == nullptr) {
    return connection.Fail(result, sqlite3_errstr(result));
  }
  sqlite3_extended_result_codes(connection.handle, 1);
  // Reading the schema makes a file that is no database fail here rather than at the first query.
  bool opened = (result == SQLITE_OK || connection.FailFromSQLite()) &&
                sqlite3_busy_timeout(connection.handle, 2000) == SQLITE_OK &&
                Run(connection, "PRAGMA synchronous=EXTRA") && Run(connection, "SELECT count(*) FROM sqlite_master");
  if (!opened) {
    if (connection.errorCode == SQLITE_OK) {
      connection.FailFromSQLite();
    }
    connection.CloseHandle();
  }
  return opened;
}

bool EmbeddedSQLDatabase::SQLExecute(std::string_view sql, const std::vector<std::string>& parameters) {
  Connection& connection = *connection_;
  if (!connection.Begin() || !CheckText(connection, sql)) {
    return false;
  }
  std::string_view rest = sql;
  while (!rest.empty()) {
    Statement statement;
    if (!Prepare(connection, rest, statement, rest)) {
      return false;
    }
    if (!statement) {
      break;
    }
    int count = sqlite3_bind_parameter_count(statement.get());
    if (static_cast<size_t>(count) > parameters.size()) {
      return connection.Fail(SQLITE_RANGE, "The statement needs more parameters than were given");
    }
    for (int index = 1; index <= count; ++index) {
      if (!BindText(connection, statement.get(), index, parameters[static_cast<size_t>(index - 1)])) {
        return false;
      }
    }
    if (!StepToEnd(connection, statement.get())) {
      return false;
    }
  }
  return true;
}

Ref<RecordSet> EmbeddedSQLDatabase::SQLSelect(std::string_view query) {
  Connection& connection = *connection_;
  if (!connection.Begin() || !CheckText(connection, query)) {
    return nullptr;
  }
  Statement statement;
  std::string_view rest;
  if (!Prepare(connection, query, statement, rest)) {
    return nullptr;
  }
  if (!statement) {
    connection.Fail(SQLITE_ERROR, "The query text holds no statement");
    return nullptr;
  }
  Statement following;
  if (!Prepare(connection, rest, following, rest) || following) {
    connection.Fail(SQLITE_ERROR, "Only one query can be run at a time");
    return nullptr;
  }
  int columns = sqlite3_column_count(statement.get());
  if (!sqlite3_stmt_readonly(statement.get()) || columns == 0) {
    connection.Fail(SQLITE_ERROR, "Only a query that reads the database can be run here");
    return nullptr;
  }

  // For SELECT * FROM <table>, the same rows are read with the rowid alongside, under whichever
  // rowid name no column of the table hides. Where that cannot be done the result is read-only.
  std::string table;
  std::string rowidName;
  int rowidColumn = -1;
  if (std::optional<std::string> name = SelectAllParser(query).Table()) {
    std::string withRowid = "SELECT *, rowid, _rowid_, oid FROM " + QuoteIdentifier(*name);
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(connection.handle, withRowid.c_str(), -1, &raw, nullptr);
    Statement editable(raw);
    if (editable && sqlite3_column_count(editable.get()) == columns + 3) {
      rowidColumn = FirstUnhiddenRowid(statement.get(), columns);
    }
    if (rowidColumn >= 0) {
      rowidName = kRowidNames[static_cast<size_t>(rowidColumn)];
      rowidColumn += columns;
      table = *name;
      statement = std::move(editable);
    }
  }

  int result = sqlite3_step(statement.get());
  if (result != SQLITE_ROW && result != SQLITE_DONE) {
    connection.FailFromSQLite();
    return nullptr;
  }
  bool atEnd = result == SQLITE_DONE;
  std::vector<Ref<DatabaseField>> fields;
  for (int column = 0; column < columns; ++column) {
    fields.push_back(std::make_shared<DatabaseField>(ColumnName(statement.get(), column),
                                                     atEnd ? std::string() : ColumnText(statement.get(), column)));
  }
  int64_t rowid = 0;
  if (!atEnd && rowidColumn >= 0) {
    // A view answers to the rowid names with NULL: its rows cannot be identified.
    if (sqlite3_column_type(statement.get(), rowidColumn) == SQLITE_NULL) {
      table.clear();
    }
    rowid = sqlite3_column_int64(statement.get(), rowidColumn);
  }
  return std::make_shared<RecordSet>(connection_, std::move(fields), atEnd, std::move(table), std::move(rowidName),
                                     rowid);
}

bool EmbeddedSQLDatabase::Commit() {
  Connection& connection = *connection_;
  if (!connection.Begin()) {
    return false;
  }
  if (!connection.InTransaction() || Run(connection, "COMMIT")) {
    return true;
  }
  // Removing the journal is what commits; a failure of the folder sync after it leaves the
  // changes in the file with the transaction ended.
  connection.committedNotSynced = connection.errorCode == SQLITE_IOERR_DIR_FSYNC && !connection.InTransaction();
  return false;
}

bool EmbeddedSQLDatabase::CommittedButNotSynced() const { return connection_->committedNotSynced; }

std::optional<FileIdentity> EmbeddedSQLDatabase::SyncedFolder() const { return syncedFolder_; }

bool EmbeddedSQLDatabase::Rollback() {
  Connection& connection = *connection_;
  return connection.Begin() && (!connection.InTransaction() || Run(connection, "ROLLBACK"));
}

void EmbeddedSQLDatabase::Close() { connection_->CloseHandle(); }

bool EmbeddedSQLDatabase::Error() const { return connection_->errorCode != SQLITE_OK; }

int32_t EmbeddedSQLDatabase::ErrorCode() const { return connection_->errorCode; }

std::string EmbeddedSQLDatabase::ErrorMessage() const { return connection_->errorMessage; }

// ---- DatabaseField ----

DatabaseField::DatabaseField(std::string name, std::string value) : name_(std::move(name)), value_(std::move(value)) {}

void DatabaseField::SetStringValue(std::string_view text) {
  value_ = text;
  changed_ = true;
}

// ---- RecordSet ----

RecordSet::RecordSet(std::shared_ptr<detail::Connection> connection, std::vector<Ref<DatabaseField>> fields,
                     bool atEnd, std::string table, std::string rowidName, int64_t rowid)
    : connection_(std::move(connection)),
      fields_(std::move(fields)),
      atEnd_(atEnd),
      table_(std::move(table)),
      rowidName_(std::move(rowidName)),
      rowid_(rowid) {}

bool RecordSet::AtEnd() const { return atEnd_ || closed_; }

Ref<DatabaseField> RecordSet::Field(std::string_view columnName) const {
  if (AtEnd()) {
    return nullptr;
  }
  for (const Ref<DatabaseField>& field : fields_) {
    if (EqualIgnoringCase(field->Name(), columnName)) {
      return field;
    }
  }
  return nullptr;
}

bool RecordSet::Fail(int32_t code, const std::string& message) const { return connection_->Fail(code, message); }

bool RecordSet::Edit() {
  Connection& connection = *connection_;
  if (!connection.Begin()) {
    return false;
  }
  if (closed_) {
    return Fail(SQLITE_MISUSE, "The record set is closed");
  }
  if (!Editable()) {
    return Fail(SQLITE_MISUSE, "This result cannot be edited: only SELECT * FROM a table with rowids can be");
  }
  if (atEnd_) {
    return Fail(SQLITE_MISUSE, "There is no current row to edit");
  }
  // IMMEDIATE takes the write lock now, so a database locked elsewhere fails here, not halfway.
  if (!connection.InTransaction() && !Run(connection, "BEGIN IMMEDIATE")) {
    return false;
  }
  editing_ = true;
  return true;
}

bool RecordSet::Update() {
  Connection& connection = *connection_;
  if (!connection.Begin()) {
    return false;
  }
  // Without the transaction of Edit (never begun, or ended since) the row is not being edited.
  bool editing = editing_ && !closed_ && connection.InTransaction();
  editing_ = false;
  if (!editing) {
    return Fail(SQLITE_MISUSE, "No row is being edited");
  }
  std::vector<DatabaseField*> changed;
  std::string sql = "UPDATE " + QuoteIdentifier(table_) + " SET ";
  for (const Ref<DatabaseField>& field : fields_) {
    if (field->changed_) {
      sql += (changed.empty() ? "" : ", ") + QuoteIdentifier(field->Name()) + " = ?" + std::to_string(changed.size() + 1);
      changed.push_back(field.get());
    }
  }
  if (changed.empty()) {
    return true;
  }
  sql += " WHERE " + rowidName_ + " = ?" + std::to_string(changed.size() + 1);

  Statement statement;
  std::string_view rest;
  if (!Prepare(connection, sql, statement, rest)) {
    return false;
  }
  for (size_t index = 0; index < changed.size(); ++index) {
    if (!BindText(connection, statement.get(), static_cast<int>(index + 1), changed[index]->value_)) {
      return false;
    }
  }
  if (sqlite3_bind_int64(statement.get(), static_cast<int>(changed.size() + 1), rowid_) != SQLITE_OK) {
    return connection.FailFromSQLite();
  }
  if (!StepToEnd(connection, statement.get())) {
    return false;
  }
  if (sqlite3_changes(connection.handle) == 0) {
    return Fail(SQLITE_NOTFOUND, "The edited row no longer exists");
  }
  if (!ReadsBackAsWritten(connection, changed)) {
    return false;
  }
  for (DatabaseField* field : changed) {
    field->changed_ = false;
  }
  return true;
}

// A column's type may turn a text into a number ("007" into 7, "1e5" into 100000) and a trigger
// may change what was written: the row is read back inside the transaction, so that a value that is
// not the very text written fails the update before anything is committed.
bool RecordSet::ReadsBackAsWritten(detail::Connection& connection, const std::vector<DatabaseField*>& changed) {
  std::string sql = "SELECT ";
  for (size_t index = 0; index < changed.size(); ++index) {
    sql += (index > 0 ? ", " : "") + QuoteIdentifier(changed[index]->Name());
  }
  sql += " FROM " + QuoteIdentifier(table_) + " WHERE " + rowidName_ + " = ?1";
  Statement statement;
  std::string_view rest;
  if (!Prepare(connection, sql, statement, rest)) {
    return false;
  }
  if (sqlite3_bind_int64(statement.get(), 1, rowid_) != SQLITE_OK) {
    return connection.FailFromSQLite();
  }
  const int result = sqlite3_step(statement.get());
  if (result != SQLITE_ROW) {
    return result == SQLITE_DONE ? Fail(SQLITE_NOTFOUND, "The edited row no longer exists")
                                 : connection.FailFromSQLite();
  }
  for (size_t index = 0; index < changed.size(); ++index) {
    const int column = static_cast<int>(index);
    if (sqlite3_column_type(statement.get(), column) != SQLITE_TEXT ||
        ColumnText(statement.get(), column) != changed[index]->value_) {
      return Fail(SQLITE_MISMATCH, "The column " + changed[index]->Name() + " does not keep the text written to it");
    }
  }
  return true;
}

void RecordSet::Close() {
  closed_ = true;
  editing_ = false;
  fields_.clear();
}

}  // namespace fw
