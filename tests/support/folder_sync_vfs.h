#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// What a sync asked of the file layer makes durable.
enum class SyncOf {
  Database,            // the database file's data
  Journal,             // the rollback journal's data
  FolderAfterRemoval,  // the folder, once a file (the journal that ends a commit) is removed
  OtherFile,           // any other file SQLite opens
};

inline const char* Describe(SyncOf of) {
  switch (of) {
    case SyncOf::Database:
      return "the database file";
    case SyncOf::Journal:
      return "the journal";
    case SyncOf::FolderAfterRemoval:
      return "the folder after the journal's removal";
    case SyncOf::OtherFile:
      return "another file";
  }
  return "?";
}

struct Sync {
  SyncOf of;
  std::string path;
};

// SQLite's default file layer with its syncs watched: every sync of a file it opens and every folder
// sync after a deletion (the journal's removal that ends a commit under synchronous=EXTRA) is
// recorded in order, and one of them can be made to report a failure, as a disk that fails it
// would. A failed file sync syncs nothing; a failed folder sync happens after the file is removed.
// Installed as the default for its lifetime, so the code under test goes through it unchanged.
class FolderSyncVfs {
 public:
  FolderSyncVfs() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "folder-sync-watch";
    vfs_.pNext = nullptr;
    vfs_.szOsFile = static_cast<int>(sizeof(WatchedFile)) + base_->szOsFile;
    vfs_.xOpen = &Open;
    vfs_.xDelete = &Delete;
    current_ = this;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FolderSyncVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(base_, 1);
    current_ = nullptr;
  }
  FolderSyncVfs(const FolderSyncVfs&) = delete;
  FolderSyncVfs& operator=(const FolderSyncVfs&) = delete;

  // Every sync asked for, in order.
  std::vector<Sync> syncs;
  // The sync whose place in `syncs` this is reports a failure.
  std::optional<size_t> failSync;

  // The files removed with a sync of their folder, in order.
  std::vector<std::string> removedWithFolderSync;
  // Every folder sync after a removal reports a failure.
  bool failFolderSync = false;

  // A journal's removal fails and leaves the journal in place, as an unlink that the disk refuses.
  bool failJournalRemoval = false;
  std::vector<std::string> refusedRemovals;

 private:
  // The file SQLite holds: this header, then the default layer's file.
  struct WatchedFile {
    sqlite3_file file;
    SyncOf of;
    const char* path;  // SQLite keeps the name valid until the file is closed
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static WatchedFile& Watched(sqlite3_file* file) { return *reinterpret_cast<WatchedFile*>(file); }
  static sqlite3_file* Real(sqlite3_file* file) { return Watched(file).Real(); }
  static const sqlite3_io_methods& RealMethods(sqlite3_file* file) { return *Real(file)->pMethods; }

  // Records a sync; true when it is the one to fail.
  bool Record(SyncOf of, const char* path) {
    syncs.push_back({of, path != nullptr ? path : ""});
    return failSync == syncs.size() - 1;
  }

  static int Open(sqlite3_vfs* /*vfs*/, sqlite3_filename path, sqlite3_file* file, int flags, int* outFlags) {
    FolderSyncVfs& self = *current_;
    WatchedFile& watched = Watched(file);
    watched.of = (flags & SQLITE_OPEN_MAIN_DB) != 0        ? SyncOf::Database
                 : (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0 ? SyncOf::Journal
                                                           : SyncOf::OtherFile;
    watched.path = path;
    watched.Real()->pMethods = nullptr;
    const int result = self.base_->xOpen(self.base_, path, watched.Real(), flags, outFlags);
    watched.file.pMethods = watched.Real()->pMethods != nullptr ? &kMethods : nullptr;
    return result;
  }

  static int Delete(sqlite3_vfs* /*vfs*/, const char* path, int syncFolder) {
    FolderSyncVfs& self = *current_;
    if (self.failJournalRemoval && std::string_view(path).ends_with("-journal")) {
      self.refusedRemovals.emplace_back(path);
      return SQLITE_IOERR_DELETE;
    }
    const int result = self.base_->xDelete(self.base_, path, syncFolder);
    if (result != SQLITE_OK || syncFolder == 0) {
      return result;
    }
    self.removedWithFolderSync.emplace_back(path);
    const bool fail = self.Record(SyncOf::FolderAfterRemoval, path);
    return self.failFolderSync || fail ? SQLITE_IOERR_DIR_FSYNC : SQLITE_OK;
  }

  static int FileSync(sqlite3_file* file, int flags) {
    WatchedFile& watched = Watched(file);
    if (current_->Record(watched.of, watched.path)) {
      return SQLITE_IOERR_FSYNC;
    }
    return RealMethods(file).xSync(Real(file), flags);
  }

  // Every other call goes to the default layer's file as it is.
  static int Close(sqlite3_file* file) {
    const int result = RealMethods(file).xClose(Real(file));
    file->pMethods = nullptr;
    return result;
  }
  static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return RealMethods(f).xRead(Real(f), data, amount, offset);
  }
  static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    return RealMethods(f).xWrite(Real(f), data, amount, offset);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealMethods(f).xTruncate(Real(f), size); }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f).xFileSize(Real(f), size); }
  static int Lock(sqlite3_file* f, int level) { return RealMethods(f).xLock(Real(f), level); }
  static int Unlock(sqlite3_file* f, int level) { return RealMethods(f).xUnlock(Real(f), level); }
  static int CheckReservedLock(sqlite3_file* f, int* out) { return RealMethods(f).xCheckReservedLock(Real(f), out); }
  static int FileControl(sqlite3_file* f, int op, void* arg) { return RealMethods(f).xFileControl(Real(f), op, arg); }
  static int SectorSize(sqlite3_file* f) { return RealMethods(f).xSectorSize(Real(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) { return RealMethods(f).xDeviceCharacteristics(Real(f)); }
  static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return RealMethods(f).iVersion >= 2 ? RealMethods(f).xShmMap(Real(f), region, size, extend, out)
                                        : SQLITE_IOERR_SHMMAP;
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return RealMethods(f).iVersion >= 2 ? RealMethods(f).xShmLock(Real(f), offset, n, flags) : SQLITE_IOERR_SHMLOCK;
  }
  static void ShmBarrier(sqlite3_file* f) {
    if (RealMethods(f).iVersion >= 2) {
      RealMethods(f).xShmBarrier(Real(f));
    }
  }
  static int ShmUnmap(sqlite3_file* f, int remove) {
    return RealMethods(f).iVersion >= 2 ? RealMethods(f).xShmUnmap(Real(f), remove) : SQLITE_OK;
  }
  static int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    if (RealMethods(f).iVersion >= 3) {
      return RealMethods(f).xFetch(Real(f), offset, amount, out);
    }
    *out = nullptr;
    return SQLITE_OK;
  }
  static int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return RealMethods(f).iVersion >= 3 ? RealMethods(f).xUnfetch(Real(f), offset, page) : SQLITE_OK;
  }

  static constexpr sqlite3_io_methods kMethods = {
      3,        &Close,       &Read,     &Write,       &Truncate,   &FileSync,   &FileSize,
      &Lock,    &Unlock,      &CheckReservedLock,      &FileControl, &SectorSize, &DeviceCharacteristics,
      &ShmMap,  &ShmLock,     &ShmBarrier, &ShmUnmap,  &Fetch,      &Unfetch};

  static inline FolderSyncVfs* current_ = nullptr;
  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
};

}  // namespace testsupport
