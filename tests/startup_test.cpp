#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include "framework/desktop.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>

#include "app/app.h"
#include "prefs_window/legacy_lines.h"
#include "prefs_window/windowp.h"
#include "support/startup_fixture.h"
#include "support/unprivileged.h"

namespace {

constexpr const char* kMissingMessage = "An old Preferences file cannot be found";

class StartupRoad : public StartupFixture {};

TEST_F(StartupRoad, WithoutProductFolderTheMessageIsShownAndTheProgramEndsWithZero) {
  EXPECT_EQ(RunEventLoop(), 0);
  EXPECT_EQ(desktop->messages, std::vector<std::string>{kMissingMessage});
  EXPECT_FALSE(WindowP::Instance()->Widget()->isVisible());
  EXPECT_FALSE(std::filesystem::exists(ProductFolder()));
}

TEST_F(StartupRoad, AMessageBoxCarriesTheApplicationsTitle) {
  fw::QtDesktop qtDesktop;
  QString title;
  QObject thisTest;
  QTimer::singleShot(0, &thisTest, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      title = box->windowTitle();
      box->accept();
    }
  });
  qtDesktop.ShowMessage(kMissingMessage);
  EXPECT_EQ(title, "Quillora");
}

TEST_F(StartupRoad, AProductFolderWithoutTheFileEndsTheSameWay) {
  std::filesystem::create_directories(ProductFolder());
  EXPECT_EQ(RunEventLoop(), 0);
  EXPECT_EQ(desktop->messages, std::vector<std::string>{kMissingMessage});
  EXPECT_FALSE(WindowP::Instance()->Widget()->isVisible());
}

TEST_F(StartupRoad, WithTheFileTheWindowAppearsOnlyAtTheEndOfOpen) {
  WriteLegacyFile("100\n200\n");
  EXPECT_FALSE(WindowP::Instance()->Visible());
  EXPECT_FALSE(WindowP::Instance()->Widget()->isVisible());
  App::Instance()->Event_Open();
  EXPECT_TRUE(desktop->messages.empty());
  EXPECT_FALSE(fw::QuitRequested());
  EXPECT_TRUE(WindowP::Instance()->Widget()->isVisible());
  EXPECT_EQ(App::Instance()->AppTitle, "Quillora");
  EXPECT_EQ(App::Instance()->MyText01, "100");
  EXPECT_EQ(App::Instance()->MyText02, "200");
  EXPECT_TRUE(App::Instance()->AutoQuit());
  EXPECT_EQ(App::Instance()->dFdr2->AbsolutePath(), LegacyFile().string());
}

TEST_F(StartupRoad, TheCloseEventEndsTheProgramWithZero) {
  App::Instance()->Event_Close();
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_EQ(fw::ExitStatus(), 0);
}

TEST_F(StartupRoad, FileNewReturnsFalseAndChangesNothing) {
  const size_t windows = fw::WindowList().size();
  EXPECT_TRUE(App::Instance()->HasMenuHandler("FileNew"));
  EXPECT_FALSE(App::Instance()->HandleMenuCommand("FileNew"));
  EXPECT_EQ(fw::WindowList().size(), windows);
  EXPECT_FALSE(fw::QuitRequested());
  EXPECT_TRUE(desktop->messages.empty());
}

TEST_F(StartupRoad, AnUnreadableFileEndsInTheUnhandledErrorWithExitCodeOne) {
  // A folder where the file should be cannot be read as text.
  std::filesystem::create_directories(LegacyFile());
  EXPECT_EQ(RunEventLoop(), 1);
  ASSERT_EQ(desktop->messages.size(), 1u);
  EXPECT_NE(desktop->messages[0].find("IOException"), std::string::npos) << desktop->messages[0];
  EXPECT_FALSE(WindowP::Instance()->Widget()->isVisible());
}

// What the product folder and "Preferences.txt" are on disk against how the start-up ends: only an
// item that is not there is "cannot be found" (exit code 0); anything else that cannot be read ends
// in the unhandled-error message naming the reason (exit code 1), at once and without the window.
struct OnDisk {
  const char* name;
  std::function<void(const std::filesystem::path& product)> make;
  int exitCode;
  const char* reason;  // in the message; empty for the "cannot be found" message
  bool unprivileged = false;
};

void PrintTo(const OnDisk& c, std::ostream* out) { *out << c.name; }

class StartupOnDisk : public StartupFixture, public ::testing::WithParamInterface<OnDisk> {};

TEST_P(StartupOnDisk, EndsAsTheItemDeserves) {
  std::filesystem::permissions(dataFolder.path().toStdString(), std::filesystem::perms::all);
  GetParam().make(ProductFolder());
  std::optional<Unprivileged> unprivileged;
  if (GetParam().unprivileged) {
    unprivileged.emplace();
    ASSERT_TRUE(Unprivileged::ModesApply());
  }
  // A blocked open or an endless read would never end: the alarm ends the test process instead of
  // hanging the run, far above the time the start-up takes on a loaded machine.
  alarm(60);
  EXPECT_EQ(RunEventLoop(), GetParam().exitCode);
  alarm(0);
  ASSERT_EQ(desktop->messages.size(), 1u);
  if (GetParam().exitCode == 0) {
    EXPECT_EQ(desktop->messages[0], kMissingMessage);
  } else {
    EXPECT_EQ(desktop->messages[0].rfind("An exception of class IOException was not handled.", 0), 0u)
        << desktop->messages[0];
    EXPECT_NE(desktop->messages[0].find(GetParam().reason), std::string::npos) << desktop->messages[0];
  }
  EXPECT_FALSE(WindowP::Instance()->Widget()->isVisible());
}

void MakeFolderWith(const std::filesystem::path& product, const std::function<void(const std::filesystem::path&)>& make) {
  std::filesystem::create_directories(product);
  make(product / "Preferences.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Items, StartupOnDisk,
    ::testing::Values(
        OnDisk{"named_pipe",
               [](const auto& product) {
                 MakeFolderWith(product, [](const auto& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); });
               },
               1, "it is a named pipe, not a regular file"},
        OnDisk{"link_to_dev_zero",
               [](const auto& product) {
                 MakeFolderWith(product, [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); });
               },
               1, "it is a device, not a regular file"},
        OnDisk{"link_to_dev_urandom",
               [](const auto& product) {
                 MakeFolderWith(product,
                                [](const auto& file) { std::filesystem::create_symlink("/dev/urandom", file); });
               },
               1, "it is a device, not a regular file"},
        OnDisk{"link_loop",
               [](const auto& product) {
                 MakeFolderWith(product, [&](const auto& file) {
                   std::filesystem::create_symlink(product / "other", file);
                   std::filesystem::create_symlink(file, product / "other");
                 });
               },
               1, "Too many levels of symbolic links"},
        OnDisk{"product_folder_mode_000",
               [](const auto& product) {
                 MakeFolderWith(product, [](const auto& file) { std::ofstream(file) << "100\n200\n"; });
                 std::filesystem::permissions(product, std::filesystem::perms::none);
               },
               1, "Permission denied", true},
        OnDisk{"product_folder_is_a_file",
               [](const auto& product) { std::ofstream(product) << "not a folder"; }, 0, ""},
        OnDisk{"dangling_link",
               [](const auto& product) {
                 MakeFolderWith(product, [](const auto& file) { std::filesystem::create_symlink("gone.txt", file); });
               },
               0, ""}),
    [](const ::testing::TestParamInfo<OnDisk>& param) { return std::string(param.param.name); });

// A folder name that is not UTF-8 (Latin-1 "é") in the data folder's path, from either setting:
// the file there is found and read, and its path keeps the byte.
TEST_F(StartupRoad, FindsTheFileBelowAFolderWhoseNameIsNotUtf8) {
  struct Case {
    const char* variable;       // the setting that names the folder; the other one is unset
    std::string dataBelowIt;    // where the data folder lies below the folder it names
  };
  const std::vector<Case> cases = {{"XDG_DATA_HOME", ""}, {"HOME", "/.local/share"}};
  const QByteArray home = qgetenv("HOME");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable);
    const std::string named = dataFolder.path().toStdString() + "/" + c.variable + "-d\xE9";
    const std::filesystem::path legacy = named + c.dataBelowIt + "/Quillora/Preferences.txt";
    std::filesystem::create_directories(legacy.parent_path());
    std::ofstream(legacy, std::ios::binary) << "100\n200\n";
    qunsetenv("XDG_DATA_HOME");
    qputenv(c.variable, QByteArray::fromStdString(named));
    App::Instance()->Event_Open();
    qputenv("HOME", home);
    EXPECT_TRUE(desktop->messages.empty()) << desktop->messages.front();
    EXPECT_FALSE(fw::QuitRequested());
    EXPECT_EQ(App::Instance()->dFdr2->Path(), legacy);
    EXPECT_EQ(App::Instance()->MyText01, "100");
    EXPECT_EQ(App::Instance()->MyText02, "200");
    if (std::string(c.variable) == "HOME") {
      // No export folder stored: the field names the Desktop in that home, byte for byte.
      EXPECT_EQ(WindowP::Instance()->DefaultFieldB1()->Text(), named + "/Desktop");
    }
    App::Instance()->MyText01.clear();
    std::filesystem::remove_all(named);  // QTemporaryDir cannot remove a name that is not UTF-8
  }
}

TEST_F(StartupRoad, TheDefaultWindowIsBuiltOnceAndInvisible) {
  auto first = WindowP::Instance();
  EXPECT_EQ(first.get(), WindowP::Instance().get());
  EXPECT_EQ(first->Title(), "Preferences");
  EXPECT_EQ(first->Width(), 680);
  EXPECT_EQ(first->Height(), 560);
  EXPECT_FALSE(first->Visible());
}

// ---- Reading the legacy file ----

// The lines of a whole legacy file, as its table gives them.
constexpr int kLines = static_cast<int>(legacy::kLines);

struct LegacyCase {
  const char* name;
  std::string bytes;
  std::vector<std::pair<int, std::string>> expected;  // line number, value; every other line empty
};

std::string Lines(int count, const std::string& ending, bool finalEnding = true) {
  std::string text;
  for (int line = 1; line <= count; ++line) {
    // Appended in two steps: GCC 12 at -O3 takes "v" + std::to_string(...) for a copy of more than
    // any object's size (a false -Wstringop-overflow).
    text += 'v';
    text += std::to_string(line);
    if (line < count || finalEnding) {
      text += ending;
    }
  }
  return text;
}

std::vector<std::pair<int, std::string>> Numbered(int from, int to, int offset = 0) {
  std::vector<std::pair<int, std::string>> values;
  for (int line = from; line <= to; ++line) {
    values.emplace_back(line, 'v' + std::to_string(line + offset));  // as in Lines()
  }
  return values;
}

void PrintTo(const LegacyCase& c, std::ostream* out) { *out << c.name; }

class LegacyFileRead : public StartupFixture, public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(LegacyFileRead, FillsEveryValue) {
  WriteLegacyFile(GetParam().bytes);
  fw::Ref<App> app = App::Instance();
  app->dFdr2 = std::make_shared<fw::FolderItem>(LegacyFile());
  app->ReadSettings();
  std::vector<std::string> expected(kLines);
  for (const auto& [line, value] : GetParam().expected) {
    expected[line - 1] = value;
  }
  for (int line = 1; line <= kLines; ++line) {
    EXPECT_EQ(app.get()->*App::LegacyPositions()[line - 1], expected[line - 1]) << "line " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LegacyFileRead,
    ::testing::Values(
        LegacyCase{"whole_final_ending", Lines(kLines, "\n"), Numbered(1, kLines)},
        LegacyCase{"whole_no_final_ending", Lines(kLines, "\n", false), Numbered(1, kLines)},
        LegacyCase{"lines12", Lines(12, "\n"), Numbered(1, 12)},
        // The line after a whole file starts a second pass: position 1 takes it, every other position
        // is empty.
        LegacyCase{"one_line_more", Lines(kLines + 1, "\n"), {{1, "v" + std::to_string(kLines + 1)}}},
        LegacyCase{"one_empty_line_more", Lines(kLines, "\n") + "\n", {}},
        LegacyCase{"two_wholes_and_one_line", Lines(2 * kLines + 1, "\n"),
                   {{1, "v" + std::to_string(2 * kLines + 1)}}},
        LegacyCase{"two_wholes", Lines(2 * kLines, "\n"), Numbered(1, kLines, kLines)},
        LegacyCase{"carriage_returns", Lines(kLines, "\r"), Numbered(1, kLines)},
        LegacyCase{"crlf", Lines(kLines, "\r\n"), Numbered(1, kLines)},
        LegacyCase{"mixed_endings", "a\rb\r\nc\nd", {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}}},
        LegacyCase{"byte_order_mark", "\xEF\xBB\xBF" "1\n2\n", {{1, "1"}, {2, "2"}}},
        LegacyCase{"blanks_around", "  1  \n\t0\t\n", {{1, "1"}, {2, "0"}}},
        LegacyCase{"empty_file", "", {}},
        // Each line is UTF-8 when it is valid UTF-8, else Mac OS Roman as a whole, as older Macs wrote.
        LegacyCase{"encodings_per_line",
                   "Plain ASCII 42\r"
                   "Caf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC\r"  // UTF-8 accents and the euro sign
                   "Caf\x8E\r"                              // Mac OS Roman e-acute
                   "\xA5 item \xD2quoted\xD3\r"              // bullet and curly quotes
                   "\xDB 5 \xF0\r"                          // euro sign and the Apple logo
                   "Caf\xC3\xA9 \x8E\r"                      // valid UTF-8 with a stray high byte
                   "\xFF\xFEx\r",
                   {{1, "Plain ASCII 42"},
                    {2, "Café naïve €"},
                    {3, "Café"},
                    {4, "• item “quoted”"},
                    {5, "€ 5 \uF8FF"},
                    {6, "Caf√© é"},
                    {7, "ˇ˛x"}}}),
    [](const ::testing::TestParamInfo<LegacyCase>& param) { return std::string(param.param.name); });

}  // namespace
