// The last resort: an exception that a handler lets escape from a window
// procedure is caught at the procedure, never crossing the system's frames,
// and handed on; the main window's handler says it in a box and ends the
// program.
#include <windows.h>

#include <commctrl.h>

#include <stdexcept>

#include "window/shell/unexpected_error.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

class UnexpectedError : public WindowTest {
 protected:
  ~UnexpectedError() override { set_unexpected_error_handler(nullptr); }
};

TEST_F(UnexpectedError, AnExceptionFromAHandlerIsCaughtAtItsWindowProcedure) {
  for (const char16_t* name : {u"20-01-01-21-00-00-A", u"20-01-08-21-00-00-B"}) add_recording({name, u"ドラマ"});
  RecordFolderSnapshot snapshot;
  snapshot.recordfolder = record_folder();
  snapshot.folder_names = {u"20-01-01-21-00-00-A", u"20-01-08-21-00-00-B"};
  RecordFolderWindow::Setup setup;
  setup.caption = u"録画フォルダ - vostrel";
  setup.select_in_list = [](const std::vector<Text>&) -> int { throw std::runtime_error("no list"); };
  RecordFolderWindow w(desktop, setup);
  std::vector<Text> said;
  set_unexpected_error_handler([&said](const Text& what) { said.push_back(what); });
  ASSERT_TRUE(w.open(GetDesktopWindow(), snapshot));
  MSG message;
  for (int i = 0; i < 5000 && !w.showing_last_reading(); ++i) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(2);
  }
  ReportList& series = w.list(RecordFolderWindow::kSeriesPage);
  ASSERT_EQ(series.row_count(), 1);
  ListView_SetItemState(series.hwnd(), 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Enter in the list (its subclass) and a click on "一覧で選択" (the window's own procedure).
  SendMessageW(series.hwnd(), WM_KEYDOWN, VK_RETURN, 1);
  const HWND button = FindWindowExW(w.hwnd(), nullptr, L"Button", L"一覧で選択(&S)");
  ASSERT_TRUE(button);
  SendMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(said, (std::vector<Text>{u"no list", u"no list"}));
  EXPECT_TRUE(w.is_open());
  w.close();
}

TEST_F(UnexpectedError, TheMainWindowSaysItAndEndsTheProgram) {
  add_recording({u"20-01-01-21-00-00-A", u"ドラマ"});
  write_settings(u"");
  start_shown(vostrela_config());
  try {
    throw std::out_of_range("stod");
  } catch (...) {
    report_unexpected_error();
  }
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text, u"予期しないエラーが起きたため、vostrela を終了します。\r(stod)");
  EXPECT_EQ(desktop.shown[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
  MSG quit;
  ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 3u);
}

}  // namespace
}  // namespace vostrel::test
