/*
 * Tests the preferences window's folder buttons against a scripted desktop. Each test starts from
 * a legacy settings file that names an export folder and a backup folder, opens the app, then
 * presses a set or open button. It then checks the folder dialog requests the desktop recorded,
 * the paths it opened or revealed, and the window's fields and private folder state. The scripted
 * desktop answers dialogs from folderAnswers in order, and WindowPInspector reaches the window's
 * private folders and ShowMyFolder.
 */
#include <QDir>

#include "app/app.h"
#include "framework/desktop.h"
#include "prefs_window/windowp.h"
#include "support/startup_fixture.h"

// The window's private folder state, for the checks below.
struct WindowPInspector {
  static std::shared_ptr<fw::FolderItem> MyFolder(WindowP& window) { return window.MyFolder; }
  static std::shared_ptr<fw::FolderItem> BackupFolder(WindowP& window) { return window.BackupFolder; }
  static void ShowMyFolder(WindowP& window, std::shared_ptr<fw::FolderItem> folder) {
    window.ShowMyFolder(std::move(folder));
  }
};

namespace {

namespace fs = std::filesystem;

class FolderButtons : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    exportFolder = fs::path(dataFolder.path().toStdString()) / "exports";
    backupFolder = fs::path(dataFolder.path().toStdString()) / "backups";
    fs::create_directories(exportFolder);
    fs::create_directories(backupFolder);
    // Puts the export path and then the backup path between runs of carriage returns. The tests
    // below find the export path in DefaultFieldB1, and the backup path as the backup dialog's
    // starting folder.
    WriteLegacyFile(std::string(3, '\r') + exportFolder.string() + std::string(17, '\r') + backupFolder.string() +
                    std::string(9, '\r'));
    // The legacy file must exist before Event_Open, since the first test expects the export field
    // to be filled already.
    App::Instance()->Event_Open();
  }
  static fw::Ref<WindowP> W() { return WindowP::Instance(); }

  fs::path exportFolder;
  fs::path backupFolder;
};

TEST_F(FolderButtons, SetAsksWithTheExportTextsAndShowsTheChosenFolder) {
  ASSERT_EQ(W()->DefaultFieldB1()->Text(), exportFolder.string());
  const fs::path chosen = fs::path(dataFolder.path().toStdString()) / "chosen";
  fs::create_directories(chosen);
  // The scripted desktop hands this answer to the next folder dialog, as if the person had chosen
  // it.
  desktop->folderAnswers = {chosen};
  W()->SetButtonA1_Action(*W()->SetButtonA1());
  ASSERT_EQ(desktop->folderRequests.size(), 1u);
  const fw::FolderDialogRequest& request = desktop->folderRequests[0];
  EXPECT_EQ(request.title, "Seleting a default export folder...");
  EXPECT_EQ(request.promptText, "The export destination will automatically point to this folder");
  EXPECT_EQ(request.actionButtonCaption, "Select");
  EXPECT_EQ(request.initialDirectory, exportFolder);
  EXPECT_EQ(W()->DefaultFieldB1()->Text(), chosen.string());
  EXPECT_EQ(W()->DefaultFieldB1()->HelpTag(), chosen.string());
  ASSERT_TRUE(WindowPInspector::MyFolder(*W()));
  EXPECT_EQ(WindowPInspector::MyFolder(*W())->AbsolutePath(), chosen.string());
}

TEST_F(FolderButtons, TheBackupDialogHasItsTitleAndNoPrompt) {
  W()->SetButtonD1_Action(*W()->SetButtonD1());
  ASSERT_EQ(desktop->folderRequests.size(), 1u);
  EXPECT_EQ(desktop->folderRequests[0].title, "Seleting a default backup folder...");
  EXPECT_EQ(desktop->folderRequests[0].promptText, "");
  EXPECT_EQ(desktop->folderRequests[0].actionButtonCaption, "Select");
  EXPECT_EQ(desktop->folderRequests[0].initialDirectory, backupFolder);
}

TEST_F(FolderButtons, CancelKeepsTheFieldAndEmptiesTheChosenFolder) {
  const fs::path chosen = fs::path(dataFolder.path().toStdString()) / "chosen";
  fs::create_directories(chosen);
  // Two answers in order: the first press chooses the folder, and the second press cancels.
  desktop->folderAnswers = {chosen, std::nullopt};
  W()->SetButtonD1_Action(*W()->SetButtonD1());
  ASSERT_TRUE(WindowPInspector::BackupFolder(*W()));
  W()->SetButtonD1_Action(*W()->SetButtonD1());
  EXPECT_EQ(W()->DefaultFieldD1()->Text(), chosen.string());
  EXPECT_EQ(W()->DefaultFieldD1()->HelpTag(), chosen.string());
  // A cancel empties the chosen backup folder, even though the field still shows the earlier
  // choice.
  EXPECT_FALSE(WindowPInspector::BackupFolder(*W()));
}

TEST_F(FolderButtons, AStoredFolderSinceDeletedMakesTheDialogStartOnTheDesktop) {
  // No answer is queued here, so the field must keep the stored path even though it no longer
  // exists.
  fs::remove_all(exportFolder);
  W()->SetButtonA1_Action(*W()->SetButtonA1());
  ASSERT_EQ(desktop->folderRequests.size(), 1u);
  EXPECT_EQ(desktop->folderRequests[0].initialDirectory.string(), fw::SpecialFolder::Desktop()->AbsolutePath());
  EXPECT_EQ(W()->DefaultFieldB1()->Text(), exportFolder.string());
}

TEST_F(FolderButtons, ShowOpensAnExistingFolderOnly) {
  W()->OpenButtonA1_Action(*W()->OpenButtonA1());
  EXPECT_EQ(desktop->opened, std::vector<fs::path>{exportFolder});
  fs::remove_all(backupFolder);
  // Three presses meet a deleted folder, an empty field and a path under no existing parent. None
  // of them may reach the desktop's open list, so the list still holds only the first export
  // folder.
  W()->OpenButtonD1_Action(*W()->OpenButtonD1());
  W()->DefaultFieldB1()->SetText("");
  W()->OpenButtonA1_Action(*W()->OpenButtonA1());
  W()->DefaultFieldB1()->SetText("/nonexistent/parent/gone");
  W()->OpenButtonA1_Action(*W()->OpenButtonA1());
  EXPECT_EQ(desktop->opened, std::vector<fs::path>{exportFolder});
}

// The desktop gets the path as it is; tests/e2e/show_folder.sh follows it on to the real opener.
TEST_F(FolderButtons, ShowPassesAPathWithShellCharactersAsItIs) {
  // A shell would split this name at the semicolon; the open list must hold it as one whole path.
  const fs::path odd = fs::path(dataFolder.path().toStdString()) / "a;touch x";
  fs::create_directories(odd);
  W()->DefaultFieldB1()->SetText(odd.string());
  W()->OpenButtonA1_Action(*W()->OpenButtonA1());
  EXPECT_EQ(desktop->opened, std::vector<fs::path>{odd});
}

TEST_F(FolderButtons, ShowMyFolderRevealsTheFolder) {
  // ShowMyFolder goes through the desktop's reveal list, not its open list.
  WindowPInspector::ShowMyFolder(*W(), std::make_shared<fw::FolderItem>(exportFolder));
  EXPECT_EQ(desktop->revealed, std::vector<fs::path>{exportFolder});
}

}  // namespace
