// The record folder window: opening it, its pages on a fixture folder,
// sorting, Ctrl+A and Ctrl+C, "一覧で選択" by folder name, the plan's texts,
// stopping the reading, reading again after the main list changed, and the
// keys while the main window is busy.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "catalogue/recording_folder.h"
#include "record_folder_fixture.h"
#include "text/codepage.h"
#include "text/file_faults.h"
#include "text/wide.h"
#include "window/main_window/form1_ids.h"
#include "window/shell/detached_threads.h"

namespace vostrel::test {
namespace {

TEST_F(RecordFolder, TheFourPagesOfAFixtureFolder) {
  Form1& f = start_fixture();
  RecordFolderWindow& w = open_window();
  wchar_t caption[64] = {};
  GetWindowTextW(w.hwnd(), caption, 64);
  EXPECT_EQ(from_wide(caption), u"録画フォルダ - vostrela");
  EXPECT_EQ(w.report().records.size(), 7u);

  // Series, by size: the drama's three episodes are one series.
  ReportList& series = w.list(RecordFolderWindow::kSeriesPage);
  // The recording without metadata is the row of those without a title.
  EXPECT_EQ(column(series, 0), (std::vector<Text>{u"サザエさん", u"(タイトルなし)", u"特集", u"映画", u"ニュース"}));
  EXPECT_EQ(column(series, 1)[0], u"3");
  EXPECT_EQ(column(series, 2)[0], u"0.9");  // 200 + 300 + 400 MiB
  // Dates as the main list writes them.
  EXPECT_EQ(column(series, 3)[0], u"20/01/01 21:00");
  EXPECT_EQ(column(series, 4)[0], u"20/01/15 21:00");
  EXPECT_EQ(column(series, 5)[4], u"1");  // ニュース is protected
  EXPECT_EQ(column(series, 6)[3], u"1");  // 映画 is still recording

  // The largest first.
  ReportList& largest = w.list(RecordFolderWindow::kLargestPage);
  EXPECT_EQ(column(largest, 4)[0], u"20-02-04-10-00-00-G");
  EXPECT_EQ(column(largest, 3)[0], u"メタデータなし");
  EXPECT_EQ(column(largest, 3)[2], u"録画中");
  EXPECT_EQ(column(largest, 3)[3], u"プロテクト");
  EXPECT_EQ(column(largest, 1)[0], u"20/02/04 10:00");

  // The check: what is wrong with the recordings, in Japanese.
  ReportList& check = w.list(RecordFolderWindow::kCheckPage);
  const std::vector<Text> kinds = column(check, 0);
  EXPECT_EQ(kinds, (std::vector<Text>{u"録画中のまま", u"削除不可", u"メタデータなし"}));
  EXPECT_EQ(column(check, 1)[1], u"特集");
  EXPECT_EQ(column(check, 2)[1], u"ChpBmp0000 以外のフォルダがあります: 編集");
  EXPECT_EQ(column(check, 1)[2], u"20-02-04-10-00-00-G");  // no title: the folder name
  // A stuck recording: the date as in the main list, its mark in words.
  const Text stuck = column(check, 2)[0];
  EXPECT_EQ(stuck.substr(0, 31), u"20/02/02 10:00 から録画中の印が残っています (");
  EXPECT_EQ(stuck.find(u"65535"), Text::npos);
  // A line of advice for the focused finding.
  w.show_page(RecordFolderWindow::kCheckPage);
  EXPECT_EQ(w.advice_line(), u"行を選ぶと、その意味と対処をここに示します。");
  ListView_SetItemState(check.hwnd(), 1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  EXPECT_EQ(w.advice_line().substr(0, 6), u"削除不可: ");
  ListView_SetItemState(check.hwnd(), 2, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  EXPECT_EQ(w.advice_line().substr(0, 9), u"メタデータなし: ");

  // The disk as the desktop gives it.
  EXPECT_NE(w.disk_bar().legend_text().find(u"ゴミ箱 3.0 GB"), Text::npos);
  EXPECT_NE(w.disk_bar().legend_text().find(u"空き領域 58.0 GB (12%)"), Text::npos);
  (void)f;
}

// A video whose size cannot be read (a denied look, as a share may answer)
// is not a missing one: 大きい順 lists it with its size unknown, after every
// known size largest first and before them smallest first, and 点検 says why.
TEST_F(RecordFolder, AVideoWhoseSizeCannotBeReadIsUnknownNotAbsent) {
  inject_unreadable_size(record_folder() + u"\\20-01-08-21-00-00-B\\20-01-08-21-00-00-B.mpg");
  start_fixture();
  RecordFolderWindow& w = open_window();
  inject_unreadable_size({});
  ReportList& largest = w.list(RecordFolderWindow::kLargestPage);
  ASSERT_EQ(largest.row_count(), 7);
  EXPECT_EQ(column(largest, 4).back(), u"20-01-08-21-00-00-B");
  EXPECT_EQ(column(largest, 2).back(), u"不明");
  NMLISTVIEW click{};
  click.hdr.hwndFrom = largest.hwnd();
  click.hdr.code = LVN_COLUMNCLICK;
  click.iSubItem = 2;
  largest.notify(click.hdr);  // another column's header was the sort: ascending first
  ASSERT_FALSE(largest.sort_descending());
  EXPECT_EQ(column(largest, 4).front(), u"20-01-08-21-00-00-B");
  EXPECT_EQ(column(largest, 2)[1], u"0.2");  // A: 200 MiB, the smallest known

  ReportList& check = w.list(RecordFolderWindow::kCheckPage);
  const std::vector<Text> kinds = column(check, 0);
  EXPECT_EQ(kinds, (std::vector<Text>{u"容量不明", u"録画中のまま", u"削除不可", u"メタデータなし"}));
  EXPECT_EQ(column(check, 2)[0].rfind(u"20-01-08-21-00-00-B.mpg の容量を調べられません (", 0), 0u) << to_utf8(column(check, 2)[0]);
  // The series counts only the sizes it knows: A and C, 200 + 400 MiB.
  ReportList& series = w.list(RecordFolderWindow::kSeriesPage);
  const std::vector<Text> titles = column(series, 0);
  const auto drama = std::find(titles.begin(), titles.end(), u"サザエさん");
  ASSERT_NE(drama, titles.end());
  EXPECT_EQ(column(series, 2)[static_cast<size_t>(drama - titles.begin())], u"0.6");
}

TEST_F(RecordFolder, SortingCopyingAndSelectingAll) {
  start_fixture();
  RecordFolderWindow& w = open_window();
  ReportList& series = w.list(RecordFolderWindow::kSeriesPage);
  // A click on a header sorts by it; a second click the other way.
  NMLISTVIEW click{};
  click.hdr.hwndFrom = series.hwnd();
  click.hdr.code = LVN_COLUMNCLICK;
  click.iSubItem = 0;
  series.notify(click.hdr);
  EXPECT_EQ(column(series, 0), (std::vector<Text>{u"(タイトルなし)", u"サザエさん", u"ニュース", u"映画", u"特集"}));
  series.notify(click.hdr);
  EXPECT_EQ(column(series, 0), (std::vector<Text>{u"特集", u"映画", u"ニュース", u"サザエさん", u"(タイトルなし)"}));
  EXPECT_TRUE(series.sort_descending());

  SetFocus(series.hwnd());
  press_key(series.hwnd(), 'A', false, true);
  EXPECT_EQ(series.selected_rows().size(), 5u);
  select_rows(series, {0});
  press_key(series.hwnd(), 'C', false, true);
  ASSERT_TRUE(OpenClipboard(w.hwnd()));
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  ASSERT_TRUE(data);
  const Text copied = from_wide(static_cast<const wchar_t*>(GlobalLock(data)));
  GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(copied,
            u"シリーズ\t件数\t容量 (GB)\t最古\t最新\tプロテクト\t録画中\r\n特集\t1\t0.7\t20/02/03 10:00\t20/02/03 "
            u"10:00\t0\t0\r\n");
}

TEST_F(RecordFolder, SelectingInTheListGoesByFolderName) {
  Form1& f = start_fixture();
  RecordFolderWindow& w = open_window();
  ReportList& series = w.list(RecordFolderWindow::kSeriesPage);
  select_rows(series, {0});  // サザエさん
  w.select_in_main_list();
  EXPECT_EQ(selected_positions(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(f.list1.current(), 0);
  EXPECT_EQ(GetFocus(), f.list1.hwnd());

  // A new folder that sorts first renumbers every folder; the rows read
  // before the refresh still find their recordings by name, and one whose
  // folder went is counted as skipped.
  add_recording({u"19-12-31-10-00-00-0", u"新しい", u""});
  delete_folder_for_good(record_folder() + u"\\20-01-08-21-00-00-B");
  f.refresh_command();
  ASSERT_TRUE(w.stale() || !w.showing_last_reading());
  w.show_page(RecordFolderWindow::kSeriesPage);
  select_rows(series, {0});
  w.select_in_main_list();
  EXPECT_EQ(main_selected_titles(), (std::vector<Text>{u"{字", u"【新"}));  // a title's "[" shows as "{"
  EXPECT_EQ(w.state_line(), u"1 件は一覧にないため選べませんでした。");
}

// The same title at one minute on two channels is two programmes; on one
// channel, "一覧で選択" selects the failed copy and keeps the good one, and
// a group it cannot decide selects nothing and says why.
TEST_F(RecordFolder, ADuplicateSelectsWhatItsFindingSays) {
  const struct {
    const char16_t* name;
    unsigned long long video;
  } copies[] = {
      {u"24-11-02-21-00-00-0-NHK総合", 0},  // no duplicate of the next: another channel
      {u"24-11-02-21-00-00-1-BS1", 3'000'000'000ull},
      {u"24-11-03-21-00-00-0-BS1", 0},  // a failed copy of the next
      {u"24-11-03-21-00-00-1-BS1", 3'000'000'000ull},
      {u"24-11-04-21-00-00-0-BS1", 2048 * kMiB},  // two of one size
      {u"24-11-04-21-00-00-1-BS1", 2048 * kMiB},
  };
  for (const auto& c : copies) {
    add_recording({c.name, u"ニュース", u""});
    write_video(c.name, c.video);
  }
  write_settings(u"");
  Form1& f = start_shown(vostrela_config());
  RecordFolderWindow& w = open_window();
  ReportList& check = w.list(RecordFolderWindow::kCheckPage);
  ASSERT_EQ(column(check, 0), (std::vector<Text>{u"動画が空", u"動画が空", u"重複", u"重複"}));
  EXPECT_EQ(column(check, 2)[2],
            u"残す: …-1-BS1 (2.8 GB)。ほかは動画がないか空か大きさ不明です。"
            u"24-11-03-21-00-00-1-BS1 と同じタイトル・日時・チャンネルです");
  w.show_page(RecordFolderWindow::kCheckPage);

  select_rows(check, {2});
  EXPECT_EQ(w.selected_folder_names(), std::vector<Text>{u"24-11-03-21-00-00-0-BS1"});
  w.select_in_main_list();
  EXPECT_EQ(selected_positions(), std::vector<int>{2});
  EXPECT_EQ(w.state_line(), u"1 件を一覧で選択しました。");

  // The tie: the main list keeps what it had, and the state line says why.
  SetForegroundWindow(w.hwnd());
  select_rows(check, {3});
  EXPECT_TRUE(w.selected_folder_names().empty());
  w.select_in_main_list();
  EXPECT_EQ(selected_positions(), std::vector<int>{2});
  EXPECT_EQ(w.state_line(),
            u"重複を選びませんでした。残すものを決められません: 動画がいちばん大きい …-0-BS1 (2.0 GB)、…-1-BS1 "
            u"(2.0 GB) が同じ大きさです。");
  (void)f;
}

TEST_F(RecordFolder, ThePlansTexts) {
  for (const bool recycle : {true, false}) {
    SCOPED_TRACE(recycle ? "ゴミ箱=1" : "ゴミ箱=0");
    delete_folder_for_good(record_folder());
    work.make_folder(u"rec");
    desktop = ScriptedDesktop();
    start_fixture(recycle ? u"ゴミ箱=1\r\n" : u"ゴミ箱=0\r\n");
    RecordFolderWindow& w = open_window();
    // The default: enough to bring the free space to a tenth of the drive.
    EXPECT_EQ(w.plan_size_edit().text(), u"1.0");
    w.plan_size_edit().set_text(u"１.５");  // full-width digits are digits too
    w.propose();
    EXPECT_EQ(w.plan_size_message(), u"");
    ReportList& plan = w.list(RecordFolderWindow::kPlanPage);
    // A, B, C of the drama: 0.9 GB; the others are protected, recording, foreign or without metadata.
    EXPECT_EQ(plan.row_count(), 3);
    EXPECT_EQ(plan.cell_text(plan.row_at(0), 3), u"サザエさん");
    Text expected = u"提案 3 件、合計 0.9 GB。削除後の空き 58.9 GB (今 58.0 GB)。\r\n目標に 0.6 GB 足りません。";
    if (recycle) expected += u"\r\nゴミ箱へ移動した録画の容量は、ゴミ箱を空にするまで空きになりません。ゴミ箱には既に 3.0 GB あります。";
    EXPECT_EQ(w.plan_lines(), expected);
    w.plan_size_edit().set_text(u"1GB");
    w.propose();
    EXPECT_EQ(w.plan_size_message(), u"空ける容量は数字 (全角も可) と小数点で入力してください。");
    end_form();
  }
}

TEST_F(RecordFolder, EscapeStopsTheReadingAndClosesTheWindowAfter) {
  start_fixture();
  std::atomic<bool> release{false};
  desktop.while_asking_drive = [&release] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  press_key(form().list1.hwnd(), 'I', false, true);
  RecordFolderWindow& w = *form().record_folder_window();
  ASSERT_TRUE(w.reading());
  std::thread releaser([&release] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release = true;
  });
  press_key(w.list(RecordFolderWindow::kSeriesPage).hwnd(), VK_ESCAPE);
  releaser.join();
  // The reading let go of comes out of the desktop before `release` goes.
  EXPECT_TRUE(wait_for_detached_threads(std::chrono::seconds(30)));
  desktop.while_asking_drive = nullptr;
  EXPECT_FALSE(w.reading());
  EXPECT_TRUE(w.is_open());
  EXPECT_EQ(w.state_line(), u"読み込みを止めました。F5 で読み直します。");
  EXPECT_EQ(w.list(RecordFolderWindow::kSeriesPage).row_count(), 0);
  press_key(w.list(RecordFolderWindow::kSeriesPage).hwnd(), VK_ESCAPE);
  EXPECT_FALSE(w.is_open());
}

TEST_F(RecordFolder, TheRecordsPagesFillBeforeTheCheckIsRead) {
  Form1& f = start_fixture();
  // The menu's command, which pumps no messages as a key press would.
  SendMessageW(f.hwnd(), WM_COMMAND, kMnuRecordFolder, 0);
  RecordFolderWindow& w = *f.record_folder_window();
  EXPECT_EQ(w.state_line(), u"録画を読んでいます。");
  // The window's messages one by one, up to the one that says the records
  // are read: whatever the thread has read since, the check is not shown yet.
  bool records_read = false;
  for (int i = 0; i < 5000 && !records_read; ++i) {
    MSG msg;
    while (!records_read && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      records_read = msg.message == RecordFolderWindow::kRecordsReadMessage;
    }
    if (!records_read) Sleep(2);
  }
  ASSERT_TRUE(records_read);
  EXPECT_TRUE(w.checking());
  EXPECT_EQ(w.state_line(), u"点検しています。");
  EXPECT_EQ(w.list(RecordFolderWindow::kSeriesPage).row_count(), 5);
  EXPECT_EQ(w.list(RecordFolderWindow::kLargestPage).row_count(), 7);
  EXPECT_EQ(w.list(RecordFolderWindow::kCheckPage).row_count(), 0);
  EXPECT_NE(w.disk_bar().legend_text().find(u"ゴミ箱 3.0 GB"), Text::npos);

  wait_for_reading();
  EXPECT_FALSE(w.checking());
  EXPECT_EQ(w.list(RecordFolderWindow::kCheckPage).row_count(), 3);
  EXPECT_EQ(w.state_line(), u"7 件の録画を読みました。");
}

TEST_F(RecordFolder, ReadsAgainOnceAfterABatchDeletion) {
  Form1& f = start_fixture(u"ゴミ箱=0\r\n");
  RecordFolderWindow& w = open_window();
  EXPECT_EQ(w.readings_started(), 1);
  f.list1.select_all(false);
  f.list1.set_selected(0, true);
  f.list1.set_selected(1, true);
  desktop.answers = {IDYES, IDOK};
  // While the main window's boxes are up, this window waits.
  bool enabled_during_box = true;
  desktop.while_shown = [&] { enabled_during_box = IsWindowEnabled(w.hwnd()) != FALSE; };
  f.delete_selected_command();
  EXPECT_FALSE(enabled_during_box);
  EXPECT_TRUE(IsWindowEnabled(w.hwnd()));
  wait_for_reading();
  EXPECT_EQ(w.readings_started(), 2);
  EXPECT_EQ(w.report().records.size(), 5u);
}

TEST_F(RecordFolder, TheKeyWaitsWhileACommandRuns) {
  Form1& f = start_fixture();
  f.set_controls_enabled(false);
  press_key(f.list1.hwnd(), 'I', false, true);
  EXPECT_FALSE(f.record_folder_window() && f.record_folder_window()->is_open());
  f.set_controls_enabled(true);
  SendMessageW(f.hwnd(), WM_COMMAND, kMnuRecordFolder, 0);
  ASSERT_TRUE(f.record_folder_window() && f.record_folder_window()->is_open());
  wait_for_reading();
  // A second Ctrl+I brings it forward; closing the main window closes it.
  SetActiveWindow(f.hwnd());
  press_key(f.list1.hwnd(), 'I', false, true);
  EXPECT_EQ(f.record_folder_window()->readings_started(), 1);
  f.close_window();
  EXPECT_FALSE(f.record_folder_window()->is_open());
}

TEST_F(RecordFolder, ARecordsIndexNamesItsFolderInTheFolderList) {
  Form1& f = start_fixture(u"ゴミ箱=0\r\n");
  // A deleted recording's line goes, its folder's place in the folder list
  // stays until the next scan: the window reads the folders after it.
  f.list1.select_all(false);
  f.list1.set_selected(1, true);
  desktop.answers = {IDYES, IDOK};
  f.delete_selected_command();
  ASSERT_EQ(f.list1.count(), 6);
  ASSERT_EQ(f.dir1.count(), 7);
  RecordFolderWindow& w = open_window();
  ASSERT_EQ(w.report().records.size(), 6u);
  for (const RecordingRecord& r : w.report().records) {
    SCOPED_TRACE(to_utf8(r.name));
    ASSERT_LT(r.index, f.dir1.count());
    EXPECT_EQ(f.dir1.name(r.index), r.name);
  }
}

TEST_F(RecordFolder, TypedLettersGoToTheNextRowThatStartsWithThem) {
  // 大きい順, largest first: Alpha, beta, Charlie, Delta, Bravo.
  const struct {
    const char16_t* name;
    const char16_t* title;
    unsigned long long mib;
  } made[] = {{u"20-01-01-21-00-00-A", u"Alpha", 500},
              {u"20-01-02-21-00-00-B", u"beta", 400},
              {u"20-01-03-21-00-00-C", u"Charlie", 300},
              {u"20-01-04-21-00-00-D", u"Delta", 200},
              {u"20-01-05-21-00-00-E", u"Bravo", 100}};
  for (const auto& m : made) {
    add_recording({m.name, m.title, u""});
    write_video(m.name, m.mib * kMiB);
  }
  write_settings(u"");
  start_shown(vostrela_config());
  RecordFolderWindow& w = open_window();
  w.show_page(RecordFolderWindow::kLargestPage);
  ReportList& largest = w.list(RecordFolderWindow::kLargestPage);
  SetFocus(largest.hwnd());
  ListView_SetItemState(largest.hwnd(), 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  const auto selected = [&] { return ListView_GetNextItem(largest.hwnd(), -1, LVNI_SELECTED); };
  // Letters typed apart start a new search; typed together, they extend it.
  const struct {
    const char* typed;
    int row;  // where the selection is then
  } steps[] = {
      {"b", 1},   // beta, whatever its case
      {"b", 4},   // the same letter again: the next row that starts with it
      {"b", 1},   // and round to the first again
      {"de", 3},  // Delta
      {"x", 3},   // no row: the selection stays
      {"C", 2},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.typed);
    for (const char* c = step.typed; *c; ++c) {
      PostMessageW(largest.hwnd(), WM_CHAR, static_cast<WPARAM>(*c), 1);
      form().scan_view().pump_events();
    }
    EXPECT_EQ(selected(), step.row);
    Sleep(1100);  // longer than a search waits for its next letter
  }
}

TEST_F(RecordFolder, ANumberOfAnyLengthGetsAnAnswer) {
  start_fixture();
  RecordFolderWindow& w = open_window();
  const Text zeros(400, u'0');
  const struct {
    Text size;
    Text keep;
    const char16_t* message;
  } cases[] = {
      {u"1" + Text(310, u'0'), u"0", u"空ける容量は 1,000,000,000 GB までにしてください。"},
      {u"0." + zeros + u"1", u"0", u""},
      {u"1000000000.1", u"0", u"空ける容量は 1,000,000,000 GB までにしてください。"},
      {u"1.5", u"1" + zeros, u"残す録画の数は 10,000 までにしてください。"},
      {u"1.5", u"2.5", u"残す録画の数は 0 以上の整数で入力してください。"},
      {u"-1", u"0", u"空ける容量は数字 (全角も可) と小数点で入力してください。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.size.substr(0, 20)) + " " + to_utf8(c.keep.substr(0, 20)));
    w.plan_size_edit().set_text(c.size);
    w.plan_keep_edit().set_text(c.keep);
    w.propose();
    EXPECT_EQ(w.plan_size_message(), c.message);
  }
}

TEST_F(RecordFolder, ThePlanPageShowsThePlanForItsDefaultsOnceTheRecordsAreRead) {
  start_fixture();
  RecordFolderWindow& w = open_window();
  // Nothing pressed: the default 1.0 GB takes the drama's three episodes.
  EXPECT_EQ(w.plan_size_edit().text(), u"1.0");
  EXPECT_EQ(w.list(RecordFolderWindow::kPlanPage).row_count(), 3);
  EXPECT_EQ(w.plan_lines().substr(0, 17), u"提案 3 件、合計 0.9 GB。");
  EXPECT_EQ(w.current_page(), RecordFolderWindow::kSeriesPage);
}

TEST_F(RecordFolder, OnANetworkPathThePlanSaysNothingIsProposed) {
  // No folder is read: what the plan says comes from the path alone.
  RecordFolderSnapshot snapshot;
  snapshot.recordfolder = u"\\\\nas\\rec";
  RecordFolderWindow::Setup setup;
  setup.caption = u"録画フォルダ - vostrel";
  setup.recycle = true;
  RecordFolderWindow w(desktop, setup);
  ASSERT_TRUE(w.open(GetDesktopWindow(), snapshot));
  MSG message;
  for (int i = 0; i < 5000 && !w.showing_last_reading(); ++i) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(2);
  }
  w.plan_size_edit().set_text(u"2");
  w.propose();
  EXPECT_EQ(w.list(RecordFolderWindow::kPlanPage).row_count(), 0);
  EXPECT_EQ(w.plan_lines(),
            u"録画フォルダがネットワーク上にあり、ここでは削除しないため、何も提案しません。\r\n目標に 2.0 GB 足りません。");
  w.close();
}

TEST_F(RecordFolder, AFailedCopyIsSaid) {
  start_fixture();
  RecordFolderWindow& w = open_window();
  ReportList& series = w.list(RecordFolderWindow::kSeriesPage);
  select_rows(series, {0});
  SetFocus(series.hwnd());
  // Another program holds the clipboard open.
  OtherProgramWindow other;
  ASSERT_TRUE(OpenClipboard(other.hwnd()));
  press_key(series.hwnd(), 'C', false, true);
  CloseClipboard();
  EXPECT_EQ(w.state_line(), u"クリップボードに書き込めませんでした。ほかのプログラムが使っています。");
  press_key(series.hwnd(), 'C', false, true);
  EXPECT_EQ(w.state_line(), u"7 件の録画を読みました。");
}

}  // namespace
}  // namespace vostrel::test
