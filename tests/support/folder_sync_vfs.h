#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace testsupport {

// SQLite's default file layer with its deletions watched: a deletion asked to sync its folder
// afterwards (the journal's removal that ends a commit under synchronous=EXTRA) is recorded, and
// while failFolderSync is set the file is removed but the folder sync reports a failure, as a
// disk that fails it would. Installed as the default for its lifetime, so the code under test
// goes through it unchanged.
class FolderSyncVfs {
 public:
  FolderSyncVfs() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "folder-sync-watch";
    vfs_.pNext = nullptr;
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

  // The files removed with a sync of their folder, in order.
  std::vector<std::string> removedWithFolderSync;
  bool failFolderSync = false;

 private:
  static int Delete(sqlite3_vfs* /*vfs*/, const char* path, int syncFolder) {
    FolderSyncVfs& self = *current_;
    const int result = self.base_->xDelete(self.base_, path, syncFolder);
    if (result != SQLITE_OK || syncFolder == 0) {
      return result;
    }
    self.removedWithFolderSync.emplace_back(path);
    return self.failFolderSync ? SQLITE_IOERR_DIR_FSYNC : SQLITE_OK;
  }

  static inline FolderSyncVfs* current_ = nullptr;
  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
};

}  // namespace testsupport
