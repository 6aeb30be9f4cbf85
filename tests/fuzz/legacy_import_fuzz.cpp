// libFuzzer target: any bytes as "Preferences.txt", read and imported into the Preferences window,
// then one round of the entry checks. Nothing may crash, hang or trip a sanitizer. scripts/fuzz.sh
// lets inputs grow past two of the reader's chunks, and the seed past_two_chunks.txt starts there
// (a CR LF pair split by the first boundary, a UTF-8 character by the second), so lines and line
// endings meet the chunk boundaries.
#include <QApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/app.h"
#include "app/startup.h"
#include "framework/desktop.h"
#include "prefs_window/windowp.h"
#include "support/scripted_desktop.h"

namespace {

struct Harness {
  Harness() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "legacy_import_fuzz";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QApplication>(argc, argv);
    qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    fw::Desktop::Install(std::make_unique<testsupport::ScriptedDesktop>());
    startup::Startup();
    file = folder.path().toStdString() + "/Preferences.txt";
  }
  // The windows go before the QApplication does.
  ~Harness() { startup::Finalize(); }
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;
  std::unique_ptr<QApplication> application;
  QTemporaryDir folder;
  std::string file;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  {
    std::ofstream out(harness.file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // A new application object for every input: nothing read from the one before may stay (an
  // empty file makes no pass and would keep the previous values).
  startup::NewAppInstance();
  fw::Ref<App> app = App::Instance();
  app->dFdr2 = std::make_shared<fw::FolderItem>(harness.file);
  app->ReadSettings();
  fw::Ref<WindowP> window = WindowP::Instance();
  window->Timer3_Action(*window->Timer3());
  window->Timer4_Action(*window->Timer4());
  window->Timer2_Action(*window->Timer2());
  window->Timer1_Action(*window->Timer1());
  window->UpDownArrowsA1_Up(*window->UpDownArrowsA1());
  window->UpDownArrowsA1_Down(*window->UpDownArrowsA1());
  return 0;
}
