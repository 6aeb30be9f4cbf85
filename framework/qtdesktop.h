#pragma once

// Pieces of the Qt desktop that tests look at without showing anything.

#include <filesystem>
#include <memory>

class QFileDialog;
class QUrl;

namespace fw {

struct FolderDialogRequest;

// The object name of the prompt label inside the folder dialog.
inline constexpr const char* kFolderDialogPromptName = "folderDialogPrompt";

// The folder dialog that QtDesktop::ChooseFolder runs, built but not shown.
std::unique_ptr<QFileDialog> MakeFolderDialog(const FolderDialogRequest& request);

// The file URL of a path: what the desktop's handler is given, so the path stays one argument
// however it is spelt ("-x", "a;b", "$(...)").
QUrl LocalFileUrl(const std::filesystem::path& path);

}  // namespace fw
