/*
 * Shows a folder chooser by copying the dialog's settings into a request for the desktop, then
 * turning the chosen path back into a folder item.
 */
#include "framework/folderdialog.h"

#include "framework/desktop.h"

namespace fw {

std::shared_ptr<FolderItem> SelectFolderDialog::ShowModal() {
  FolderDialogRequest request;
  request.title = Title();
  request.promptText = PromptText();
  request.actionButtonCaption = ActionButtonCaption();
  if (const auto initial = InitialDirectory()) {
    request.initialDirectory = initial->Path();
  }
  const auto chosen = Desktop::Current().ChooseFolder(request);
  if (!chosen) {
    return nullptr;
  }
  // GetFolderItem accepts only absolute paths, so a relative answer from the desktop yields Nil,
  // just as a cancel does.
  return GetFolderItem(chosen->string());
}

}  // namespace fw
