#include "framework/folderitem.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

#ifdef __APPLE__
#include <QFile>
#include <QStandardPaths>
#include <QString>
#endif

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

#ifdef __APPLE__
// Paths on macOS are always UTF-8, so Qt's text form of them loses nothing.
std::shared_ptr<FolderItem> StandardFolder(QStandardPaths::StandardLocation location) {
  const QString path = QStandardPaths::writableLocation(location);
  if (path.isEmpty()) {
    return nullptr;
  }
  return std::make_shared<FolderItem>(fs::path(QFile::encodeName(path).toStdString()));
}
#else
// Folders named by the environment are taken as its bytes: a name that is not UTF-8 (a Latin-1
// "é", say) must reach the system calls as it is, which Qt's text form of a path cannot promise.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// An absolute setting, or nothing: a relative one is invalid and ignored, so that no folder
// follows whatever the working folder happens to be.
std::optional<fs::path> AbsoluteSetting(const char* name) {
  fs::path path(Environment(name));
  return path.is_absolute() ? std::optional(path) : std::nullopt;
}

fs::path Home() {
  const std::string home = Environment("HOME");
  return home.empty() ? fs::path("/") : fs::path(home);
}

// The Desktop as the user's folder settings (user-dirs.dirs) name it, read as bytes: the line
// XDG_DESKTOP_DIR="$HOME/Path" or "/Path", the last such line winning. Nothing when none is usable.
std::optional<fs::path> DesktopFromUserDirs() {
  const fs::path config = AbsoluteSetting("XDG_CONFIG_HOME").value_or(Home() / ".config");
  std::ifstream file(config / "user-dirs.dirs", std::ios::binary);
  constexpr std::string_view kKey = "XDG_DESKTOP_DIR=";
  std::optional<fs::path> desktop;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (!line.starts_with(kKey)) {
      continue;
    }
    std::string value = line.substr(kKey.size());
    if (value.size() > 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (value.starts_with("$HOME")) {
      desktop = fs::path(Home().string() + value.substr(5));
    } else if (fs::path(value).is_absolute()) {
      desktop = fs::path(value);
    }
  }
  return desktop;
}
#endif

}  // namespace

namespace SpecialFolder {
#ifdef __APPLE__
std::shared_ptr<FolderItem> ApplicationData() { return StandardFolder(QStandardPaths::GenericDataLocation); }
std::shared_ptr<FolderItem> Desktop() { return StandardFolder(QStandardPaths::DesktopLocation); }
#else
std::shared_ptr<FolderItem> ApplicationData() {
  return std::make_shared<FolderItem>(AbsoluteSetting("XDG_DATA_HOME").value_or(Home() / ".local" / "share"));
}
std::shared_ptr<FolderItem> Desktop() {
  return std::make_shared<FolderItem>(DesktopFromUserDirs().value_or(Home() / "Desktop"));
}
#endif
}  // namespace SpecialFolder

}  // namespace fw
