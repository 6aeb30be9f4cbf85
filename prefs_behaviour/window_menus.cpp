// The product's menu bar in the Preferences window: the menus this program has no use for are
// disabled or hidden, and the mail fields offer the Edit menu on a contextual click.
#include "framework/controls.h"
#include "prefs_window/windowp.h"

void WindowP::Event_EnableMenuItems() {
  HelpMenu()->SetEnabled(false);
  HelpPrefs()->SetEnabled(false);
  FileMenu()->SetEnabled(false);
  FileNew()->SetEnabled(false);
  FileQuit()->SetEnabled(false);
  ReorderMenu()->SetEnabled(false);
  ViewMenu()->SetVisible(false);
  DeveloperMenu()->SetVisible(false);
}

namespace {
// Pops the bar's Edit menu up at the mouse on a contextual click; the press then goes on to the field.
bool OfferEditMenu(WindowP& window) {
  if (fw::IsContextualClick()) {
    fw::Ref<fw::MenuItem> edit = window.EditMenu();
    edit->PopUp();
  }
  return false;
}
}  // namespace

bool WindowP::MailFieldC1_MouseDown(fw::TextField& /*field*/, int32_t /*x*/, int32_t /*y*/) { return OfferEditMenu(*this); }
bool WindowP::MailFieldC2_MouseDown(fw::TextField& /*field*/, int32_t /*x*/, int32_t /*y*/) { return OfferEditMenu(*this); }
bool WindowP::MailFieldC3_MouseDown(fw::TextField& /*field*/, int32_t /*x*/, int32_t /*y*/) { return OfferEditMenu(*this); }
bool WindowP::MailFieldC4_MouseDown(fw::TextField& /*field*/, int32_t /*x*/, int32_t /*y*/) { return OfferEditMenu(*this); }
