// Deleting the selected recordings: what is left out and why, the one
// confirmation, each recording checked again and deleted as the single
// delete does, Escape, the summary, and what the list, the history and the
// cache keep afterwards.
#include <chrono>

#include "catalogue/recording_folder.h"
#include "text/codepage.h"
#include "text/file_faults.h"
#include "text/wide.h"
#include "window/main_window/form1_ids.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

Text name_of(char letter) { return u"12-03-0" + Text(1, static_cast<char16_t>(u'1' + (letter - 'A') % 9)) + u"-10-00-00-" + Text(1, static_cast<char16_t>(letter)); }

class DeleteSelected : public WindowTest {
 protected:
  // Recordings A, B, ... in folder order (vostrela): a line's position is its
  // folder index. Each has a 1 GiB video and its chapter pictures.
  Form1& start_with(const std::string& letters, const Text& settings = u"ゴミ箱=0\r\n",
                    const std::string& protect = "") {
    for (size_t i = 0; i < letters.size(); ++i) {
      const Text name = name_of(letters[i]);
      const Text value = i < protect.size() && protect[i] != '0' ? (protect[i] == 'R' ? u"65535" : u"1") : u"0";
      add_recording({name, u"T" + Text(1, static_cast<char16_t>(letters[i])), u"", value});
      write_video(name, 1ull << 30);
      work.write(u"rec\\" + name + u"\\ChpBmp0000\\0000.bmp", "picture");
    }
    write_settings(settings);
    return start(vostrela_config());
  }
  Text folder(char letter) const { return record_folder() + u"\\" + name_of(letter); }
  bool exists(char letter) const { return path_present(folder(letter)); }
  void select(std::initializer_list<int> positions) {
    form().list1.select_all(false);
    for (int p : positions) form().list1.set_selected(p, true);
  }
  std::string titles() const {
    std::string all;
    for (const Text& line : lines()) all += static_cast<char>(line[1]);
    return all;
  }
};

TEST_F(DeleteSelected, AMixedSelection) {
  // A deletable, B protected, C still recording, D with a foreign subfolder,
  // E deletable but its video held open by a player, F deletable, G with a
  // linked ChpBmp0000, H not selected.
  Form1& f = start_with("ABCDEFGH", u"ゴミ箱=0\r\n", "01R");
  work.make_folder(u"rec\\" + name_of('D') + u"\\編集");
  work.make_folder(u"elsewhere");
  work.write(u"elsewhere\\keep.txt", "the user's");
  delete_folder_for_good(folder('G') + u"\\ChpBmp0000");
  ASSERT_TRUE(make_link(folder('G') + u"\\ChpBmp0000", work / u"elsewhere"));
  const Text held_path = folder('E') + u"\\" + name_of('E') + u".mpg";
  const HANDLE held = CreateFileW(wide(held_path), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  select({0, 1, 2, 3, 4, 5, 6});
  desktop.answers = {IDYES};
  f.delete_selected_command();
  CloseHandle(held);

  ASSERT_EQ(desktop.shown.size(), 2u);
  EXPECT_EQ(desktop.shown[0].flags, UINT(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
  EXPECT_EQ(desktop.shown[0].text,
            u"選択した 3 件の録画 (3.0 GB) を完全に削除します。元に戻せません。\r"
            u"TA" + Text(18, u' ') + u"12/03/01 10:00 A (1.0 GB)\rTE" + Text(18, u' ') + u"12/03/05 10:00 E (1.0 GB)\r"
            u"TF" + Text(18, u' ') + u"12/03/06 10:00 F (1.0 GB)\r"
            u"プロテクト 1 件・録画中 1 件・ChpBmp0000以外のフォルダ 2 件は削除しません。");
  EXPECT_EQ(desktop.shown[1].flags, UINT(MB_OK | MB_ICONWARNING));
  const Text summary = desktop.shown[1].text;
  EXPECT_EQ(summary.substr(0, summary.find(u"\r" + name_of('B'))), u"削除 2 件\r残した 4 件\r失敗 1 件");
  EXPECT_NE(summary.find(name_of('B') + u": プロテクト"), Text::npos);
  EXPECT_NE(summary.find(name_of('C') + u": 録画中"), Text::npos);
  EXPECT_NE(summary.find(name_of('D') + u": ChpBmp0000以外のフォルダ"), Text::npos);
  EXPECT_NE(summary.find(name_of('G') + u": ChpBmp0000以外のフォルダ"), Text::npos);
  // The file that stopped it, and the system's word for why.
  EXPECT_NE(summary.find(name_of('E') + u": 削除できません: " + held_path + u" ("), Text::npos) << to_utf8(summary);

  EXPECT_FALSE(exists('A'));
  EXPECT_FALSE(exists('F'));
  for (char kept : std::string("BCDEGH")) EXPECT_TRUE(exists(kept)) << kept;
  EXPECT_EQ(work.read(u"elsewhere\\keep.txt"), "the user's");
  EXPECT_EQ(titles(), "BCDEGH");
  // The line at the first deleted position is current and alone selected.
  EXPECT_EQ(f.list1.current(), 0);
  EXPECT_EQ(selected_positions(), std::vector<int>{0});
  EXPECT_EQ(f.selected_index, 0);
  EXPECT_EQ(f.text1.text(), u"TB");
  EXPECT_TRUE(f.controls_enabled());
}

TEST_F(DeleteSelected, AProtectionSetSinceTheCacheLineWasMadeIsHonoured) {
  Form1& f = start_with("AB");
  f.close_window();  // the cache file says "off" for both
  add_recording({name_of('B'), u"TB", u"", u"1"});
  Form1& again = start(vostrela_config());
  ASSERT_EQ(again.list1.line(1).substr(again.list1.line(1).size() - 3), u"off");
  select({0, 1});
  desktop.answers = {IDYES};
  again.delete_selected_command();
  EXPECT_FALSE(exists('A'));
  EXPECT_TRUE(exists('B'));
  EXPECT_NE(desktop.shown[0].text.find(u"プロテクト 1 件は削除しません。"), Text::npos);
  (void)f;
}

TEST_F(DeleteSelected, TheRightLinesGoWhenPositionsShift) {
  Form1& f = start_with("ABCDEFG");
  f.list1.set_current(6);
  f.add_history();
  f.list1.set_current(3);
  f.add_history();  // D's entry goes with it; G's stays
  select({1, 3, 5});
  desktop.answers = {IDYES};
  f.delete_selected_command();
  EXPECT_EQ(titles(), "ACEG");
  for (char gone : std::string("BDF")) EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_EQ(f.list4.size(), 1u);
  EXPECT_EQ(f.list4[0].substr(0, 2), u"TG");
  EXPECT_EQ(f.list1.current(), 1);  // C moved up into B's place
  EXPECT_EQ(f.text1.text(), u"TC");
  // The state file was saved, and the cache file written on close lacks the three.
  EXPECT_EQ(work.read(u"vostrel.ini2").find("TD"), std::string::npos);
  f.close_window();
  const std::string cache = work.read(u"vostrel.tmp");
  for (char gone : std::string("BDF")) EXPECT_EQ(cache.find(to_utf8(name_of(gone))), std::string::npos) << gone;
  for (char kept : std::string("ACEG")) EXPECT_NE(cache.find(to_utf8(name_of(kept))), std::string::npos) << kept;
}

TEST_F(DeleteSelected, AnswersAndModes) {
  const struct {
    const char* name;
    const char16_t* settings;
    int answer;
    ScriptedDesktop::Recycle recycle;
    const char16_t* summary;  // empty: no summary
    bool a_gone;
  } cases[] = {
      {"no changes nothing", u"ゴミ箱=0\r\n", IDNO, ScriptedDesktop::Recycle::moves, u"", false},
      {"closing the box changes nothing", u"ゴミ箱=0\r\n", 0, ScriptedDesktop::Recycle::moves, u"", false},
      {"for good", u"ゴミ箱=0\r\n", IDYES, ScriptedDesktop::Recycle::moves, u"削除 2 件", true},
      {"to the recycle bin", u"ゴミ箱=1\r\n", IDYES, ScriptedDesktop::Recycle::moves, u"ゴミ箱へ移動 2 件", true},
      {"the shell fails", u"ゴミ箱=1\r\n", IDYES, ScriptedDesktop::Recycle::fails,
       u"ゴミ箱へ移動 0 件\r失敗 2 件", false},
      {"the shell claims it but the folders stay", u"ゴミ箱=1\r\n", IDYES,
       ScriptedDesktop::Recycle::claims_but_keeps, u"ゴミ箱へ移動 0 件\r失敗 2 件", false},
      {"the shell's own question answered No", u"ゴミ箱=1\r\n", IDYES,
       ScriptedDesktop::Recycle::warning_answered_no, u"ゴミ箱へ移動 0 件\r残した 2 件", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    delete_folder_for_good(record_folder());
    work.make_folder(u"rec");
    DeleteFileW(wide(work / u"vostrel.tmp"));
    desktop = ScriptedDesktop();
    Form1& f = start_with("ABC", c.settings);
    desktop.recycle = c.recycle;
    select({0, 2});
    desktop.answers = {c.answer};
    f.delete_selected_command();
    ASSERT_GE(desktop.shown.size(), 1u);
    const bool recycle = Text(c.settings) == u"ゴミ箱=1\r\n";
    const Text first_line =
        Text(u"選択した 2 件の録画 (2.0 GB) を") + (recycle ? u"ゴミ箱へ移動します。" : u"完全に削除します。元に戻せません。");
    EXPECT_EQ(desktop.shown[0].text.substr(0, first_line.size()), first_line);
    if (Text(c.summary).empty()) {
      EXPECT_EQ(desktop.shown.size(), 1u);
      EXPECT_EQ(selected_positions(), (std::vector<int>{0, 2}));
    } else {
      ASSERT_EQ(desktop.shown.size(), 2u);
      EXPECT_EQ(desktop.shown[1].text.substr(0, Text(c.summary).size()), c.summary);
    }
    EXPECT_EQ(exists('A'), !c.a_gone);
    EXPECT_EQ(exists('C'), !c.a_gone);
    EXPECT_TRUE(exists('B'));
    EXPECT_EQ(titles(), c.a_gone ? "B" : "ABC");
    EXPECT_TRUE(f.controls_enabled());
    end_form();
  }
}

TEST_F(DeleteSelected, NothingToDeleteAndNetworkFolders) {
  Form1& f = start_with("AB", u"ゴミ箱=0\r\n", "1R");
  select({0, 1});
  f.delete_selected_command();
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text,
            u"選択した録画に、削除できるものはありません。\rプロテクト 1 件・録画中 1 件は削除しません。");
  EXPECT_EQ(desktop.shown[0].flags, UINT(MB_OK | MB_ICONINFORMATION));
  EXPECT_TRUE(exists('A'));
  EXPECT_TRUE(f.controls_enabled());

  // A network record folder is refused first, as the single delete refuses it, also with no current line.
  end_form();
  desktop = ScriptedDesktop();
  work.write(u"vostrel.ini", encode_cp932(u"Dir=\\\\?\\" + record_folder() + u"\r\n列長20\r\n"));
  Form1& network = start(vostrela_config());
  network.list1.select_all(true);
  network.delete_selected_command();
  network.list1.set_current(-1);
  network.delete_command();
  ASSERT_EQ(desktop.shown.size(), 2u);
  for (const ShownMessage& m : desktop.shown) EXPECT_EQ(m.text, u"NetWorkドライブの「削除」はサポートしていません");
  EXPECT_TRUE(exists('A'));
}

TEST_F(DeleteSelected, EscapeStopsAfterTheRecordingInHand) {
  Form1& f = start_with("ABCD");
  select({0, 1, 2, 3});
  // Every look at the clock is a turn of the event loop: the Escape posted
  // while the confirmation is up arrives after the first deletion.
  auto now = std::chrono::steady_clock::now();
  f.scan_view().clock = [&now] { return now += std::chrono::milliseconds(20); };
  desktop.answers = {IDYES};
  desktop.while_shown = [&] {
    desktop.while_shown = nullptr;
    PostMessageW(f.list1.hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
  };
  f.delete_selected_command();
  ASSERT_EQ(desktop.shown.size(), 2u);
  EXPECT_EQ(desktop.shown[1].text, u"削除 1 件\r未処理 3 件");
  EXPECT_FALSE(exists('A'));
  EXPECT_TRUE(exists('B'));
  EXPECT_EQ(titles(), "BCD");
}

TEST_F(DeleteSelected, CtrlDelAndThePopUpItemRunIt) {
  Form1& f = start_with("AB");
  select({1});
  desktop.answers = {IDYES};
  press_key(f.list1.hwnd(), VK_DELETE, false, true);
  EXPECT_FALSE(exists('B'));
  EXPECT_TRUE(exists('A'));
  f.set_controls_enabled(false);
  select({0});
  press_key(f.list1.hwnd(), VK_DELETE, false, true);
  EXPECT_TRUE(exists('A'));  // ignored while the controls are disabled
  f.set_controls_enabled(true);
  desktop.answers = {IDYES};
  f.run_menu_command(kMnuDeleteSelected);
  EXPECT_FALSE(exists('A'));
}

// A player or the recorder holding the metadata file of a protected
// recording without sharing it: the folder lists the file, so it is there
// and may protect, whether it is held before the confirmation or only just
// before the recording's turn comes. Nothing of it goes, in either mode.
TEST_F(DeleteSelected, AMetadataFileHeldByAnotherProgramKeepsItsRecording) {
  for (const bool held_from_the_start : {true, false}) {
    for (const Text& settings : {Text(u"ゴミ箱=1\r\n"), Text(u"ゴミ箱=0\r\n")}) {
      SCOPED_TRACE(to_utf8(settings) + (held_from_the_start ? " held from the start" : " held after the confirmation"));
      delete_folder_for_good(record_folder());
      work.make_folder(u"rec");
      DeleteFileW(wide(work / u"vostrel.tmp"));
      desktop = ScriptedDesktop();
      // Held after the confirmation, it was protected meanwhile too.
      Form1& f = start_with("ABC", settings, held_from_the_start ? "010" : "000");
      const Text metadata = folder('B') + u"\\" + name_of('B') + u"-0.gno";
      HANDLE held = INVALID_HANDLE_VALUE;
      const auto hold = [&] {
        held = CreateFileW(wide(metadata), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
      };
      if (held_from_the_start) {
        hold();
      } else {
        desktop.while_shown = [&] {
          if (held != INVALID_HANDLE_VALUE) return;
          add_recording({name_of('B'), u"TB", u"", u"1"});
          hold();
        };
      }
      SetFocus(f.list1.hwnd());
      press_key(f.list1.hwnd(), 'A', false, true);
      desktop.answers = {IDYES};
      press_key(f.list1.hwnd(), VK_DELETE, false, true);
      CloseHandle(held);

      ASSERT_EQ(desktop.shown.size(), 2u);
      if (held_from_the_start) {
        EXPECT_NE(desktop.shown[0].text.find(u"メタデータを読めない録画 1 件は削除しません。"), Text::npos);
      }
      EXPECT_NE(desktop.shown[1].text.find(name_of('B') + u": メタデータを読めません"), Text::npos)
          << to_utf8(desktop.shown[1].text);
      EXPECT_TRUE(exists('B'));
      EXPECT_FALSE(exists('A'));
      EXPECT_FALSE(exists('C'));
      EXPECT_EQ(titles(), "B");
      end_form();
    }
  }
}

// A folder below the recording that cannot be listed might hold anything:
// the recording stays, also where the recycle bin would take it whole.
TEST_F(DeleteSelected, AWalkThatCannotFinishKeepsItsRecording) {
  Form1& f = start_with("AB", u"ゴミ箱=1\r\n");
  inject_unlistable_folder(folder('A') + u"\\ChpBmp0000");
  select({0, 1});
  desktop.answers = {IDYES};
  f.delete_selected_command();
  inject_unlistable_folder({});
  ASSERT_EQ(desktop.shown.size(), 2u);
  EXPECT_NE(desktop.shown[0].text.find(u"調べられないフォルダ 1 件は削除しません。"), Text::npos);
  EXPECT_NE(desktop.shown[1].text.find(name_of('A') + u": フォルダを調べられません"), Text::npos);
  EXPECT_TRUE(exists('A'));
  EXPECT_FALSE(exists('B'));
  EXPECT_EQ(desktop.recycled, std::vector<Text>{folder('B')});
}

// The drive goes while the shell reports success: no recording is known to
// be gone, so every line, history entry and cache line stays, and the state
// file keeps the history.
TEST_F(DeleteSelected, ADriveThatDropsOutTakesNoLineAway) {
  Form1& f = start_with("ABC", u"ゴミ箱=1\r\n");
  for (int p = 0; p < 3; ++p) {
    f.list1.set_current(p);
    f.add_history();
  }
  desktop.recycle = ScriptedDesktop::Recycle::drive_drops_out;
  select({0, 1, 2});
  desktop.answers = {IDYES};
  f.delete_selected_command();
  const Text unplugged = record_folder() + u"-unplugged";
  ASSERT_TRUE(MoveFileW(wide(unplugged), wide(record_folder())));

  ASSERT_EQ(desktop.shown.size(), 2u);
  const Text& summary = desktop.shown[1].text;
  EXPECT_EQ(summary.substr(0, summary.find(u"\r" + name_of('A'))), u"ゴミ箱へ移動 0 件\r残した 2 件\r失敗 1 件")
      << to_utf8(summary);
  EXPECT_NE(summary.find(name_of('A') + u": 削除を確かめられません ("), Text::npos) << to_utf8(summary);
  EXPECT_NE(summary.find(name_of('B') + u": フォルダを調べられません"), Text::npos);
  EXPECT_EQ(titles(), "ABC");
  EXPECT_EQ(f.list4.size(), 3u);
  EXPECT_EQ(f.list2.count(), 3);
  const std::string state = work.read(u"vostrel.ini2");
  for (char kept : std::string("ABC")) EXPECT_NE(state.find(std::string("HR=T") + kept), std::string::npos) << kept;
  for (char kept : std::string("ABC")) EXPECT_TRUE(exists(kept)) << kept;
}

// Commands start only when none runs: a menu command sent as WM_COMMAND,
// find's buttons and the startup tick's scan, while a command's box is up.
TEST_F(DeleteSelected, NoCommandStartsInsideAnother) {
  Form1& f = start_with("AB", u"ゴミ箱=0\r\n");
  f.find().command();
  SetWindowTextW(f.find_bar.edit.hwnd(), L"TB");
  f.list1.set_current(0);
  add_recording({name_of('C'), u"TC", u"", u"0"});  // a refresh would list it
  desktop.answers = {IDCANCEL};
  desktop.while_shown = [&] {
    SendMessageW(f.hwnd(), WM_COMMAND, kMnuRef, 0);
    SendMessageW(f.hwnd(), WM_COMMAND, kMnuDeleteSelected, 0);
    for (const Button* b : {&f.find_bar.next, &f.find_bar.select_all, &f.find_bar.previous}) {
      SendMessageW(f.find_bar.hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(b->hwnd()), BN_CLICKED),
                   reinterpret_cast<LPARAM>(b->hwnd()));
    }
    f.tick_state = -1;  // the startup scan's tick, as after a failed deletion
    f.status_tick();
    EXPECT_EQ(f.tick_state, -1);
  };
  f.delete_command();
  ASSERT_EQ(desktop.shown.size(), 1u);  // only the delete's own confirmation
  EXPECT_EQ(titles(), "AB");
  EXPECT_EQ(f.list1.current(), 0);
  EXPECT_TRUE(exists('A'));
  // Idle again, the tick's scan runs.
  f.status_tick();
  EXPECT_EQ(titles(), "ABC");
}

// Copies of one programme differ only after their date: each line ends with
// the folder name's part after the seconds and the video's size. A long
// title would push them onto a line of their own in the box: each line is
// cut to what the box shows unwrapped, measured in the box's font, and the
// cut takes only from the title; the counts, the size and the reasons stay.
TEST_F(DeleteSelected, EachRecordingKeepsOneLineThatTellsCopiesApart) {
  const Text failed = u"24-11-02-21-00-00-0-NHK総合";
  const Text good = u"24-11-02-21-00-00-1-BS1";
  add_recording({failed, Text(80, u'謎'), u"", u"0"});
  write_video(failed, 0);
  add_recording({good, Text(80, u'謎'), u"", u"0"});
  write_video(good, 3'000'000'000ull);
  add_recording({u"24-11-02-21-00-00-2-BS1", u"TC", u"", u"1"});
  write_settings(u"列長60\r\nゴミ箱=0\r\n");
  Form1& f = start(vostrela_config());
  select({0, 1, 2});
  desktop.answers = {IDNO};
  f.delete_selected_command();
  ASSERT_EQ(desktop.shown.size(), 1u);
  const Text& text = desktop.shown[0].text;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  std::vector<Text> lines;
  for (size_t at = 0, end; at <= text.size(); at = end + 1) {
    end = text.find(u'\r', at);
    if (end == Text::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], u"選択した 2 件の録画 (2.8 GB) を完全に削除します。元に戻せません。");
  EXPECT_EQ(lines[3], u"プロテクト 1 件は削除しません。");
  for (size_t i = 1; i <= 2; ++i) {
    SIZE size{};
    GetTextExtentPoint32W(dc, wide(lines[i]), static_cast<int>(lines[i].size()), &size);
    EXPECT_LE(size.cx, 300) << to_utf8(lines[i]);  // Wine's box wraps a line wider than 308 pixels
    EXPECT_EQ(lines[i].substr(0, 2), u"謎謎");
  }
  const Text failed_tail = u"..24/11/02 21:00 0-NHK総合 (0 バイト)";
  const Text good_tail = u"..24/11/02 21:00 1-BS1 (2.8 GB)";
  EXPECT_EQ(lines[1].substr(lines[1].size() - std::min(lines[1].size(), failed_tail.size())), failed_tail);
  EXPECT_EQ(lines[2].substr(lines[2].size() - std::min(lines[2].size(), good_tail.size())), good_tail);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
}

// A value the list reads as 0 but that is not "0" may be a protection that
// was meant: the list shows the line "off", and the batch leaves it to the
// single delete.
TEST_F(DeleteSelected, AProtectValueThatIsNotZeroAsWrittenIsLeftOut) {
  add_recording({name_of('A'), u"TA", u"", u"0"});
  add_recording({name_of('B'), u"TB", u"", u"0.4"});
  add_recording({name_of('C'), u"TC", u"", u"abc"});
  write_settings(u"ゴミ箱=0\r\n");
  Form1& f = start(vostrela_config());
  for (int p = 0; p < 3; ++p) EXPECT_EQ(f.list1.line(p).substr(f.list1.line(p).size() - 3), u"off");
  select({0, 1, 2});
  desktop.answers = {IDYES};
  f.delete_selected_command();
  ASSERT_EQ(desktop.shown.size(), 2u);
  EXPECT_NE(desktop.shown[0].text.find(u"\rプロテクトの値を読めない録画 2 件は削除しません。"), Text::npos)
      << to_utf8(desktop.shown[0].text);
  for (char kept : std::string("BC")) {
    EXPECT_NE(desktop.shown[1].text.find(name_of(kept) + u": プロテクトの値を読めません（F4 で直すか Shift+Del）"),
              Text::npos)
        << to_utf8(desktop.shown[1].text);
    EXPECT_TRUE(exists(kept));
  }
  EXPECT_FALSE(exists('A'));
}

// The real shell under Wine: two recordings into the trash, two deleted for good.
class BatchWithTheRealDesktop : public WindowsDesktop {
 public:
  int message_box(HWND, const Text& text, const Text&, UINT) override {
    shown.push_back(text);
    return IDYES;
  }
  std::vector<Text> shown;
};

TEST_F(DeleteSelected, TheRealDesktopRecyclesAndDeletes) {
  if (!under_wine()) GTEST_SKIP() << "would fill the recycle bin of a real desktop";
  const Text trash = wine_trash_folder();
  ASSERT_FALSE(trash.empty());

  for (const Text& settings : {Text(u"ゴミ箱=1\r\n"), Text(u"ゴミ箱=0\r\n")}) {
    SCOPED_TRACE(to_utf8(settings));
    delete_folder_for_good(record_folder());
    work.make_folder(u"rec");
    for (char letter : std::string("ABC")) {
      add_recording({name_of(letter), u"T" + Text(1, static_cast<char16_t>(letter)), u"", u"0"});
      write_video(name_of(letter), 1ull << 30);
    }
    write_settings(settings);
    BatchWithTheRealDesktop real;
    auto form = std::make_unique<Form1>(vostrela_config(), real);
    Form1& f = start_form(std::move(form));
    select({0, 2});
    f.delete_selected_command();
    ASSERT_EQ(real.shown.size(), 2u);
    EXPECT_EQ(real.shown[1], settings == u"ゴミ箱=1\r\n" ? u"ゴミ箱へ移動 2 件" : u"削除 2 件");
    EXPECT_FALSE(exists('A'));
    EXPECT_FALSE(exists('C'));
    EXPECT_TRUE(exists('B'));
    EXPECT_EQ(titles(), "B");
    end_form();
    if (settings == u"ゴミ箱=1\r\n") {
      for (char letter : std::string("AC")) {
        EXPECT_TRUE(path_present(trash + u"\\files\\" + name_of(letter))) << letter;
        delete_folder_for_good(trash + u"\\files\\" + name_of(letter));
        DeleteFileW(wide(trash + u"\\info\\" + name_of(letter) + u".trashinfo"));
      }
    }
  }
}

}  // namespace
}  // namespace vostrel::test
