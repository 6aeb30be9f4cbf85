#include "framework/folderitem.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

#include "framework/desktop.h"

namespace fw {

namespace fs = std::filesystem;

namespace {
// One spelling per item: "." and ".." resolved, repeated separators joined, and no trailing separator
// except on the root itself, so a folder's AbsolutePath reads the same however it was reached.
fs::path Normalised(const fs::path& path) {
  fs::path normal = path.lexically_normal();
  if (!normal.has_relative_path()) {
    return normal.root_name() / normal.root_directory();  // "//" and "///" are the root too
  }
  if (!normal.has_filename()) {
    normal = normal.parent_path();
  }
  return normal;
}
}  // namespace

FolderItem::FolderItem(fs::path path) : path_(Normalised(path)) {}

std::shared_ptr<FolderItem> FolderItem::Child(const std::string& name) const {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return nullptr;
  }
  return std::make_shared<FolderItem>(path_ / name);
}

bool FolderItem::Exists() const {
  std::error_code error;
  return fs::exists(path_, error);
}

bool FolderItem::Missing() const {
  // not_found is exactly a lookup failing with ENOENT or ENOTDIR; any other failure is "none".
  std::error_code error;
  return fs::status(path_, error).type() == fs::file_type::not_found;
}

bool FolderItem::Directory() const {
  std::error_code error;
  return fs::is_directory(path_, error);
}

std::string FolderItem::AbsolutePath() const { return path_.string(); }

std::string FolderItem::Name() const { return path_.filename().string(); }

bool FolderItem::Launch(bool /*activate*/) const { return Desktop::Current().OpenItem(path_); }

std::shared_ptr<FolderItem> GetFolderItem(const std::string& path, int pathType) {
  if (pathType != 0 || path.empty() || path.find('\0') != std::string::npos) {
    return nullptr;
  }
  fs::path candidate(path);
  if (!candidate.is_absolute()) {
    return nullptr;
  }
  return std::make_shared<FolderItem>(candidate);
}

namespace {
std::shared_ptr<FolderItem> StandardFolder(QStandardPaths::StandardLocation location) {
  const QString path = QStandardPaths::writableLocation(location);
  if (path.isEmpty()) {
    return nullptr;
  }
  return std::make_shared<FolderItem>(fs::path(path.toStdString()));
}
}  // namespace

namespace SpecialFolder {
std::shared_ptr<FolderItem> ApplicationData() {
  auto folder = StandardFolder(QStandardPaths::GenericDataLocation);
  // A relative $XDG_DATA_HOME is invalid and must be ignored, but Qt hands it back as it stands;
  // the data would then land below whatever the working folder happens to be.
  if (folder && folder->Path().is_relative()) {
    folder = std::make_shared<FolderItem>(fs::path(QDir::homePath().toStdString()) / ".local" / "share");
  }
  return folder;
}
std::shared_ptr<FolderItem> Desktop() { return StandardFolder(QStandardPaths::DesktopLocation); }
}  // namespace SpecialFolder

}  // namespace fw
