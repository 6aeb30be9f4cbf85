#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ref.h"

namespace fw {

namespace detail {
struct Connection;
}

class RecordSet;

// A file's identity on its file system: the device and the inode number.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// An embedded SQL database in one file, over SQLite (rollback journal, synchronous=EXTRA: a commit
// that has returned has also made the journal's removal durable; a 2 second wait when another
// connection holds the file locked).
//
//   auto db = std::make_shared<fw::EmbeddedSQLDatabase>();
//   db->SetDatabaseFile(path);
//   if (!db->Connect()) { ... db->ErrorMessage() ... }
//
// Every operation, including those of its record sets, first clears the error state and records
// its own failure, so Error(), ErrorCode() and ErrorMessage() always describe the latest operation.
// ErrorCode() is SQLite's extended result code; errors found by this class itself use
// SQLITE_MISUSE (call in the wrong state), SQLITE_ERROR (not a single query, or a NUL in the text),
// SQLITE_RANGE (too few parameters), SQLITE_NOTFOUND (the edited row is gone) or SQLITE_MISMATCH
// (a column that does not keep the text written to it).
class EmbeddedSQLDatabase {
 public:
  EmbeddedSQLDatabase();
  EmbeddedSQLDatabase(const EmbeddedSQLDatabase&) = delete;
  EmbeddedSQLDatabase& operator=(const EmbeddedSQLDatabase&) = delete;
  // Closes the connection; an uncommitted transaction is rolled back.
  ~EmbeddedSQLDatabase();

  void SetDatabaseFile(std::filesystem::path file);

  // Opens the database file, which must exist and be a database.
  bool Connect();
  // Opens the database file, creating an empty database when there is no file yet.
  bool CreateDatabase();
  // Creates the database file as a new file, syncs its folder so that the new entry is durable,
  // and opens it. Fails when anything is at that path already, a symbolic link included (dangling
  // or not), so that a failure can safely remove the file; a new file that cannot be synced or
  // opened is removed again.
  bool CreateNewDatabase();
  // The folder whose entries the latest CreateNewDatabase synced, as the synced descriptor names
  // it; none when that folder could not be opened for reading (it is then passed over, as SQLite
  // passes it over after removing a journal) or the creation failed.
  std::optional<FileIdentity> SyncedFolder() const;
  // Closes the connection and removes what the latest CreateNewDatabase created: the database file,
  // and the journal beside it when that creation found nothing at the journal's path. Only regular
  // files are removed, never a link. Does nothing when that creation failed, or after the first call.
  void RemoveCreatedFiles();
  bool IsConnected() const;

  // Runs every statement of the text in turn (meant for the schema and for fixed statements).
  // Values go in as parameters: ?N in a statement takes parameters[N-1]. Stops at the first
  // failing statement; the ones before it stay done.
  bool SQLExecute(std::string_view sql, const std::vector<std::string>& parameters = {});

  // Runs one read-only query and returns its result positioned on the first row (AtEnd() when
  // the result has no rows). Nil, with the error recorded, when the text is not exactly one
  // query or the query fails; a statement that would change the database is not run.
  //
  // The result can be edited only for the form  SELECT * FROM <table>  (keywords in any case,
  // the table name bare or quoted, an optional closing semicolon) over a table with rowids:
  // the record set then knows the rowid of its row. Any other query gives a read-only result.
  Ref<RecordSet> SQLSelect(std::string_view query);

  // Ends the transaction that Edit began. Both succeed, doing nothing, when none is open.
  // A failed Commit leaves the transaction open, to be retried or rolled back, but for one case:
  // when only the sync of the folder after the journal's removal failed (SQLITE_IOERR_DIR_FSYNC),
  // the transaction has ended and its changes are in the file, though they may not survive a
  // power cut. CommittedButNotSynced() tells that case, until the next operation.
  bool Commit();
  bool CommittedButNotSynced() const;
  bool Rollback();

  // Closes the connection, rolling back an uncommitted transaction. Harmless when closed already;
  // record sets of this database fail with an error from then on.
  void Close();

  bool Error() const;
  int32_t ErrorCode() const;
  std::string ErrorMessage() const;

 private:
  bool Open(bool create);

  std::filesystem::path file_;
  std::shared_ptr<detail::Connection> connection_;
  std::optional<FileIdentity> syncedFolder_;
  bool createdFile_ = false;
  bool journalWasThere_ = false;
};

// One column of a record set's current row. Text is UTF-8; NULL reads as the empty text.
class DatabaseField {
 public:
  DatabaseField(std::string name, std::string value);

  const std::string& Name() const { return name_; }
  const std::string& StringValue() const { return value_; }
  // Changes the value in the record set; RecordSet::Update writes it to the table.
  void SetStringValue(std::string_view text);

 private:
  friend class RecordSet;

  std::string name_;
  std::string value_;
  bool changed_ = false;
};

// The result of EmbeddedSQLDatabase::SQLSelect: a copy of its first row, and for an editable result
// the table and rowid that row came from. The query has finished when SQLSelect returns, so a
// record set holds no statement and no lock.
class RecordSet {
 public:
  RecordSet(std::shared_ptr<detail::Connection> connection, std::vector<Ref<DatabaseField>> fields,
            bool atEnd, std::string table, std::string rowidName, int64_t rowid);
  RecordSet(const RecordSet&) = delete;
  RecordSet& operator=(const RecordSet&) = delete;

  // True when there is no current row (the result was empty, or the record set is closed).
  bool AtEnd() const;
  bool Editable() const { return !table_.empty(); }

  // The field of that result column on the current row, the name compared without regard to
  // ASCII letter case; Nil for a name the result does not have, and when there is no current row.
  Ref<DatabaseField> Field(std::string_view columnName) const;

  // Begins editing the current row inside a transaction of the database (BEGIN IMMEDIATE, or the
  // transaction already open). Fails, with the error recorded, on a read-only or empty result,
  // or when another connection keeps the database locked.
  bool Edit();
  // Writes the changed fields to the row that was current, identified by its rowid, and ends the
  // edit. Nothing is written without a preceding successful Edit. Commit or Rollback follows.
  // Every field is written as text and read back: a column that does not keep the very text
  // (one whose type makes "007" the number 7, say) fails the update with SQLITE_MISMATCH, to be
  // rolled back.
  bool Update();
  // Releases the record set; harmless when closed already.
  void Close();

 private:
  bool Fail(int32_t code, const std::string& message) const;
  bool ReadsBackAsWritten(detail::Connection& connection, const std::vector<DatabaseField*>& changed);

  std::shared_ptr<detail::Connection> connection_;
  std::vector<Ref<DatabaseField>> fields_;
  bool atEnd_;
  std::string table_;
  std::string rowidName_;
  int64_t rowid_;
  bool editing_ = false;
  bool closed_ = false;
};

}  // namespace fw
