#include <windows.h>

#include "text/codepage.h"
#include "text/wide.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

class ListLog : public WindowTest {
 protected:
  Form1& start_two() {
    add_recording({u"12-03-05-10-43-00-News", u"録画", u"", u"1"});  // protected: the line ends in blanks
    add_recording({u"12-03-06-10-43-00-News", u"Asa", u"", u"0"});
    write_settings(u"");
    return start(vostrela_config());
  }
  std::string log() { return work.read(u"vostrel.log"); }
  // The block a request appends: each line in code page 932 with CR LF.
  static std::string block(const std::vector<Text>& lines) {
    std::string bytes;
    for (const Text& line : lines) bytes += encode_cp932(line) + "\r\n";
    return bytes;
  }
};

TEST_F(ListLog, AppendsTheStatusLineAndEveryLine) {
  Form1& f = start_two();
  f.status_bar1.set_panel_text(u"2 個のオブジェクト");
  const std::vector<Text> first = {u"2 個のオブジェクト", f.list1.line(0), f.list1.line(1)};
  ASSERT_EQ(f.list1.line(0).substr(f.list1.line(0).size() - 8), u"0000    ");
  f.list_log_command();
  EXPECT_EQ(log(), block(first));
  // A second request appends a second block; an empty status line is an empty first line.
  f.status_bar1.set_panel_text(u"");
  f.list1.set_selected(1, true);  // the selection plays no part
  f.list_log_command();
  EXPECT_EQ(log(), block(first) + block({u"", f.list1.line(0), f.list1.line(1)}));
  EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(ListLog, AnEmptyListGivesTheStatusLineAlone) {
  work.write(u"vostrel.log", "earlier\r\n");
  Form1& f = start_two();
  f.list1.clear();
  f.status_bar1.set_panel_text(u"status");
  f.list_log_command();
  EXPECT_EQ(log(), "earlier\r\nstatus\r\n");
}

TEST_F(ListLog, ALogThatCannotBeOpenedIsReportedAndLeftAsItWas) {
  // Root under Wine writes to a read-only file; a log held open without
  // sharing (as another program holding it) or a folder of its name cannot
  // be opened under any user.
  const std::string before = "earlier\r\n";
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "held open" : "a folder");
    desktop.shown.clear();
    HANDLE holder = INVALID_HANDLE_VALUE;
    if (held) {
      work.write(u"vostrel.log", before);
      holder = CreateFileW(wide(work / u"vostrel.log"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
      ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    } else {
      ASSERT_TRUE(DeleteFileW(wide(work / u"vostrel.log")));
      work.make_folder(u"vostrel.log");
    }
    Form1& f = start_two();
    const std::vector<Text> lines_before = lines();
    f.list_log_command();
    if (held) CloseHandle(holder);
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, u"vostrel.log を開けませんでした。\r一覧は記録されていません。");
    EXPECT_EQ(desktop.shown[0].title, u"vostrela");
    EXPECT_EQ(desktop.shown[0].flags, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    if (held) {
      EXPECT_EQ(log(), before);
    } else {
      EXPECT_TRUE(work.entries(u"vostrel.log").empty());
    }
    EXPECT_EQ(lines(), lines_before);
    EXPECT_TRUE(f.controls_enabled());
  }
}

}  // namespace
}  // namespace vostrel::test
