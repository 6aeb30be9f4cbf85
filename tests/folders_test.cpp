#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/appleevent.h"
#include "framework/desktop.h"
#include "framework/folderdialog.h"
#include "framework/folderitem.h"
#include "framework/qtdesktop.h"
#include "support/scripted_desktop.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

// Installs a scripted desktop for one test and puts the previous one back afterwards.
class ScriptedFolders : public testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<testsupport::ScriptedDesktop>();
    desktop = scripted.get();
    previous = fw::Desktop::Install(std::move(scripted));
  }
  void TearDown() override { fw::Desktop::Install(std::move(previous)); }

  testsupport::ScriptedDesktop* desktop = nullptr;
  std::unique_ptr<fw::Desktop> previous;
};

std::vector<std::string> Strings(const std::vector<fs::path>& paths) {
  std::vector<std::string> strings;
  for (const auto& path : paths) {
    strings.push_back(path.string());
  }
  return strings;
}

// Paths that a shell would take apart; each must reach the desktop as the one path it is.
const std::vector<std::string> kAwkwardPaths = {
    "/tmp/plain",
    "/tmp/-rf",
    "-rf",
    "/tmp/a;touch x",
    "/tmp/with space/and more",
    "/tmp/$(touch x)",
    "/tmp/`touch x`",
    "/tmp/a|touch x",
    "/tmp/a&&touch x",
    "/tmp/it's \"quoted\"",
    "/tmp/50%20off#top?x=1",
    "/tmp/Café",
    "/tmp/tab\there",
    "/tmp/line\nbreak",
    "/tmp/d\xE9ta/Latin-1",  // a name that is not UTF-8
};

// The path of a file URL as bytes: Qt's own decoding of it replaces what is not UTF-8.
std::string PathBytes(const QUrl& url) {
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

// ---- The folder dialog, through the desktop ----

TEST_F(ScriptedFolders, SelectFolderDialogHandsItsSettingsToTheDesktopAndGivesTheChosenFolder) {
  struct Case {
    std::string title, prompt, caption;
    std::optional<std::string> initial;
    std::optional<fs::path> answer;  // none: the person cancels
    std::string expectedInitial;
    std::optional<std::string> expected;  // none: Nil
  };
  const std::vector<Case> cases = {
      {"Pick a folder...", "Everything goes here", "Select", "/tmp/start", "/tmp/chosen", "/tmp/start", "/tmp/chosen"},
      {"Pick another", "", "Select", "/tmp/start/", std::nullopt, "/tmp/start", std::nullopt},
      {"", "", "", std::nullopt, "/tmp/x/../chosen/", "", "/tmp/chosen"},
      {"Root", "", "Use", "/", "/", "/", "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    desktop->folderRequests.clear();
    desktop->folderAnswers = {c.answer};
    fw::SelectFolderDialog dialog;
    dialog.SetActionButtonCaption(c.caption);
    dialog.SetTitle(c.title);
    dialog.SetPromptText(c.prompt);
    dialog.SetInitialDirectory(c.initial ? fw::GetFolderItem(*c.initial) : nullptr);

    const auto chosen = dialog.ShowModal();

    ASSERT_EQ(desktop->folderRequests.size(), 1u);
    const auto& request = desktop->folderRequests.front();
    EXPECT_EQ(request.title, c.title);
    EXPECT_EQ(request.promptText, c.prompt);
    EXPECT_EQ(request.actionButtonCaption, c.caption);
    EXPECT_EQ(request.initialDirectory.string(), c.expectedInitial);
    if (c.expected) {
      ASSERT_NE(chosen, nullptr);
      EXPECT_EQ(chosen->AbsolutePath(), *c.expected);
    } else {
      EXPECT_EQ(chosen, nullptr);
    }
  }
}

TEST_F(ScriptedFolders, EachShowModalAsksAgainAndACancelGivesNilAfterAChoice) {
  desktop->folderAnswers = {fs::path("/tmp/first")};
  fw::SelectFolderDialog dialog;
  ASSERT_NE(dialog.ShowModal(), nullptr);
  EXPECT_EQ(dialog.ShowModal(), nullptr);
  EXPECT_EQ(desktop->folderRequests.size(), 2u);
}

// ---- The Qt folder dialog, built as ChooseFolder builds it ----

// The dialog's confirming button, found by its role rather than by its text.
QAbstractButton* AcceptButton(QFileDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  if (buttons == nullptr) {
    return nullptr;
  }
  for (auto* button : buttons->buttons()) {
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
      return button;
    }
  }
  return nullptr;
}

TEST(QtFolderDialog, ShowsTitlePromptCaptionAndStartsInTheInitialFolder) {
  QTemporaryDir start;
  QTemporaryDir elsewhere;
  ASSERT_TRUE(start.isValid() && elsewhere.isValid());
  struct Case {
    std::string title, prompt, caption;
  };
  const std::vector<Case> cases = {
      {"Pick a folder...", "Everything you export will go to this folder", "Select"},
      {"Pick a backup folder...", "", "Select"},
      {"Another title", "A prompt", "Use This"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const fw::FolderDialogRequest request{c.title, c.prompt, c.caption, start.path().toStdString()};
    const auto dialog = fw::MakeFolderDialog(request);
    dialog->show();
    QApplication::processEvents();

    EXPECT_EQ(dialog->windowTitle().toStdString(), c.title);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(start.path()).canonicalPath());

    const QString caption = QString::fromStdString(c.caption);
    auto* accept = AcceptButton(*dialog);
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->text(), caption);
    EXPECT_TRUE(accept->isVisible());
    // Moving to another folder must not give the button back its stock caption.
    dialog->setDirectory(elsewhere.path());
    QApplication::processEvents();
    EXPECT_EQ(accept->text(), caption);

    std::vector<QLabel*> prompts;
    for (auto* label : dialog->findChildren<QLabel*>()) {
      if (!c.prompt.empty() && label->text().toStdString() == c.prompt) {
        prompts.push_back(label);
      }
    }
    if (c.prompt.empty()) {
      EXPECT_EQ(dialog->findChild<QLabel*>(fw::kFolderDialogPromptName), nullptr);
    } else {
      ASSERT_EQ(prompts.size(), 1u);
      QLabel* prompt = prompts.front();
      EXPECT_TRUE(prompt->isVisible());
      EXPECT_GE(dialog->layout()->indexOf(prompt), 0) << "the prompt is not laid out in the dialog";
      EXPECT_GT(prompt->width(), 0);
      EXPECT_GT(prompt->height(), 0);
      EXPECT_TRUE(dialog->rect().contains(prompt->geometry())) << "the prompt lies outside the dialog";
    }
  }
}

// Answers the next modal dialog from inside its own event loop, so ChooseFolder never waits on a person.
// A dialog that the answer did not close is cancelled soon after, so a fault fails the test instead of
// hanging it.
void AnswerNextModalDialog(std::function<void(QFileDialog&)> answer) {
  QTimer::singleShot(0, [answer = std::move(answer)]() mutable {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      answer(*dialog);
      QTimer::singleShot(2000, dialog, &QDialog::reject);
    } else {
      AnswerNextModalDialog(std::move(answer));
    }
  });
}

TEST(QtFolderDialog, ChooseFolderGivesTheAcceptedFolderAndNothingOnCancel) {
  QTemporaryDir start;
  ASSERT_TRUE(start.isValid());
  ASSERT_TRUE(QDir(start.path()).mkdir("picked"));
  const QString picked = QDir(start.path()).filePath("picked");
  fw::QtDesktop qt;
  const fw::FolderDialogRequest request{"Pick", "Prompt", "Select", start.path().toStdString()};

  AnswerNextModalDialog([&](QFileDialog& dialog) {
    dialog.setDirectory(picked);
    AcceptButton(dialog)->click();
  });
  const auto chosen = qt.ChooseFolder(request);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(QDir(QString::fromStdString(chosen->string())).canonicalPath(), QDir(picked).canonicalPath());

  AnswerNextModalDialog([&](QFileDialog& dialog) {
    dialog.setDirectory(picked);
    dialog.reject();
  });
  EXPECT_FALSE(qt.ChooseFolder(request).has_value());
}

// ---- Opening an item ----

// The real opener gets each path as one file URL: tests/e2e/show_folder.sh.
TEST_F(ScriptedFolders, LaunchHandsTheExactPathToTheDesktop) {
  for (const bool succeeds : {true, false}) {
    desktop->opened.clear();
    desktop->openSucceeds = succeeds;
    std::vector<std::string> expected;
    for (const auto& path : kAwkwardPaths) {
      if (!fs::path(path).is_absolute()) {
        continue;
      }
      const fw::FolderItem item(path);
      EXPECT_EQ(item.Launch(true), succeeds) << path;
      expected.push_back(path);
    }
    EXPECT_EQ(Strings(desktop->opened), expected);
  }
}

// Stands in for the desktop's opener: QDesktopServices hands it the URL instead of starting a program.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> urls;
 public slots:
  void Open(const QUrl& url) { urls.push_back(url); }
};

class CatchFileUrls : public testing::Test {
 protected:
  void SetUp() override { QDesktopServices::setUrlHandler("file", &catcher, "Open"); }
  void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }
  UrlCatcher catcher;
};

TEST_F(CatchFileUrls, OpenItemHandsTheDesktopAFileUrlOfExactlyThatPath) {
  fw::QtDesktop qt;
  for (const auto& path : kAwkwardPaths) {
    SCOPED_TRACE(path);
    const QUrl built = fw::LocalFileUrl(path);
    EXPECT_TRUE(built.isLocalFile());
    EXPECT_EQ(PathBytes(built), path);
    const QByteArray encoded = built.toEncoded();
    EXPECT_TRUE(encoded.startsWith("file:")) << encoded.constData();
    // Qt splits the opener's command line at blanks and double quotes; the encoded URL holds neither.
    for (const char splitter : {' ', '\t', '\n', '"'}) {
      EXPECT_EQ(encoded.indexOf(splitter), -1) << "raw splitter in " << encoded.constData();
    }

    catcher.urls.clear();
    EXPECT_TRUE(qt.OpenItem(path));
    ASSERT_EQ(catcher.urls.size(), 1u);
    EXPECT_EQ(catcher.urls.front(), built);
    EXPECT_EQ(PathBytes(catcher.urls.front()), path);
  }
}

// Qt makes the session bus once a process, from the address in the environment at its first use,
// and keeps it to the end. A test that needs a bus of its own, or none, so runs alone in a fresh
// process of the test program: what ran before it in this process cannot decide which bus it gets,
// and the address it sets goes with that process.
class OwnSessionBus : public CatchFileUrls {
 protected:
  void SetUp() override {
    CatchFileUrls::SetUp();
    if (!InOwnProcess()) {
      RunAlone();
    }
  }

  // In the process that ran the test alone, whose result it has taken: the body has nothing to do.
  static bool RanAlone() { return !InOwnProcess(); }

 private:
  static constexpr const char* kOwnProcess = "QUILLORA_TEST_OWN_PROCESS";

  static bool InOwnProcess() { return qEnvironmentVariableIsSet(kOwnProcess); }

  static void RunAlone() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kOwnProcess, "1");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    ASSERT_TRUE(child.waitForFinished(60000)) << "the test did not end alone";
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    // It ran exactly this test, and passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.constData();
  }
};

TEST_F(OwnSessionBus, RevealFolderWithoutASessionBusOpensTheFolder) {
  if (RanAlone()) return;
  // A bus address that leads nowhere: the file manager cannot be asked, so nothing waits for it.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quiet-bus");
  ASSERT_FALSE(QDBusConnection::sessionBus().isConnected());
  fw::QtDesktop qt;
  EXPECT_TRUE(qt.RevealFolder("/tmp/shown folder"));
  ASSERT_EQ(catcher.urls.size(), 1u);
  EXPECT_EQ(catcher.urls.front().toLocalFile().toStdString(), "/tmp/shown folder");
}

// A file manager on a private session bus of this test's own, answering the freedesktop interface.
class FakeFileManager : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
 public:
  std::vector<QStringList> shownItems;
 public slots:
  void ShowItems(const QStringList& uris, const QString& /*startupId*/) { shownItems.push_back(uris); }
};

class PrivateSessionBus : public OwnSessionBus {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) {
      GTEST_SKIP() << "dbus-daemon is not installed";
    }
    OwnSessionBus::SetUp();
    if (RanAlone() || HasFailure()) {
      return;
    }
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    ASSERT_TRUE(daemon.waitForStarted(5000));
    while (!daemon.canReadLine() && daemon.waitForReadyRead(5000)) {
    }
    const QByteArray address = daemon.readLine().trimmed();
    ASSERT_FALSE(address.isEmpty());
    // Set before the first use of the session bus in this process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
  }
  void TearDown() override {
    if (daemon.state() != QProcess::NotRunning) {
      QDBusConnection::sessionBus().unregisterService("org.freedesktop.FileManager1");
      QDBusConnection::sessionBus().unregisterObject("/org/freedesktop/FileManager1");
      daemon.kill();
      daemon.waitForFinished(5000);
    }
    OwnSessionBus::TearDown();
  }
  QProcess daemon;
};

TEST_F(PrivateSessionBus, RevealFolderAsksTheFileManagerToSelectTheFolder) {
  if (RanAlone()) return;
  FakeFileManager fileManager;
  auto bus = QDBusConnection::sessionBus();
  ASSERT_TRUE(bus.registerObject("/org/freedesktop/FileManager1", &fileManager, QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(bus.registerService("org.freedesktop.FileManager1"));

  EXPECT_TRUE(fw::QtDesktop().RevealFolder("/tmp/shown folder;x"));
  ASSERT_EQ(fileManager.shownItems.size(), 1u);
  EXPECT_EQ(fileManager.shownItems.front(), QStringList{fw::LocalFileUrl("/tmp/shown folder;x").toString()});
  EXPECT_TRUE(catcher.urls.empty()) << "the folder was opened as well";
}

TEST_F(PrivateSessionBus, RevealFolderOpensTheFolderWhenNoFileManagerAnswers) {
  if (RanAlone()) return;
  EXPECT_TRUE(fw::QtDesktop().RevealFolder("/tmp/shown folder"));
  ASSERT_EQ(catcher.urls.size(), 1u);
  EXPECT_EQ(catcher.urls.front().toLocalFile().toStdString(), "/tmp/shown folder");
}

// ---- Events for the file manager ----

TEST_F(ScriptedFolders, FileManagerEventsRevealTheFolderOrAreNotDelivered) {
  struct Case {
    std::string eventClass, eventID, target;
    std::string key;  // empty: no folder parameter
    bool revealSucceeds;
    bool delivered;
    std::vector<std::string> revealed;
  };
  const std::string folder = "/tmp/to be shown";
  const std::vector<Case> cases = {
      {"misc", "slct", "MACS", "----", true, true, {folder}},
      {"misc", "slct", "MACS", "----", false, false, {folder}},
      {"misc", "slct", "MACS", "", true, false, {}},
      {"misc", "slct", "MACS", "fold", true, false, {}},
      {"misc", "actv", "MACS", "", true, true, {}},
      {"misc", "actv", "MACS", "----", true, true, {}},
      {"misc", "actv", "MACS", "", false, true, {}},
      {"misc", "mvis", "MACS", "----", true, false, {}},
      {"core", "slct", "MACS", "----", true, false, {}},
      {"MISC", "slct", "MACS", "----", true, false, {}},
      {"misc", "SLCT", "MACS", "----", true, false, {}},
      {"misc", "slct", "macs", "----", true, false, {}},
      {"misc", "slct", "ttxt", "----", true, false, {}},
      {"misc", "actv", "", "", true, false, {}},
      {"", "", "", "", true, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eventClass + "/" + c.eventID + " to " + c.target + " with [" + c.key + "]");
    desktop->revealed.clear();
    desktop->openSucceeds = c.revealSucceeds;
    const auto event = fw::NewAppleEvent(c.eventClass, c.eventID, c.target);
    ASSERT_NE(event, nullptr);
    if (!c.key.empty()) {
      event->FolderItemParam(c.key, fw::GetFolderItem(folder + "/"));
    }
    bool delivered = !c.delivered;
    EXPECT_NO_THROW(delivered = event->Send());
    EXPECT_EQ(delivered, c.delivered);
    EXPECT_EQ(Strings(desktop->revealed), c.revealed);
    EXPECT_TRUE(desktop->opened.empty());
  }
}

TEST(AppleEvent, FolderItemParamReadsBackWhatWasPutUnderItsKey) {
  const auto event = fw::NewAppleEvent("misc", "slct", "MACS");
  EXPECT_EQ(event->EventClass(), "misc");
  EXPECT_EQ(event->EventID(), "slct");
  EXPECT_EQ(event->TargetSignature(), "MACS");
  const auto first = fw::GetFolderItem("/tmp/first");
  const auto second = fw::GetFolderItem("/tmp/second");
  EXPECT_EQ(event->FolderItemParam("----"), nullptr);
  event->FolderItemParam("----", first);
  event->FolderItemParam("fold", second);
  EXPECT_EQ(event->FolderItemParam("----"), first);
  EXPECT_EQ(event->FolderItemParam("fold"), second);
  event->FolderItemParam("----", second);
  EXPECT_EQ(event->FolderItemParam("----"), second);
  event->FolderItemParam("----", nullptr);
  EXPECT_EQ(event->FolderItemParam("----"), nullptr);
  EXPECT_EQ(event->FolderItemParam("fold"), second);
}

// ---- Folder items from paths ----

TEST(FolderItemPaths, GetFolderItemTakesAbsolutePathsInOneSpelling) {
  struct Case {
    std::string text;
    std::optional<std::string> absolutePath;  // none: Nil
  };
  const std::vector<Case> cases = {
      {"/tmp/a", "/tmp/a"},
      {"/tmp/a/", "/tmp/a"},
      {"/tmp/a///", "/tmp/a"},
      {"/tmp//a/./b/../c", "/tmp/a/c"},
      {"/tmp/a/..", "/tmp"},
      {"/", "/"},
      {"//", "/"},
      {"/..", "/"},
      {"/tmp/with space/", "/tmp/with space"},
      {"/tmp/Café", "/tmp/Café"},
      {"", std::nullopt},
      {"tmp/a", std::nullopt},
      {"./a", std::nullopt},
      {"~/a", std::nullopt},
      {std::string("/tmp/a\0b", 8), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto item = fw::GetFolderItem(c.text);
    if (!c.absolutePath) {
      EXPECT_EQ(item, nullptr);
      continue;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->AbsolutePath(), *c.absolutePath);
    // What AbsolutePath gives, GetFolderItem takes back unchanged.
    const auto again = fw::GetFolderItem(item->AbsolutePath());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->AbsolutePath(), *c.absolutePath);
  }
}

TEST(FolderItemPaths, AFolderFoundThroughItsPathExistsAndNamesItself) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const auto folder = fw::GetFolderItem(temp.path().toStdString() + "/");
  ASSERT_NE(folder, nullptr);
  EXPECT_TRUE(folder->Exists());
  EXPECT_TRUE(folder->Directory());
  EXPECT_EQ(folder->Name(), QDir(temp.path()).dirName().toStdString());
  EXPECT_FALSE(folder->Child("gone")->Exists());
  ASSERT_TRUE(temp.remove());
  EXPECT_FALSE(folder->Exists());
}

TEST(FolderItemPaths, MissingOnlyWhenTheItemIsNotThere) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const std::filesystem::path root(temp.path().toStdString());
  std::filesystem::permissions(root, std::filesystem::perms::all);  // only the closed folder stops
  std::filesystem::create_directory(root / "folder");
  std::ofstream(root / "file") << "x";
  std::filesystem::create_symlink(root / "gone", root / "dangling");
  std::filesystem::create_symlink(root / "loop2", root / "loop1");
  std::filesystem::create_symlink(root / "loop1", root / "loop2");
  std::filesystem::create_directory(root / "closed");
  std::ofstream(root / "closed" / "inside") << "x";
  std::filesystem::permissions(root / "closed", std::filesystem::perms::none);
  const struct {
    std::filesystem::path path;
    bool missing;
  } cases[] = {
      {root / "file", false},
      {root / "folder", false},
      {root / "gone", true},
      {root / "gone" / "deeper", true},
      {root / "file" / "inside", true},  // a part of the path that is no folder
      {root / "dangling", true},
      {root / "loop1", false},
      {root / "closed" / "inside", false},  // cannot be looked at: not known to be missing
  };
  Unprivileged unprivileged;
  ASSERT_TRUE(Unprivileged::ModesApply());
  for (const auto& c : cases) {
    EXPECT_EQ(fw::FolderItem(c.path).Missing(), c.missing) << c.path;
  }
}

TEST(FolderItemPaths, ChildTakesOnlyANameWithinTheFolder) {
  struct Case {
    std::string parent, name;
    std::optional<std::string> absolutePath;  // none: Nil
  };
  const std::vector<Case> cases = {
      {"/tmp/a", "b", "/tmp/a/b"},
      {"/tmp/a/", "b", "/tmp/a/b"},
      {"/", "etc", "/etc"},
      {"/tmp/a", "with space", "/tmp/a/with space"},
      {"/tmp/a", ".hidden", "/tmp/a/.hidden"},
      {"/tmp/a", "...", "/tmp/a/..."},
      {"/tmp/a", "-rf", "/tmp/a/-rf"},
      {"/tmp/a", "", std::nullopt},
      {"/tmp/a", ".", std::nullopt},
      {"/tmp/a", "..", std::nullopt},
      {"/tmp/a", "a/b", std::nullopt},
      {"/tmp/a", "/etc", std::nullopt},
      {"/tmp/a", "b/", std::nullopt},
      {"/tmp/a", std::string("a\0b", 3), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parent + " + " + c.name);
    const auto child = fw::GetFolderItem(c.parent)->Child(c.name);
    if (!c.absolutePath) {
      EXPECT_EQ(child, nullptr);
      continue;
    }
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->AbsolutePath(), *c.absolutePath);
    EXPECT_EQ(child->Name(), c.name);
  }
}

TEST(SpecialFolders, ApplicationDataFollowsXdgDataHomeAndDesktopFollowsHome) {
  QStandardPaths::setTestModeEnabled(false);
  QTemporaryDir config;  // the user's folder settings, when a case has them
  ASSERT_TRUE(config.isValid());
  struct Case {
    std::optional<std::string> xdgDataHome;  // none: unset
    std::string home;
    std::string applicationData;
    std::string desktop;
    std::string userDirs = "";  // the user-dirs.dirs file; empty: none
  };
  const std::vector<Case> cases = {
      {"/tmp/folders-test-data", "/tmp/folders-test-home", "/tmp/folders-test-data", "/tmp/folders-test-home/Desktop"},
      {"/tmp/folders-test-data/", "/tmp/folders-test-home", "/tmp/folders-test-data", "/tmp/folders-test-home/Desktop"},
      {std::nullopt, "/tmp/folders-test-home", "/tmp/folders-test-home/.local/share", "/tmp/folders-test-home/Desktop"},
      {"", "/tmp/other-home", "/tmp/other-home/.local/share", "/tmp/other-home/Desktop"},
      {"/tmp//folders-test-data/../data", "/tmp/other-home", "/tmp/data", "/tmp/other-home/Desktop"},
      // A relative setting is invalid and ignored: the data must not follow the working folder.
      {"relative/data", "/tmp/other-home", "/tmp/other-home/.local/share", "/tmp/other-home/Desktop"},
      // Names that are not UTF-8 (Latin-1 "é") are kept byte for byte.
      {"/tmp/d\xE9ta", "/tmp/h\xE9me", "/tmp/d\xE9ta", "/tmp/h\xE9me/Desktop"},
      {std::nullopt, "/tmp/h\xE9me", "/tmp/h\xE9me/.local/share", "/tmp/h\xE9me/Desktop"},
      // The Desktop named in the user's folder settings, below the home folder or anywhere.
      {std::nullopt, "/tmp/h\xE9me", "/tmp/h\xE9me/.local/share", "/tmp/h\xE9me/Bureau \xE9t\xE9",
       "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/T\xE9l\xE9" "chargements\"\n"
       "XDG_DESKTOP_DIR=\"$HOME/Bureau \xE9t\xE9/\"\n"},
      {std::nullopt, "/tmp/other-home", "/tmp/other-home/.local/share", "/srv/d\xE9sk", "XDG_DESKTOP_DIR=\"/srv/d\xE9sk\"\n"},
      {std::nullopt, "/tmp/other-home", "/tmp/other-home/.local/share", "/tmp/other-home/Desktop",
       "XDG_DESKTOP_DIR=\"relative\"\n"},
  };
  const std::filesystem::path userDirs = std::filesystem::path(config.path().toStdString()) / "user-dirs.dirs";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdgDataHome.value_or("(unset)") + " home " + c.home + " user dirs " + c.userDirs);
    if (c.xdgDataHome) {
      qputenv("XDG_DATA_HOME", QByteArray::fromStdString(*c.xdgDataHome));
    } else {
      qunsetenv("XDG_DATA_HOME");
    }
    qputenv("HOME", QByteArray::fromStdString(c.home));
    std::filesystem::remove(userDirs);
    if (c.userDirs.empty()) {
      qunsetenv("XDG_CONFIG_HOME");  // the Desktop folder's name may come from the user's own config
    } else {
      std::ofstream(userDirs, std::ios::binary) << c.userDirs;
      qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
    const auto data = fw::SpecialFolder::ApplicationData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->AbsolutePath(), c.applicationData);
    const auto desktopFolder = fw::SpecialFolder::Desktop();
    ASSERT_NE(desktopFolder, nullptr);
    EXPECT_EQ(desktopFolder->AbsolutePath(), c.desktop);
  }
}

}  // namespace

#include "folders_test.moc"
