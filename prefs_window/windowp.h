#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/controls.h"
#include "framework/ref.h"
#include "framework/window.h"
#include "framework/menu.h"
#include "menus/menu_item_accessors.h"

namespace fw {
class FolderItem;
}  // namespace fw

// The Preferences window. Its controls are not members: they are registered on the window by name
// while it is built, and reached again through the accessors named after them.
class WindowP : public fw::Window {
 public:
  // A class of its own for each control array's members and for each timer, named after it
  // (RadioButtonA1Member, Timer1Timer, ...).
#define CONTROL(Name, Kind, Events, ...)
#define ARRAY(Name, Kind) class Name##Member : public fw::Kind {};
#define MEMBER(Name, Kind, Index, Events, ...)
#define TIMER(Name, Events) class Name##Timer : public fw::Timer {};
#include "prefs_window/windowp_controls.def"

  WindowP() = default;
  ~WindowP() override;

  static const fw::ClassInfo& ClassOf();
  const fw::ClassInfo& Class() const override { return ClassOf(); }

  // The one window of this class, built and laid out on first use.
  static fw::Ref<WindowP> Instance();

  void Layout() override;
  void CreateControls() override;

  void CreateControls0();
  void CreateControls1();
  void CreateControls2();
  void CreateControls3();

  // The control accessors, in creation order; an array's takes the member's index.
#define CONTROL(Name, Kind, Events, ...) fw::Ref<fw::Kind> Name();
#define ARRAY(Name, Kind) fw::Ref<fw::Kind> Name(int32_t index);
#define MEMBER(Name, Kind, Index, Events, ...)
#define TIMER(Name, Events) fw::Ref<fw::Timer> Name();
#include "prefs_window/windowp_controls.def"

  void CheckBoxA1_Action(fw::CheckBox& control);
  void CheckBoxA1_Open(fw::CheckBox& control);
  void CheckBoxA2_Action(fw::CheckBox& control);
  void CheckBoxA2_Open(fw::CheckBox& control);
  void MaxFieldA1_SelChange(fw::TextField& control);
  void UpDownArrowsA1_Down(fw::UpDownArrows& control);
  void UpDownArrowsA1_Up(fw::UpDownArrows& control);
  void CheckBoxA3_Open(fw::CheckBox& control);
  void CheckBoxA3_Action(fw::CheckBox& control);
  void CheckBoxA4_Open(fw::CheckBox& control);
  void CheckBoxA4_Action(fw::CheckBox& control);
  void OpenButtonA1_Action(fw::PushButton& control);
  void SetButtonA1_Action(fw::PushButton& control);
  void PopupMenuB1_Change(fw::PopupMenu& control);
  void CheckBoxA5_Action(fw::CheckBox& control);
  void CheckBoxA5_Open(fw::CheckBox& control);
  void PopupMenuA1_Change(fw::PopupMenu& control);
  void CheckBoxA6_Action(fw::CheckBox& control);
  void CheckBoxA6_Open(fw::CheckBox& control);
  bool MailFieldC2_MouseDown(fw::TextField& field, int32_t x, int32_t y);
  bool MailFieldC1_MouseDown(fw::TextField& field, int32_t x, int32_t y);
  bool MailFieldC3_MouseDown(fw::TextField& field, int32_t x, int32_t y);
  bool MailFieldC4_MouseDown(fw::TextField& field, int32_t x, int32_t y);
  void PopupMenuA2_Change(fw::PopupMenu& control);
  void CheckBoxA7_Action(fw::CheckBox& control);
  void CheckBoxA7_Open(fw::CheckBox& control);
  void PopupMenuA7_Change(fw::PopupMenu& control);
  void CheckBoxA8_Action(fw::CheckBox& control);
  void CheckBoxA8_Open(fw::CheckBox& control);
  void RadioButtonA1_Action(fw::RadioButton& control);
  void CheckBoxA9_Action(fw::CheckBox& control);
  void CheckBoxA9_Open(fw::CheckBox& control);
  void CheckBoxA10_Action(fw::CheckBox& control);
  void CheckBoxA10_Open(fw::CheckBox& control);
  void OpenButtonD1_Action(fw::PushButton& control);
  void SetButtonD1_Action(fw::PushButton& control);
  void CloseButton1_Action(fw::PushButton& control);
  void Timer2_Action(fw::Timer& control);
  void Timer1_Action(fw::Timer& control);
  void ExFieldA1_Open(fw::TextField& control);
  void ExFieldA2_Open(fw::TextField& control);
  void DefaultButtonA1_Action(fw::PushButton& control);
  void Timer3_Action(fw::Timer& control);
  void Timer4_Action(fw::Timer& control);

  // The items of the shared menu bar, by name.
  QUILLORA_DECLARE_MENU_ITEM_ACCESSORS

  void Event_EnableMenuItems() override;

  // How a save ended. StoredNotSynced: the values are in the file, but the folder sync after the
  // write failed, so they may not survive a power cut.
  enum class SaveOutcome { Stored, StoredNotSynced, Failed };
  // Stores the window's values as the row of Prefs in the host's settings database; any outcome
  // but Stored comes with its message.
  SaveOutcome RecordSettings();

 private:
  // Tests look at the private state through this.
  friend struct WindowPInspector;

  void ShowMyFolder(std::shared_ptr<fw::FolderItem> folder);

  // The latest folders chosen with the Set buttons of the Export and Backup pages.
  std::shared_ptr<fw::FolderItem> MyFolder;
  std::shared_ptr<fw::FolderItem> BackupFolder;

  // The entry checks, one per timer.
  enum EntryCheck : size_t {
    kQuitGate,        // Timer1: "Quit" enabled while every check passes
    kAllChecks,       // Timer2: the checks' flags together
    kTextCopyName,    // Timer3: the first default name
    kImageCopyName,   // Timer4: the second default name
    kEntryCheckCount
  };
  // Runs the entry check unless no control of the window changed since it last ran: it would only
  // write again the values the controls already hold.
  template <class Check>
  void RunEntryCheck(EntryCheck check, Check run);
  // The window's control changes when each entry check last ran; none has run yet.
  std::array<uint64_t, kEntryCheckCount> entryChecksRan_ = [] {
    std::array<uint64_t, kEntryCheckCount> never{};
    never.fill(~uint64_t{0});
    return never;
  }();
};
