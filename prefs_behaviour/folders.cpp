// The export and backup folders: "Set" chooses one in a folder dialog, "Show" opens it.
#include "framework/appleevent.h"
#include "framework/folderdialog.h"
#include "framework/folderitem.h"
#include "prefs_window/windowp.h"

namespace {

// The folder the field names, when the field is not empty and the folder still exists.
std::shared_ptr<fw::FolderItem> ExistingFolder(const fw::Ref<fw::TextField>& field) {
  const std::string path = field->Text();
  std::shared_ptr<fw::FolderItem> folder = fw::GetFolderItem(path, 0);
  if (path.empty() || !folder || !folder->Exists()) {
    return nullptr;
  }
  return folder;
}

// Asks for a folder, starting in the field's folder or on the Desktop. A chosen folder becomes the
// field's text and help tag; a cancelled dialog leaves the field as it was.
std::shared_ptr<fw::FolderItem> ChooseFolder(const fw::Ref<fw::TextField>& field, const std::string& title,
                                             const std::string& prompt) {
  std::shared_ptr<fw::FolderItem> initial = ExistingFolder(field);
  if (!initial) {
    initial = fw::SpecialFolder::Desktop();
  }
  auto dialog = std::make_shared<fw::SelectFolderDialog>();
  dialog->SetActionButtonCaption("Select");
  dialog->SetTitle(title);
  if (!prompt.empty()) {
    dialog->SetPromptText(prompt);
  }
  dialog->SetInitialDirectory(initial);
  std::shared_ptr<fw::FolderItem> chosen = dialog->ShowModal();
  if (chosen) {
    field->SetText(chosen->AbsolutePath());
    field->SetHelpTag(chosen->AbsolutePath());
  }
  return chosen;
}

void OpenFolder(const fw::Ref<fw::TextField>& field) {
  if (std::shared_ptr<fw::FolderItem> folder = ExistingFolder(field)) {
    folder->Launch(true);
  }
}

}  // namespace

void WindowP::SetButtonA1_Action(fw::PushButton& /*control*/) {
  MyFolder = ChooseFolder(DefaultFieldB1(), "Seleting a default export folder...",
                          "The export destination will automatically point to this folder");
}

void WindowP::SetButtonD1_Action(fw::PushButton& /*control*/) {
  BackupFolder = ChooseFolder(DefaultFieldD1(), "Seleting a default backup folder...", "");
}

void WindowP::OpenButtonA1_Action(fw::PushButton& /*control*/) { OpenFolder(DefaultFieldB1()); }

void WindowP::OpenButtonD1_Action(fw::PushButton& /*control*/) { OpenFolder(DefaultFieldD1()); }

// Reveals the folder in the file manager and brings the file manager to the front.
void WindowP::ShowMyFolder(std::shared_ptr<fw::FolderItem> folder) {
  std::shared_ptr<fw::AppleEvent> select = fw::NewAppleEvent("misc", "slct", "MACS");
  select->FolderItemParam("----", folder);
  select->Send();
  std::shared_ptr<fw::AppleEvent> activate = fw::NewAppleEvent("misc", "actv", "MACS");
  activate->Send();
}
