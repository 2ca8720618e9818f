#pragma once
// The record folder window's tests: a fixture folder, the window opened by
// Ctrl+I and read, and the cells of a page's column.
#include <windows.h>

#include <commctrl.h>

#include <initializer_list>
#include <vector>

#include "window_fixture.h"

namespace vostrel::test {

// In folder order (vostrela): a series of three episodes with tags and
// markers, a protected recording, one still marked as recording since long
// ago, one with a foreign subfolder, one without a metadata file.
inline const Recording kRecordFolderRecordings[] = {
    {u"20-01-01-21-00-00-A", u"[字]サザエさん 第1話", u""},
    {u"20-01-08-21-00-00-B", u"サザエさん 第2話「嵐」", u""},
    {u"20-01-15-21-00-00-C", u"【新】サザエさん　第３話", u""},
    {u"20-02-01-10-00-00-D", u"ニュース", u"", u"1"},
    {u"20-02-02-10-00-00-E", u"映画", u"", u"65535"},
    {u"20-02-03-10-00-00-F", u"特集", u""},
    {u"20-02-04-10-00-00-G", u"", u"", u"0", true, false},
};
inline constexpr unsigned long long kMiB = 1ull << 20;

class RecordFolder : public WindowTest {
 protected:
  // The recordings above, their videos 200, 300, ... 800 MiB.
  Form1& start_fixture(const Text& settings = u"ゴミ箱=1\r\n") {
    unsigned long long size = 100;
    for (const Recording& r : kRecordFolderRecordings) {
      add_recording(r);
      write_video(r.name, (size += 100) * kMiB);
    }
    work.make_folder(u"rec\\20-02-03-10-00-00-F\\編集");
    write_settings(settings);
    return start_shown(vostrela_config());
  }
  RecordFolderWindow& open_window() {
    press_key(form().list1.hwnd(), 'I', false, true);
    RecordFolderWindow* w = form().record_folder_window();
    EXPECT_TRUE(w && w->is_open());
    wait_for_reading();
    return *w;
  }
  void wait_for_reading() {
    RecordFolderWindow* w = form().record_folder_window();
    for (int i = 0; i < 5000 && w && !w->showing_last_reading(); ++i) {
      form().scan_view().pump_events();
      Sleep(2);
    }
    form().scan_view().pump_events();
  }
  std::vector<Text> column(ReportList& list, int column) {
    std::vector<Text> cells;
    for (int p = 0; p < list.row_count(); ++p) cells.push_back(list.cell_text(list.row_at(p), column));
    return cells;
  }
  void select_rows(ReportList& list, std::initializer_list<int> positions) {
    ListView_SetItemState(list.hwnd(), -1, 0, LVIS_SELECTED);
    for (int p : positions) ListView_SetItemState(list.hwnd(), p, LVIS_SELECTED, LVIS_SELECTED);
  }
  std::vector<Text> main_selected_titles() {
    std::vector<Text> titles;
    for (int p : selected_positions()) titles.push_back(form().list1.line(p).substr(0, 2));
    return titles;
  }
};

}  // namespace vostrel::test
