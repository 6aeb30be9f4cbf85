// The window's behaviour is written next; until then its handlers do nothing.
#include "prefs_window/windowp.h"

// Each handler here takes its control and does nothing, so events on that control change no field,
// tag or folder.
void WindowP::CheckBoxA1_Action(fw::CheckBox&) {}
void WindowP::CheckBoxA1_Open(fw::CheckBox&) {}
void WindowP::CheckBoxA2_Action(fw::CheckBox&) {}
void WindowP::CheckBoxA2_Open(fw::CheckBox&) {}
void WindowP::MaxFieldA1_SelChange(fw::TextField&) {}
void WindowP::UpDownArrowsA1_Down(fw::UpDownArrows&) {}
void WindowP::UpDownArrowsA1_Up(fw::UpDownArrows&) {}
void WindowP::CheckBoxA3_Open(fw::CheckBox&) {}
void WindowP::CheckBoxA3_Action(fw::CheckBox&) {}
void WindowP::CheckBoxA4_Open(fw::CheckBox&) {}
void WindowP::CheckBoxA4_Action(fw::CheckBox&) {}
void WindowP::OpenButtonA1_Action(fw::PushButton&) {}
void WindowP::SetButtonA1_Action(fw::PushButton&) {}
void WindowP::PopupMenuB1_Change(fw::PopupMenu&) {}
void WindowP::CheckBoxA5_Action(fw::CheckBox&) {}
void WindowP::CheckBoxA5_Open(fw::CheckBox&) {}
void WindowP::PopupMenuA1_Change(fw::PopupMenu&) {}
void WindowP::CheckBoxA6_Action(fw::CheckBox&) {}
void WindowP::CheckBoxA6_Open(fw::CheckBox&) {}
// The mouse-down handlers ignore the control and the click position, and return false for every
// click.
bool WindowP::MailFieldC2_MouseDown(fw::TextField&, int32_t, int32_t) { return false; }
bool WindowP::MailFieldC1_MouseDown(fw::TextField&, int32_t, int32_t) { return false; }
bool WindowP::MailFieldC3_MouseDown(fw::TextField&, int32_t, int32_t) { return false; }
bool WindowP::MailFieldC4_MouseDown(fw::TextField&, int32_t, int32_t) { return false; }
void WindowP::PopupMenuA2_Change(fw::PopupMenu&) {}
void WindowP::CheckBoxA7_Action(fw::CheckBox&) {}
void WindowP::CheckBoxA7_Open(fw::CheckBox&) {}
void WindowP::PopupMenuA7_Change(fw::PopupMenu&) {}
void WindowP::CheckBoxA8_Action(fw::CheckBox&) {}
void WindowP::CheckBoxA8_Open(fw::CheckBox&) {}
void WindowP::RadioButtonA1_Action(fw::RadioButton&) {}
void WindowP::CheckBoxA9_Action(fw::CheckBox&) {}
void WindowP::CheckBoxA9_Open(fw::CheckBox&) {}
void WindowP::CheckBoxA10_Action(fw::CheckBox&) {}
void WindowP::CheckBoxA10_Open(fw::CheckBox&) {}
void WindowP::OpenButtonD1_Action(fw::PushButton&) {}
void WindowP::SetButtonD1_Action(fw::PushButton&) {}
// The close button's action runs no code of its own.
void WindowP::CloseButton1_Action(fw::PushButton&) {}
// The timer handlers do nothing each time they fire, so no periodic work runs through them.
void WindowP::Timer2_Action(fw::Timer&) {}
void WindowP::Timer1_Action(fw::Timer&) {}
// The two ExField open handlers set no text or tag on their fields.
void WindowP::ExFieldA1_Open(fw::TextField&) {}
void WindowP::ExFieldA2_Open(fw::TextField&) {}
void WindowP::DefaultButtonA1_Action(fw::PushButton&) {}
void WindowP::Timer3_Action(fw::Timer&) {}
void WindowP::Timer4_Action(fw::Timer&) {}

// This body enables or disables no menu item itself.
void WindowP::Event_EnableMenuItems() {}

// Writes nothing: this body stores no companion field's text.
void WindowP::RecordSettings() {}

// Ignores the folder it is given, so no file-manager event is sent.
void WindowP::ShowMyFolder(std::shared_ptr<fw::FolderItem>) {}
