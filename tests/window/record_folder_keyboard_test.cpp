// The record folder window by keyboard alone: 提案 leaves the proposed rows
// selected in a list that has the focus, Enter selects a page's rows in the
// main list, a message goes once the page's content or the user's input
// changes, and a bad value in the plan's fields leaves no old proposal.
#include <windows.h>

#include <commctrl.h>

#include "record_folder_fixture.h"

namespace vostrel::test {
namespace {

using RecordFolderKeys = RecordFolder;

TEST_F(RecordFolderKeys, ProposeThenEnterSelectsTheProposalInTheMainList) {
  Form1& f = start_fixture();
  RecordFolderWindow& w = open_window();
  w.show_page(RecordFolderWindow::kPlanPage);
  ASSERT_EQ(GetFocus(), w.plan_size_edit().hwnd());
  w.plan_size_edit().set_text(u"0.4");
  press_key(w.plan_size_edit().hwnd(), VK_RETURN);
  ReportList& plan = w.list(RecordFolderWindow::kPlanPage);
  // The drama's first two episodes: 200 and 300 MiB.
  ASSERT_EQ(plan.row_count(), 2);
  EXPECT_EQ(plan.selected_rows().size(), 2u);
  EXPECT_EQ(GetFocus(), plan.hwnd());
  press_key(plan.hwnd(), VK_RETURN);
  EXPECT_EQ(selected_positions(), (std::vector<int>{0, 1}));
  EXPECT_EQ(GetFocus(), f.list1.hwnd());
  EXPECT_EQ(w.state_line(), u"2 件を一覧で選択しました。");
}

TEST_F(RecordFolderKeys, EnterInEveryPagesList) {
  start_fixture();
  RecordFolderWindow& w = open_window();
  w.plan_size_edit().set_text(u"0.4");
  w.propose();
  const struct {
    RecordFolderWindow::Page page;
    std::vector<int> selected;  // in the main list, after Enter on the first row
  } pages[] = {
      {RecordFolderWindow::kSeriesPage, {0, 1, 2}},  // サザエさん
      {RecordFolderWindow::kLargestPage, {6}},       // the largest, without metadata
      {RecordFolderWindow::kPlanPage, {0}},
      {RecordFolderWindow::kCheckPage, {4}},  // 映画, still recording
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    w.bring_forward();
    w.show_page(p.page);
    ReportList& list = w.list(p.page);
    SetFocus(list.hwnd());
    select_rows(list, {0});
    press_key(list.hwnd(), VK_RETURN);
    EXPECT_EQ(selected_positions(), p.selected);
    // Nothing selected: said, and the main list as it was.
    w.bring_forward();
    SetFocus(list.hwnd());
    select_rows(list, {});
    press_key(list.hwnd(), VK_RETURN);
    EXPECT_EQ(w.state_line(), u"選択した行がありません。");
    EXPECT_EQ(selected_positions(), p.selected);
  }
}

TEST_F(RecordFolderKeys, AMessageGoesWhenThePageOrTheInputChanges) {
  start_fixture();
  RecordFolderWindow& w = open_window();
  ReportList& series = w.list(RecordFolderWindow::kSeriesPage);
  const Text read = u"7 件の録画を読みました。";
  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"another row selected", [&] { select_rows(series, {1}); }},
      {"another page", [&] { w.show_page(RecordFolderWindow::kLargestPage); }},
      {"a proposal", [&] { w.propose(); }},
      {"read again", [&] { w.read_again(), wait_for_reading(); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    w.show_page(RecordFolderWindow::kSeriesPage);
    select_rows(series, {0});
    w.select_in_main_list();
    ASSERT_EQ(w.state_line(), u"3 件を一覧で選択しました。");
    c.change();
    EXPECT_EQ(w.state_line(), read);
  }
}

TEST_F(RecordFolderKeys, ABadValueLeavesNoOldProposalAndGoesWithTheEdit) {
  start_fixture();
  RecordFolderWindow& w = open_window();
  ReportList& plan = w.list(RecordFolderWindow::kPlanPage);
  w.plan_size_edit().set_text(u"0.4");
  w.propose();
  ASSERT_EQ(plan.row_count(), 2);
  for (TextBox* field : {&w.plan_size_edit(), &w.plan_keep_edit()}) {
    SCOPED_TRACE(field == &w.plan_size_edit() ? "size" : "keep");
    w.plan_size_edit().set_text(u"0.4");
    w.plan_keep_edit().set_text(u"0");
    w.propose();
    ASSERT_EQ(plan.row_count(), 2);
    field->set_text(u"abc");
    w.propose();
    EXPECT_NE(w.plan_size_message(), u"");
    EXPECT_EQ(plan.row_count(), 0);
    EXPECT_EQ(w.plan_lines(), u"");
    // The field in error has the focus, its text selected for typing over.
    EXPECT_EQ(GetFocus(), field->hwnd());
    // What was said of the old value goes as the value changes.
    field->set_text(u"1");
    EXPECT_EQ(w.plan_size_message(), u"");
  }
}

}  // namespace
}  // namespace vostrel::test
