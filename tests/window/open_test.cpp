/*
 * Tests what a double-click on the main list opens for the current recording, chosen by the open
 * box or by the settings. Each test builds three recordings, starts the form with the line of the
 * recording named Mado current, and then reads back what the scripted desktop recorded: files
 * handed to the shell, folders given to Explorer, and message boxes shown. Typed text that names
 * no entry, a missing folder, a failing Explorer and an empty list each have a test, as does the
 * history entry written before the open and the quoting of Explorer's command line.
 */
#include "catalogue/recording_line.h"
#include "text/wide.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

// The folder of the test program, as the program's own folder.
Text test_program_folder() {
  wchar_t path[MAX_PATH];
  // With a null module, GetModuleFileNameW gives the full path of the running test program, and n
  // is the count of characters written.
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  Text full(reinterpret_cast<const char16_t*>(path), n);
  // Cutting at the last backslash leaves the folder, which the shell open is expected to use as
  // its working folder.
  return full.substr(0, full.rfind(u'\\'));
}

class Open : public WindowTest {
 protected:
  // Three recordings; the one opened is "Mado", at folder index 2 and line 1 (sorted).
  Form1& start_three(const Text& settings = u"") {
    add_recording({u"12-03-05-10-43-00-News", u"Weekly", u"", u"0"});
    add_recording({u"12-03-06-10-43-00-News", u"Asa", u"", u"0"});
    add_recording({u"12-03-07-10-43-00-Ch", u"Mado", u"", u"0"});
    write_settings(settings);
    Form1& f = start();
    // The lines are sorted, so the current line is found by its title rather than by the folder
    // index.
    f.list1.set_current(line_of(u"Mado"));
    return f;
  }
  Text mado_folder() const { return record_folder() + u"\\12-03-07-10-43-00-Ch"; }
  // What a user's typing in the box does: the text no longer names an entry.
  void type_into_combo(Form1& f, const wchar_t* text) {
    HWND edit = GetWindow(f.combo1.hwnd(), GW_CHILD);
    ASSERT_NE(edit, nullptr);
    // Selecting all the edit text first makes the typed characters replace the entry's text
    // instead of adding to it.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const wchar_t* c = text; *c; ++c) SendMessageW(edit, WM_CHAR, *c, 0);
  }
};

TEST_F(Open, EachOpenTargetOpensItsFile) {
  const Text folder = u"\\12-03-07-10-43-00-Ch";
  const struct {
    const char* name;
    // Indexes 0, 1 and 2 of the box choose the .gno file, the .mpg file and the folder.
    int choice;  // -1: typed text
    const char16_t* file;  // after the recording folder's path; null: the folder in Explorer
  } cases[] = {
      {".gno", 0, u"\\12-03-07-10-43-00-Ch-0.gno"},
      {".mpg", 1, u"\\12-03-07-10-43-00-Ch.mpg"},
      {"folder", 2, nullptr},
      {"typed text", -1, u"\\12-03-07-10-43-00-Ch.mpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.shell_opened.clear();
    desktop.explorer_opened.clear();
    Form1& f = start_three();
    // Typing leaves no entry chosen, and that case opens the .mpg file just as choice 1 does.
    if (c.choice >= 0) {
      f.combo1.set_current(c.choice);
    } else {
      type_into_combo(f, L"mp4");
      ASSERT_EQ(f.combo1.current(), -1);
    }
    f.list1_double_click();
    if (c.file) {
      ASSERT_EQ(desktop.shell_opened.size(), 1u);
      EXPECT_EQ(desktop.shell_opened[0].file, mado_folder() + c.file);
      EXPECT_EQ(desktop.shell_opened[0].working_folder, test_program_folder());
      EXPECT_EQ(desktop.shell_opened[0].owner, f.hwnd());
      EXPECT_TRUE(desktop.explorer_opened.empty());
    } else {
      EXPECT_TRUE(desktop.shell_opened.empty());
      EXPECT_EQ(desktop.explorer_opened, std::vector<Text>{mado_folder()});
    }
    EXPECT_TRUE(desktop.shown.empty());
  }
}

TEST_F(Open, TheSettingsChooseTheTarget) {
  Form1& f = start_three(u"開く2\r\n");
  f.list1_double_click();
  EXPECT_EQ(desktop.explorer_opened, std::vector<Text>{mado_folder()});
}

TEST_F(Open, FolderOpensInExplorerWithoutMetadataFile) {
  add_recording({u"12-03-08-10-43-00-Ch", u"", u"", u"", true, false});
  Form1& f = start_three(u"開く2\r\n");
  f.list1.set_current(line_of(u".Ch"));
  f.list1_double_click();
  EXPECT_EQ(desktop.explorer_opened, std::vector<Text>{record_folder() + u"\\12-03-08-10-43-00-Ch"});
  EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(Open, HistoryEntryIsAddedAndSavedBeforeTheOpen) {
  Form1& f = start_three();
  const Text key = history_key(f.list1.line(f.list1.current()));
  std::string state_at_open;
  // The hook runs when the open happens, so the saved state it reads shows whether the history
  // entry was already written by then.
  desktop.during_open = [&] { state_at_open = work.read(u"vostrel.ini2"); };
  f.list1_double_click();
  ASSERT_EQ(desktop.shell_opened.size(), 1u);
  EXPECT_EQ(f.list4, std::vector<Text>{key});
  EXPECT_NE(state_at_open.find("HR=Mado"), std::string::npos) << state_at_open;
}

TEST_F(Open, ExplorerThatDoesNotStartIsReported) {
  Form1& f = start_three(u"開く2\r\n");
  desktop.explorer_starts = false;
  f.list1_double_click();
  ASSERT_EQ(desktop.shown.size(), 1u);
  // The message names the folder after a carriage return, and the history entry added before the
  // attempt is kept.
  EXPECT_EQ(desktop.shown[0].text, u"エクスプローラーを起動できませんでした。\r" + mado_folder());
  EXPECT_EQ(desktop.shown[0].title, u"vostrel");
  EXPECT_EQ(f.list4.size(), 1u);  // the history entry stays
}

TEST_F(Open, ARecordingMovedAwayIsStillAskedForAndNothingIsReported) {
  Form1& f = start_three(u"開く1\r\n");
  // As a drop onto another folder moves it.
  ASSERT_TRUE(MoveFileW(wide(mado_folder()), wide(work / u"moved")));
  // The open is still asked for at the old path, with no check that it exists and no message.
  f.list1_double_click();
  ASSERT_EQ(desktop.shell_opened.size(), 1u);
  EXPECT_EQ(desktop.shell_opened[0].file, mado_folder() + u"\\12-03-07-10-43-00-Ch.mpg");
  EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(Open, NoCurrentLineOpensNothingAndAddsNoEntry) {
  Form1& f = start_three();
  f.list1.clear();
  f.list1_double_click();
  EXPECT_TRUE(desktop.shell_opened.empty());
  EXPECT_TRUE(f.list4.empty());
  // With no current line nothing is opened, no history entry is added and the other list stays
  // empty.
  EXPECT_EQ(f.list3.count(), 0);
}

TEST_F(Open, TheListsDoubleClickOpens) {
  Form1& f = start_three();
  // Sends the double-click notification the way the list box sends it to its parent, so the
  // window's own message handling runs; with the box left on its first entry the .gno file opens.
  SendMessageW(f.hwnd(), WM_COMMAND, MAKEWPARAM(f.list1.id(), LBN_DBLCLK), reinterpret_cast<LPARAM>(f.list1.hwnd()));
  ASSERT_EQ(desktop.shell_opened.size(), 1u);
  EXPECT_EQ(desktop.shell_opened[0].file, mado_folder() + u"\\12-03-07-10-43-00-Ch-0.gno");
}

TEST(ExplorerCommandLine, QuotesTheFolderSoCommasAndBlanksStayInIt) {
  // The folder is put in quotes after /e, so its comma and blank are not taken as separators.
  EXPECT_EQ(explorer_command_line(u"D:\\TV\\12-03-05-10-43-00-News, Sports"),
            u"/e,\"D:\\TV\\12-03-05-10-43-00-News, Sports\"");
}

}  // namespace
}  // namespace vostrel::test
