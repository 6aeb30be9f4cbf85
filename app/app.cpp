#include "app/app.h"

#include <algorithm>
#include <array>

#include "framework/desktop.h"
#include "framework/runtime.h"
#include "framework/text.h"
#include "framework/textstream.h"
#include "prefs_window/windowp.h"

const fw::ClassInfo& App::ClassOf() {
  static const fw::ClassInfo info{"App", &fw::Application::ClassOf(), {}};
  return info;
}

fw::Ref<App> App::Instance() { return fw::Cast<App>(fw::GetAppObject()); }

const std::array<std::string App::*, legacy::kLines>& App::LegacyPositions() {
  static const std::array<std::string App::*, legacy::kLines> positions{
#define LINE(Line, Value, ...) &App::Value,
#include "prefs_window/legacy_lines.def"
  };
  return positions;
}

void App::Event_Open() {
  Instance()->SetAutoQuit(true);
  AppTitle = kTitle;
  dFdr = fw::Ref<fw::FolderItem>(fw::SpecialFolder::ApplicationData())->Child(AppTitle);
  dFdr2 = fw::Ref<fw::FolderItem>(dFdr)->Child("Preferences.txt");
  // Only an item that is not there is "not found"; one that cannot be looked at (no permission, a
  // loop of links) goes on to the read, whose error names the reason.
  if (dFdr2 && dFdr2->Missing()) {
    fw::MsgBox("An old Preferences file cannot be found");
    fw::Quit(0);
  }
  // Quit returns: the steps below find no file and put no window on screen once a quit is requested.
  ReadSettings();
  WindowP::Instance()->Show();
}

void App::Event_Close() { fw::Quit(0); }

bool App::FileNew_Action() {
  NewDocument();
  return false;
}

void App::ReadSettings() {
  if (dFdr2 && dFdr2->Missing()) {
    return;
  }
  ReadLegacyFile();
  ImportIntoWindow();
}

void App::ReadLegacyFile() {
  if (!dFdr2) {
    return;
  }
  auto stream = fw::TextInputStream::Open(*dFdr2);
  // Whole passes of all the lines until the end of the file; a short file leaves the rest empty, and a
  // longer one starts another pass, whose values win.
  // Each line is read into its member and trimmed there, so a long file costs no allocation per
  // line; the line ending that trimming would remove again is not appended.
  std::array<std::string*, legacy::kLines> values{};
  std::ranges::transform(LegacyPositions(), values.begin(), [this](std::string App::*position) { return &(this->*position); });
  stream->ReadInPasses(values.data(), values.size());
  stream->Close();
}
