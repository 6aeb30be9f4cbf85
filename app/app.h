#pragma once

#include <array>
#include <memory>
#include <string>

#include "framework/application.h"
#include "framework/folderitem.h"
#include "framework/ref.h"
#include "prefs_window/legacy_lines.h"
#include "prefs_window/prefs_host.h"

namespace fw {
class EmbeddedSQLDatabase;
}

// The application object: its Open and Close events, the one menu handler, and the values read
// from the legacy settings file.
class App : public fw::Application, public PrefsHost {
 public:
  static const fw::ClassInfo& ClassOf();
  const fw::ClassInfo& Class() const override { return ClassOf(); }

  // The registered application object, as an App.
  static fw::Ref<App> Instance();
  // The product's name, which AppTitle takes.
  static constexpr const char* kTitle = "Quillora";

  void Event_Close() override;
  void Event_Open() override;
  bool FileNew_Action();
  // Reads "Preferences.txt" into the values below, then sets the Preferences window from them.
  void ReadSettings();

  std::shared_ptr<fw::FolderItem> dFdr;   // the product folder in the application-data folder
  std::shared_ptr<fw::FolderItem> dFdr2;  // "Preferences.txt" in it
  std::string AppTitle;                   // the product name; names the product folder
  // The legacy file's values, one per line of it (prefs_window/legacy_lines.def).
#define LINE(Line, Value, ...) std::string Value;
#include "prefs_window/legacy_lines.def"
  std::shared_ptr<fw::EmbeddedSQLDatabase> myDB4;  // the settings database the settings writer uses

  // The Preferences window's view of the application: AppTitle, dFdr and myDB4.
  const std::string& ProductTitle() const override { return AppTitle; }
  std::shared_ptr<fw::FolderItem> ProductFolder() const override { return dFdr; }
  std::shared_ptr<fw::EmbeddedSQLDatabase>& SettingsDatabase() override { return myDB4; }

  // Line N of "Preferences.txt" is held by the member at position N - 1.
  static const std::array<std::string App::*, legacy::kLines>& LegacyPositions();

 private:
  void ReadLegacyFile();
  void ImportIntoWindow();
};
