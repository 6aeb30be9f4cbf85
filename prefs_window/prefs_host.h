#pragma once

#include <memory>
#include <string>

#include "framework/ref.h"

namespace fw {
class EmbeddedSQLDatabase;
class FolderItem;
}  // namespace fw

// What the Preferences window's behaviour needs of the application that shows it. The application
// object implements it, so the window reaches upward through this interface alone.
class PrefsHost {
 public:
  virtual ~PrefsHost() = default;

  // The product's name, as the help tags show it.
  virtual const std::string& ProductTitle() const = 0;
  // The product folder in the application-data folder, where the settings database is kept.
  virtual std::shared_ptr<fw::FolderItem> ProductFolder() const = 0;
  // The settings database that the settings writer uses while "Quit" stores.
  virtual std::shared_ptr<fw::EmbeddedSQLDatabase>& SettingsDatabase() = 0;

  // The registered application object, as a host.
  static fw::Ref<PrefsHost> Instance();
};
