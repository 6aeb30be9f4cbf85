// Each check box of the "Settings" page explains its setting in its help tag.
#include "prefs_window/prefs_host.h"
#include "prefs_window/windowp.h"

// The tag names the product through the host's title, which is read each time the handler runs.
void WindowP::CheckBoxA1_Open(fw::CheckBox& control) {
  control.SetHelpTag("If this checkbox is enabled, " + PrefsHost::Instance()->ProductTitle() +
                     " will automatically access software developer's website upon startup and see if there are "
                     "any updates available");
}

// This tag is also built from the host's title, so it follows whatever title the host returns.
void WindowP::CheckBoxA2_Open(fw::CheckBox& control) {
  control.SetHelpTag("If this checkbox is enabled, closing Preferences will automatically relaunch " +
                     PrefsHost::Instance()->ProductTitle() + " to make sure that all new settings will reflected");
}

// A fixed tag; it names both things the confirmation covers, copy items and Bars.
void WindowP::CheckBoxA3_Open(fw::CheckBox& control) {
  control.SetHelpTag(
      "If this checkbox is enabled, you will be prompted for confirmation before deleting a copy item or a Bar");
}

void WindowP::CheckBoxA4_Open(fw::CheckBox& control) {
  control.SetHelpTag("If this checkbox is enabled, you will be prompted for confirmation before updating text");
}

// Describes only the start-up setting; the opacity value itself is chosen in the pop-up menu that
// this box enables.
void WindowP::CheckBoxA5_Open(fw::CheckBox& control) {
  control.SetHelpTag("Enable this checkbox to change the opacity of the main application window at startup");
}

// The tag only marks the option as deprecated and describes no effect.
void WindowP::CheckBoxA6_Open(fw::CheckBox& control) { control.SetHelpTag("This option is deprecated"); }

void WindowP::CheckBoxA7_Open(fw::CheckBox& control) { control.SetHelpTag("Enable this checkbox to reorder copy items"); }

void WindowP::CheckBoxA8_Open(fw::CheckBox& control) {
  control.SetHelpTag("Enable this checkbox to border the preview canvas");
}

void WindowP::CheckBoxA9_Open(fw::CheckBox& control) {
  control.SetHelpTag(
      "Enable this checkbox, and you will be confirmed every time you attempt to import text or graphics directly "
      "from the Clipboard");
}

// Refers to the 'Keep ratio' setting of Properties, whose default this box sets.
void WindowP::CheckBoxA10_Open(fw::CheckBox& control) {
  control.SetHelpTag("Enable 'Keep ratio' on Properties by default");
}
