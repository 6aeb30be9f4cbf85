#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace fw {

// A file or folder on disk, named by an absolute path; the item need not exist.
class FolderItem {
 public:
  // The path is kept in its lexically normal form, without a trailing separator (but "/" stays "/").
  explicit FolderItem(std::filesystem::path path);

  // The item of that name in this folder; Nil when the name cannot name an item here
  // (empty, ".", "..", or holding a path separator or a NUL).
  std::shared_ptr<FolderItem> Child(const std::string& name) const;
  bool Exists() const;
  // Whether the item is known not to be there: no such item, or a part of its path that is no
  // folder. Any other failure to look (no permission, a loop of links, an I/O error) says nothing
  // of the item, so it is not missing: opening it then reports that failure.
  bool Missing() const;
  bool Directory() const;
  // The absolute path, the form GetFolderItem reads back: "/home/ann/Backups", never "/home/ann/Backups/".
  std::string AbsolutePath() const;
  std::string Name() const;
  const std::filesystem::path& Path() const { return path_; }
  // Opens the item with the desktop's handler for it (a file URL handed to the desktop, never a
  // command line). Returns whether that was handed over.
  bool Launch(bool activate = true) const;

 private:
  std::filesystem::path path_;
};

// The item of an absolute path (path type 0). A relative or empty text gives Nil.
std::shared_ptr<FolderItem> GetFolderItem(const std::string& path, int pathType = 0);

namespace SpecialFolder {
// The user's application-data folder ($XDG_DATA_HOME when it is absolute, else ~/.local/share on Linux;
// ~/Library/Application Support on macOS).
std::shared_ptr<FolderItem> ApplicationData();
// The user's Desktop folder.
std::shared_ptr<FolderItem> Desktop();
}  // namespace SpecialFolder

}  // namespace fw
