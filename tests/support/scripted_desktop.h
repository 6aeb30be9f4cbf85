#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QThread>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/desktop.h"
#include "framework/menu.h"
#include "framework/runtime.h"

namespace testsupport {

// A desktop for tests: records what was asked and answers as the test says. Never blocks.
class ScriptedDesktop : public fw::Desktop {
 public:
  std::vector<std::string> messages;
  std::vector<fw::FolderDialogRequest> folderRequests;
  std::vector<std::optional<std::filesystem::path>> folderAnswers;  // taken front first; none left: cancel
  fw::ScreenArea screen{0, 0, 1280, 800};
  std::vector<std::filesystem::path> opened;
  std::vector<std::filesystem::path> revealed;
  std::vector<std::string> popUps;                 // the titles of the menus popped up
  std::shared_ptr<fw::MenuItem> popUpChoice;        // chosen by its text; none: the menu is closed
  bool openSucceeds = true;

  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::optional<std::filesystem::path> ChooseFolder(const fw::FolderDialogRequest& request) override {
    folderRequests.push_back(request);
    if (folderAnswers.empty()) {
      return std::nullopt;
    }
    auto answer = folderAnswers.front();
    folderAnswers.erase(folderAnswers.begin());
    return answer;
  }
  fw::ScreenArea MainScreenAvailableArea() override { return screen; }
  bool OpenItem(const std::filesystem::path& item) override {
    opened.push_back(item);
    return openSucceeds;
  }
  bool RevealFolder(const std::filesystem::path& folder) override {
    revealed.push_back(folder);
    return openSucceeds;
  }
  const QAction* PopUpMenu(QMenu& menu) override {
    popUps.push_back(menu.title().toStdString());
    return popUpChoice ? Find(menu, QString::fromStdString(popUpChoice->Text())) : nullptr;
  }

 private:
  static const QAction* Find(const QMenu& menu, const QString& text) {
    for (const QAction* action : menu.actions()) {
      if (action->menu<QMenu*>() != nullptr) {
        if (const QAction* below = Find(*action->menu<QMenu*>(), text)) {
          return below;
        }
      } else if (action->text() == text) {
        return action;
      }
    }
    return nullptr;
  }
};

// Forgets a quit request and the application object, so that each test starts clean.
inline void ResetRuntime() {
  fw::RuntimeShutdown();
  // Qt keeps a quit asked outside its loop and ends the next loop at once, even a pop-up menu's or
  // a dialog's; running the loop once clears it.
  if (QCoreApplication::instance() != nullptr && QThread::currentThread()->loopLevel() == 0) {
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  }
}

}  // namespace testsupport
