#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/rect.h"

class QAction;
class QMenu;

namespace fw {

struct FolderDialogRequest {
  std::string title;
  std::string promptText;
  std::string actionButtonCaption;
  std::filesystem::path initialDirectory;
};

// A screen's area, in pixels.
using ScreenArea = Rect;

// Everything that waits for a person or touches the desktop goes through this one interface.
// The Qt implementation is the default; tests install one of their own.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // A modal message box with one line of text; returns once the person has dismissed it.
  virtual void ShowMessage(const std::string& text) = 0;
  // A modal folder dialog; the chosen folder, or nothing when the person cancels.
  virtual std::optional<std::filesystem::path> ChooseFolder(const FolderDialogRequest& request) = 0;
  // The main screen's available area (without panels and docks), in pixels.
  virtual ScreenArea MainScreenAvailableArea() = 0;
  // The available area of the screen that holds the point, or of the main screen when none does.
  virtual ScreenArea AvailableAreaAt(int32_t /*x*/, int32_t /*y*/) { return MainScreenAvailableArea(); }
  // Opens an item with the desktop's handler for it; whether it was handed over.
  virtual bool OpenItem(const std::filesystem::path& item) = 0;
  // Shows a folder selected in its parent in the desktop's file manager, or opens it where no file
  // manager can be asked; whether that was handed over.
  virtual bool RevealFolder(const std::filesystem::path& folder) = 0;
  // Pops a menu up as a contextual menu at the mouse, waits until it closes and returns the action
  // chosen, or nullptr.
  virtual const QAction* PopUpMenu(QMenu& menu) = 0;

  static Desktop& Current();
  // Installs a desktop (nullptr: back to the Qt desktop). Returns the one that was in place.
  static std::unique_ptr<Desktop> Install(std::unique_ptr<Desktop> desktop);
};

// The real desktop, on Qt.
class QtDesktop : public Desktop {
 public:
  void ShowMessage(const std::string& text) override;
  std::optional<std::filesystem::path> ChooseFolder(const FolderDialogRequest& request) override;
  ScreenArea MainScreenAvailableArea() override;
  ScreenArea AvailableAreaAt(int32_t x, int32_t y) override;
  bool OpenItem(const std::filesystem::path& item) override;
  bool RevealFolder(const std::filesystem::path& folder) override;
  const QAction* PopUpMenu(QMenu& menu) override;
};

// A modal message box with one line of text.
void MsgBox(const std::string& text);

// The main screen (index 0): each property is read from the desktop anew.
class Screen {
 public:
  int32_t AvailableLeft() const;
  int32_t AvailableTop() const;
  int32_t AvailableWidth() const;
  int32_t AvailableHeight() const;
};
// The screen of that index; Nil for any index but 0.
std::shared_ptr<Screen> GetScreen(int32_t index);

}  // namespace fw
