#pragma once

#include <memory>
#include <string>

#include "framework/folderitem.h"

namespace fw {

// What every folder-item dialog is told before it is shown.
class FolderItemDialog {
 public:
  virtual ~FolderItemDialog() = default;

  std::string Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  // A line of text shown inside the dialog; empty: the dialog shows none.
  std::string PromptText() const { return promptText_; }
  void SetPromptText(const std::string& promptText) { promptText_ = promptText; }
  // The caption of the button that confirms; empty: the platform's own caption.
  std::string ActionButtonCaption() const { return actionButtonCaption_; }
  void SetActionButtonCaption(const std::string& caption) { actionButtonCaption_ = caption; }
  // The folder the dialog starts in; Nil: the platform's choice.
  std::shared_ptr<FolderItem> InitialDirectory() const { return initialDirectory_; }
  void SetInitialDirectory(std::shared_ptr<FolderItem> folder) { initialDirectory_ = std::move(folder); }

 private:
  std::string title_;
  std::string promptText_;
  std::string actionButtonCaption_;
  std::shared_ptr<FolderItem> initialDirectory_;
};

// Lets the person choose a folder.
class SelectFolderDialog : public FolderItemDialog {
 public:
  // Shows the dialog through the desktop and waits for the person. The chosen folder, or Nil when
  // the dialog was cancelled.
  std::shared_ptr<FolderItem> ShowModal();
};

}  // namespace fw
