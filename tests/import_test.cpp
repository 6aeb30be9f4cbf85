/*
 * Tests how the legacy preferences file is imported into the Preferences window (WindowP). Each
 * case writes a file whose chosen lines are set through LegacyText, lets App's Event_Open import
 * it, then reads the window's controls and the text fields that store their values. One test
 * checks that an empty file gives every default. A parameterised table covers one or two lines at
 * a time, including words, leading zeros and out-of-range numbers. The Flag lines come from
 * testsupport::kLegacyRows, so adding a Flag row to that table extends the checks without changing
 * these tests.
 */
#include <map>

#include "app/app.h"
#include "framework/folderitem.h"
#include "prefs_window/legacy_lines.h"
#include "prefs_window/windowp.h"
#include "support/legacy_rows.h"
#include "support/startup_fixture.h"

namespace {

// A legacy file with the given lines set and every other line empty.
std::string LegacyText(const std::map<int, std::string>& lines) {
  // rbegin of a std::map is its highest line number, so one comparison covers every key.
  // ADD_FAILURE lets the case go on running.
  if (!lines.empty() && lines.rbegin()->first > static_cast<int>(legacy::kLines)) {
    ADD_FAILURE() << "the case sets line " << lines.rbegin()->first << ", but legacy_lines.def has "
                  << legacy::kLines << " lines: give that line its row";
  }
  std::string text;
  for (int line = 1; line <= static_cast<int>(legacy::kLines); ++line) {
    auto found = lines.find(line);
    text += (found == lines.end() ? std::string() : found->second) + "\r";
  }
  return text;
}

// Every Flag line of legacy_lines.def holding `value`.
std::map<int, std::string> EveryFlagLine(const std::string& value) {
  // Only rows marked flag get the value. Every other line stays out of the map and so is empty in
  // LegacyText.
  std::map<int, std::string> lines;
  for (const testsupport::LegacyRow& row : testsupport::kLegacyRows) {
    if (row.flag) {
      lines[row.line] = value;
    }
  }
  return lines;
}

// Each Flag line's check box, and the companion that stores it, as the table names them.
void ExpectEveryFlag(WindowP& w, bool on) {
  // Counting the Flag rows catches a table without any, where the loop would check nothing and
  // still pass.
  int flags = 0;
  for (const testsupport::LegacyRow& row : testsupport::kLegacyRows) {
    if (row.flag) {
      ++flags;
      // ControlByName returns a general control. Cast throws IllegalCastException when the named
      // control is not a CheckBox, so a wrong name in the table fails the test.
      EXPECT_EQ(fw::Cast<fw::CheckBox>(w.ControlByName(row.control))->Value(), on)
          << row.control << ", line " << row.line;
      EXPECT_EQ(fw::Cast<fw::TextField>(w.ControlByName(row.field))->Text(), on ? "1" : "0")
          << row.field << ", line " << row.line;
    }
  }
  EXPECT_GT(flags, 0) << "legacy_lines.def has no Flag line: nothing was checked";
}

class Import : public StartupFixture {
 protected:
  // Each call replaces the whole file before Event_Open reads it.
  void ImportLines(const std::map<int, std::string>& lines) {
    WriteLegacyFile(LegacyText(lines));
    App::Instance()->Event_Open();
  }
  static fw::Ref<WindowP> W() { return WindowP::Instance(); }
  // Both folder fields fall back to this path when the file names no folder, or a folder that does
  // not exist (see deleted_folder).
  static std::string DesktopPath() { return fw::SpecialFolder::Desktop()->AbsolutePath(); }
};

TEST_F(Import, AnEmptyFileGivesEveryDefault) {
  ImportLines({});
  auto w = W();
  ExpectEveryFlag(*w, false);
  EXPECT_TRUE(w->CheckBoxA6()->Value());
  EXPECT_EQ(w->EditFieldA6()->Text(), "1");
  EXPECT_TRUE(w->RadioButtonA1(0)->Value());
  EXPECT_FALSE(w->RadioButtonA1(1)->Value());
  EXPECT_EQ(w->EditFieldA8a()->Text(), "0");
  EXPECT_EQ(w->PopupMenuA7()->ListIndex(), 0);
  EXPECT_EQ(w->EditFieldA7b()->Text(), "0");
  EXPECT_FALSE(w->PopupMenuA7()->Enabled());
  EXPECT_EQ(w->TransFieldA1()->Text(), "100");
  EXPECT_EQ(w->PopupMenuA1()->ListIndex(), 11);
  EXPECT_FALSE(w->PopupMenuA1()->Enabled());
  EXPECT_EQ(w->MaxFieldA1()->Text(), "10");
  EXPECT_EQ(w->DefaultFieldB1()->Text(), DesktopPath());
  EXPECT_EQ(w->DefaultFieldB1()->HelpTag(), DesktopPath());
  EXPECT_EQ(w->DefaultFieldD1()->Text(), DesktopPath());
  EXPECT_EQ(w->DefaultFieldD1()->HelpTag(), DesktopPath());
  EXPECT_EQ(w->DefaultFieldB2()->Text(), "My image");
  EXPECT_EQ(w->PopupMenuB1()->ListIndex(), 6);
  EXPECT_EQ(w->FormatFieldB1()->Text(), "6");
  for (auto field : {w->MailFieldC1(), w->MailFieldC2(), w->MailFieldC3(), w->MailFieldC4()}) {
    EXPECT_EQ(field->Text(), "") << field->Name();
  }
  EXPECT_EQ(w->NameFieldA1()->Text(), "My text copy");
  EXPECT_EQ(w->NameFieldA2()->Text(), "My image copy");
  EXPECT_EQ(w->PopupMenuA2()->ListIndex(), 3);
  EXPECT_EQ(w->TypeFieldA1()->Text(), "3");
  EXPECT_EQ(w->LastFieldD1()->Text(), "---");
  EXPECT_EQ(w->LastFieldD2()->Text(), "---");
}

// One line of the file against the state it leaves, as a table.
struct LineCase {
  // Used as the test-name suffix by the name generator and by PrintTo.
  const char* name;
  std::map<int, std::string> lines;
  // Receives the window after the import and runs inside the test, so its EXPECT failures are
  // reported against this case.
  std::function<void(WindowP&)> check;
};

// Lets gtest print a case by its name instead of dumping the map and the std::function.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class ImportLine : public Import, public ::testing::WithParamInterface<LineCase> {};

// Lines not named in the case are empty in the file, so each case also depends on the defaults of
// every other line.
TEST_P(ImportLine, LeavesTheControlsAndCompanions) {
  ImportLines(GetParam().lines);
  GetParam().check(*W());
}

// Wraps the check statements in a captureless lambda that takes the window as w, which keeps each
// table row on one line.
#define CHECK(body) [](WindowP& w) { body; }

INSTANTIATE_TEST_SUITE_P(
    Lines, ImportLine,
    ::testing::Values(
        LineCase{"border_1_0", {{26, "1.0"}}, CHECK(EXPECT_TRUE(w.CheckBoxA8()->Value()); EXPECT_EQ(w.EditFieldA8()->Text(), "1"))},
        LineCase{"border_01", {{26, "01"}}, CHECK(EXPECT_TRUE(w.CheckBoxA8()->Value()))},
        LineCase{"border_2", {{26, "2"}}, CHECK(EXPECT_FALSE(w.CheckBoxA8()->Value()); EXPECT_EQ(w.EditFieldA8()->Text(), "0"))},
        LineCase{"border_word", {{26, "yes"}}, CHECK(EXPECT_FALSE(w.CheckBoxA8()->Value()))},
        LineCase{"resize", {{27, "1"}}, CHECK(EXPECT_TRUE(w.RadioButtonA1(1)->Value()); EXPECT_FALSE(w.RadioButtonA1(0)->Value()); EXPECT_EQ(w.EditFieldA8a()->Text(), "1"))},
        LineCase{"stretch_0", {{27, "0"}}, CHECK(EXPECT_TRUE(w.RadioButtonA1(0)->Value()); EXPECT_EQ(w.EditFieldA8a()->Text(), "0"))},
        LineCase{"stretch_2", {{27, "2"}}, CHECK(EXPECT_TRUE(w.RadioButtonA1(0)->Value()))},
        LineCase{"order_3", {{24, "1"}, {25, "3"}}, CHECK(EXPECT_EQ(w.PopupMenuA7()->ListIndex(), 3); EXPECT_EQ(w.EditFieldA7b()->Text(), "3"); EXPECT_TRUE(w.PopupMenuA7()->Enabled()))},
        LineCase{"order_5", {{25, "5"}}, CHECK(EXPECT_EQ(w.PopupMenuA7()->ListIndex(), 0); EXPECT_EQ(w.EditFieldA7b()->Text(), "0"))},
        LineCase{"order_2_5", {{25, "2.5"}}, CHECK(EXPECT_EQ(w.PopupMenuA7()->ListIndex(), 0))},
        LineCase{"opacity_off_50", {{11, "0"}, {12, "50"}}, CHECK(EXPECT_FALSE(w.CheckBoxA5()->Value()); EXPECT_FALSE(w.PopupMenuA1()->Enabled()); EXPECT_EQ(w.PopupMenuA1()->ListIndex(), 6); EXPECT_EQ(w.TransFieldA1()->Text(), "50"))},
        LineCase{"opacity_on_30", {{11, "1"}, {12, "30"}}, CHECK(EXPECT_TRUE(w.PopupMenuA1()->Enabled()); EXPECT_EQ(w.PopupMenuA1()->ListIndex(), 4); EXPECT_EQ(w.EditFieldA5()->Text(), "1"); EXPECT_EQ(w.TransFieldA1()->Text(), "30"))},
        LineCase{"opacity_100", {{12, "100"}}, CHECK(EXPECT_EQ(w.TransFieldA1()->Text(), "100"); EXPECT_EQ(w.PopupMenuA1()->ListIndex(), 11))},
        LineCase{"opacity_0", {{12, "0"}}, CHECK(EXPECT_EQ(w.TransFieldA1()->Text(), "100"); EXPECT_EQ(w.PopupMenuA1()->ListIndex(), 11))},
        LineCase{"opacity_55", {{12, "55"}}, CHECK(EXPECT_EQ(w.TransFieldA1()->Text(), "55"); EXPECT_EQ(w.PopupMenuA1()->ListIndex(), 0))},
        LineCase{"opacity_050", {{12, "050"}}, CHECK(EXPECT_EQ(w.TransFieldA1()->Text(), "050"); EXPECT_EQ(w.PopupMenuA1()->ListIndex(), 0))},
        LineCase{"max_0", {{7, "0"}}, CHECK(EXPECT_EQ(w.MaxFieldA1()->Text(), "10"))},
        LineCase{"max_word", {{7, "many"}}, CHECK(EXPECT_EQ(w.MaxFieldA1()->Text(), "many"))},
        LineCase{"max_1234", {{7, "1234"}}, CHECK(EXPECT_EQ(w.MaxFieldA1()->Text(), "1234"))},
        LineCase{"file_name_0", {{9, "0"}}, CHECK(EXPECT_EQ(w.DefaultFieldB2()->Text(), "My image"))},
        LineCase{"file_name_text", {{9, "Shot"}}, CHECK(EXPECT_EQ(w.DefaultFieldB2()->Text(), "Shot"))},
        LineCase{"format_3", {{10, "3"}}, CHECK(EXPECT_EQ(w.PopupMenuB1()->ListIndex(), 3); EXPECT_EQ(w.FormatFieldB1()->Text(), "3"))},
        LineCase{"format_word", {{10, "tiff"}}, CHECK(EXPECT_EQ(w.PopupMenuB1()->ListIndex(), 6))},
        LineCase{"format_out_of_range", {{10, "12"}}, CHECK(EXPECT_EQ(w.PopupMenuB1()->ListIndex(), -1); EXPECT_EQ(w.FormatFieldB1()->Text(), ""))},
        LineCase{"mail_0", {{14, "0"}, {15, "a@b.c"}}, CHECK(EXPECT_EQ(w.MailFieldC1()->Text(), ""); EXPECT_EQ(w.MailFieldC2()->Text(), "a@b.c"))},
        LineCase{"mail_all", {{14, "r"}, {15, "s"}, {16, "c"}, {17, "t"}}, CHECK(EXPECT_EQ(w.MailFieldC1()->Text(), "r"); EXPECT_EQ(w.MailFieldC2()->Text(), "s"); EXPECT_EQ(w.MailFieldC3()->Text(), "c"); EXPECT_EQ(w.MailFieldC4()->Text(), "t"))},
        LineCase{"names", {{18, "Texts"}, {19, "Images"}}, CHECK(EXPECT_EQ(w.NameFieldA1()->Text(), "Texts"); EXPECT_EQ(w.NameFieldA2()->Text(), "Images"))},
        LineCase{"image_type_2", {{20, "2"}}, CHECK(EXPECT_EQ(w.PopupMenuA2()->ListIndex(), 2); EXPECT_EQ(w.TypeFieldA1()->Text(), "2"))},
        LineCase{"image_type_4", {{20, "4"}}, CHECK(EXPECT_EQ(w.PopupMenuA2()->ListIndex(), 3))},
        LineCase{"last_backup_0", {{22, "0"}, {23, "2026-01-01"}}, CHECK(EXPECT_EQ(w.LastFieldD1()->Text(), "---"); EXPECT_EQ(w.LastFieldD2()->Text(), "2026-01-01"))},
        LineCase{"flags", EveryFlagLine("1"), CHECK(ExpectEveryFlag(w, true))},
        LineCase{"deleted_folder", {{4, "/nonexistent/gone/folder"}}, CHECK(EXPECT_EQ(w.DefaultFieldB1()->Text(), fw::SpecialFolder::Desktop()->AbsolutePath()))}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

#undef CHECK

// Both folders are created first, because a path that does not exist falls back to the desktop
// (see deleted_folder).
TEST_F(Import, AnExistingFolderIsShownAsTextAndHelpTag) {
  // Two different folders, so that the export and backup lines cannot stand in for each other.
  const std::string exports = dataFolder.path().toStdString() + "/Exports";
  const std::string backups = dataFolder.path().toStdString() + "/Backups";
  std::filesystem::create_directories(exports);
  std::filesystem::create_directories(backups);
  ImportLines({{4, exports}, {21, backups}});
  EXPECT_EQ(W()->DefaultFieldB1()->Text(), exports);
  EXPECT_EQ(W()->DefaultFieldB1()->HelpTag(), exports);
  EXPECT_EQ(W()->DefaultFieldD1()->Text(), backups);
  EXPECT_EQ(W()->DefaultFieldD1()->HelpTag(), backups);
}

}  // namespace
