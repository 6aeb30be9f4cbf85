#include "framework/folderitem.h"

#include <QStandardPaths>
#include <QString>

#include "framework/desktop.h"

namespace fw {

namespace fs = std::filesystem;

FolderItem::FolderItem(fs::path path) : path_(std::move(path)) {}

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
  return std::make_shared<FolderItem>(candidate.lexically_normal());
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
std::shared_ptr<FolderItem> ApplicationData() { return StandardFolder(QStandardPaths::GenericDataLocation); }
std::shared_ptr<FolderItem> Desktop() { return StandardFolder(QStandardPaths::DesktopLocation); }
}  // namespace SpecialFolder

}  // namespace fw
