// The edit command: what it writes, what it refuses, and that a refusal or a
// failure leaves the metadata file byte for byte.
#include <new>

#include "text/codepage.h"
#include "text/wide.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

// Shown when the metadata file cannot be read: it is missing, undecodable, or locked against
// reading.
constexpr char16_t kReadError[] = u"対象読み取りエラー";
// Shown when the file can be read but not written, and also when the rescan after a write throws.
constexpr char16_t kWriteError[] = u"対象が書き込みを許可されていない可能性があります";

const Text kEditedA = u"12-03-05-10-43-00-A";
const Text kEditedB = u"12-03-06-10-43-00-B";

class EditCommand : public WindowTest {
 protected:
  // Two recordings in folder order; the first is current after the start.
  Form1& start_two(const Recording& first) {
    // Callers give only the fields; the folder name is always kEditedA.
    Recording a = first;
    a.name = kEditedA;
    // Cases in a loop reuse this folder, so the previous iteration's file is removed first.
    DeleteFileW(wide(gno_path(kEditedA)));  // left by an earlier case
    add_recording(a);
    add_recording({kEditedB, u"Second", u"", u"0"});
    write_settings(u"");
    return start(vostrela_config());
  }
  Text gno_path(const Text& name) const { return record_folder() + u"\\" + name + u"\\" + name + u"-0.gno"; }
  // Raw bytes, so tests can compare the file byte for byte.
  std::string gno(const Text& name) const { return work.read(u"rec\\" + name + u"\\" + name + u"-0.gno"); }
  // A folder that appears after the start shows only after a rescan.
  void add_later_folder() {
    // The count is taken before the folder is added, so only a rescan can push the list past it.
    lines_at_start_ = form().list1.count();
    // The suffix a, b, … keeps repeated calls within one test from colliding.
    add_recording({u"12-03-07-10-43-00-C" + Text(1, static_cast<char16_t>(u'a' + later_folders_++)), u"Later"});
  }
  bool rescanned() { return form().list1.count() > lines_at_start_; }
  std::vector<Text> messages() const {
    std::vector<Text> texts;
    // Only the texts, so tests compare the count and order of messages at once.
    for (const ShownMessage& m : desktop.shown) texts.push_back(m.text);
    return texts;
  }

 private:
  int lines_at_start_ = 0;
  int later_folders_ = 0;
};

TEST_F(EditCommand, WithoutChangeRewritesTheFileAsOneLineAndRescans) {
  Form1& f = start_two({u"", u"Title", u"Sup", u"0"});
  add_later_folder();
  f.edit_command();
  EXPECT_TRUE(desktop.shown.empty());
  // The file becomes the four elements in fixed order, with ".mpg" added to the folder name, then
  // CRLF.
  EXPECT_EQ(gno(kEditedA), "<title>Title</title><supplement>Sup</supplement><protect>0</protect><filename>" +
                         to_utf8(kEditedA) + ".mpg</filename>\r\n");
  EXPECT_TRUE(rescanned());
  // The first line stays current after the rescan.
  EXPECT_EQ(f.list1.current(), 0);
  EXPECT_TRUE(f.controls_enabled());
  EXPECT_TRUE(f.list1.visible());
}

TEST_F(EditCommand, WritesTheBoxesAndTheCheckBox) {
  const struct {
    const char* name;
    const char16_t* protect;  // in the file before
    bool check;               // the check box when editing
    const char16_t* title;
    std::string written;  // the elements, as the file then holds them
    // The last three characters of the list line: "   " for protect 65535, "off" for 0.
    const char16_t* line_end;  // status code of the rescanned line
  } cases[] = {
      {"a recording in progress becomes protected", u"65535", true, u"New",
       "<title>New</title><supplement>s</supplement><protect>1</protect>", u"   "},
      {"unchecking unprotects", u"1", false, u"New", "<title>New</title><supplement>s</supplement><protect>0</protect>",
       u"off"},
      {"line breaks are written as typed", u"0", false, u"Two\r\nLines",
       "<title>Two\r\nLines</title><supplement>s</supplement><protect>0</protect>", u"off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.shown.clear();
    Form1& f = start_two({u"", u"Old", u"s", c.protect});
    f.text1.set_text(c.title);
    f.check1.set_checked(c.check);
    f.edit_command();
    EXPECT_TRUE(desktop.shown.empty());
    // Only the prefix is compared; the filename element follows.
    EXPECT_EQ(gno(kEditedA).substr(0, c.written.size()), c.written);
    const Text line = f.list1.line(0);
    EXPECT_EQ(line.substr(line.size() - 3), c.line_end);
  }
  // Reading joins the lines again.
  EXPECT_EQ(form().list1.line(0).substr(0, 8), u"TwoLines");
}

TEST_F(EditCommand, RefusalsAndFailuresLeaveTheFileAsItWas) {
  const struct {
    const char* name;
    Recording recording;
    std::string bytes;        // written as the metadata file instead, when not empty
    const char16_t* title;    // typed into the title box, when not empty
    Text message;
  } cases[] = {
      {"no protect element", {u"", u"T", u"s", u""}, "", u"", u".gno error"},
      {"no supplement element", {}, "<title>T</title><protect>0</protect><filename>f</filename>", u"", u".gno error"},
      {"no metadata file", {u"", u"T", u"s", u"0", true, false}, "", u"Typed", kReadError},
      {"a marker beyond position 32767",
       {},
       std::string(32767, ' ') + "<title>T</title><supplement></supplement><protect>0</protect><filename>f</filename>",
       u"", kReadError},
      {"bytes that do not decode",
       {},
       "<title>T</title><supplement></supplement><protect>0</protect><filename>f\x85\x40</filename>", u"",
       kReadError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.shown.clear();
    Form1& f = start_two(c.recording);
    // Replaced after the start, so the edit reads these bytes.
    if (!c.bytes.empty()) write_metadata(kEditedA, c.bytes);
    if (*c.title) f.text1.set_text(c.title);
    // Captured after any replacement, so this is what must survive.
    const std::string before = gno(kEditedA);
    add_later_folder();
    f.edit_command();
    EXPECT_EQ(messages(), std::vector<Text>{c.message});
    EXPECT_EQ(desktop.shown[0].flags, UINT(MB_OK));
    EXPECT_EQ(desktop.shown[0].title, u"vostrela");
    EXPECT_EQ(gno(kEditedA), before);
    // A refusal never rescans.
    EXPECT_FALSE(rescanned());
    EXPECT_TRUE(f.controls_enabled());
  }
}

TEST_F(EditCommand, AFileInUseOrReadOnlyKeepsItsBytes) {
  const struct {
    const char* name;
    bool read_only;
    DWORD share;  // of a program holding the file open
    const char16_t* message;
  } cases[] = {
      {"held open by a program that lets it be read", false, FILE_SHARE_READ, kWriteError},
      {"held open without sharing: it cannot even be read", false, 0, kReadError},
      {"read-only", true, 0, kWriteError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.shown.clear();
    Form1& f = start_two({u"", u"Title", u"Sup", u"0"});
    const std::string before = gno(kEditedA);
    f.text1.set_text(u"New title");
    add_later_folder();
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.read_only) {
      ASSERT_TRUE(SetFileAttributesW(wide(gno_path(kEditedA)), FILE_ATTRIBUTE_READONLY));
    } else {
      held = CreateFileW(wide(gno_path(kEditedA)), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    f.edit_command();
    // Closed and made writable before gno reads it: with share 0 the read would fail, and the next
    // case needs a normal file.
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    SetFileAttributesW(wide(gno_path(kEditedA)), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(messages(), std::vector<Text>{c.message});
    EXPECT_EQ(gno(kEditedA), before);
    EXPECT_FALSE(rescanned());
    EXPECT_EQ(f.text1.text(), u"New title");  // the pane keeps what the user typed
  }
}

TEST_F(EditCommand, TextTheFileCannotHoldIsRefusedNamingTheCharacter) {
  const struct {
    const char* name;
    const char16_t* title;
    const char16_t* supplement;
    Text message;
  } cases[] = {
      {"title", u"Caf\u00e9", u"s", u"タイトルの「\u00e9」(U+00E9) は\r.gno ファイルに書き込めない文字です。"},
      {"supplement, outside the 16-bit range", u"T", u"ok \U0001F600 x",
       u"補足の「\U0001F600」(U+1F600) は\r.gno ファイルに書き込めない文字です。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.shown.clear();
    Form1& f = start_two({u"", u"Title", u"Sup", u"0"});
    const std::string before = gno(kEditedA);
    f.text1.set_text(c.title);
    f.text2.set_text(c.supplement);
    add_later_folder();
    f.edit_command();
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text.substr(0, c.message.size()), c.message);
    // Unlike the other refusals, this one carries an exclamation icon.
    EXPECT_EQ(desktop.shown[0].flags, UINT(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(gno(kEditedA), before);
    EXPECT_FALSE(rescanned());
  }
}

TEST_F(EditCommand, FolderIndexZeroShowsItsNewTitleAndTheOldPositionIsReselected) {
  add_recording({u"12-03-05-10-43-00-A", u"Asa", u"", u"0"});
  add_recording({u"12-03-06-10-43-00-B", u"Mado", u"", u"0"});
  add_recording({u"12-03-07-10-43-00-C", u"Weekly", u"", u"0"});
  write_settings(u"");
  // Lines are sorted by title here, so a new title moves the line.
  Form1& f = start();  // sorted: Asa (folder index 0) is current
  ASSERT_EQ(f.text1.text(), u"Asa");
  f.text1.set_text(u"Zed");
  f.edit_command();
  EXPECT_TRUE(desktop.shown.empty());
  ASSERT_EQ(f.list1.count(), 3);
  EXPECT_EQ(f.list1.line(2).substr(0, 3), u"Zed");
  // The four characters before the status are the folder index, which stays 0000.
  EXPECT_EQ(f.list1.line(2).substr(f.list1.line(2).size() - 8, 4), u"0000");
  // By position: the recording that moved up into place 0 is now shown.
  EXPECT_EQ(f.list1.current(), 0);
  EXPECT_EQ(f.text1.text(), u"Mado");
  f.close_window();
  // Closing writes the cache, which pairs folder names with the new title.
  const std::string cache = work.read(u"vostrel.tmp");
  EXPECT_NE(cache.find("12-03-05-10-43-00-A,Zed"), std::string::npos);
  EXPECT_EQ(cache.find("Asa"), std::string::npos);
}

TEST_F(EditCommand, F4EditsWhileTheButtonIsDisabled) {
  Form1& f = start_two({u"", u"T", u"s", u""});  // no protect element: the pane disables Command1
  f.list1.set_current(1);
  f.list1.set_current(0);
  ASSERT_FALSE(f.command1.enabled());
  PostMessageW(f.list1.hwnd(), WM_KEYDOWN, VK_F4, 0);
  // The posted F4 is delivered only when events are pumped.
  f.scan_view().pump_events();
  EXPECT_EQ(messages(), std::vector<Text>{u".gno error"});
}

TEST_F(EditCommand, ALineWhoseFolderIsNotInTheFolderListDoesNothing) {
  Form1& f = start_two({u"", u"Title", u"Sup", u"0"});
  const std::string before = gno(kEditedA);
  // A hand-added line with folder index 0099 matches neither of the two folders.
  f.list1.add(u"Stray               12/03/05 10:43 0099 off");
  f.list1.set_current(f.list1.count() - 1);
  f.edit_command();
  f.delete_command();
  EXPECT_TRUE(desktop.shown.empty());
  EXPECT_TRUE(desktop.explorer_opened.empty());
  EXPECT_EQ(gno(kEditedA), before);
  EXPECT_EQ(f.list1.count(), 3);
  EXPECT_TRUE(f.controls_enabled());
}

// A scan that runs out of memory half-way: at its first turn after a line.
class FailingScanForm : public Form1 {
 public:
  FailingScanForm(ProgramConfig config, Desktop& desktop) : Form1(std::move(config), desktop) {
    // Wraps the form's scan clock, keeping a copy of the old one; once a line is listed and
    // fail_scan is set, the next tick throws.
    scan_view().clock = [this, clock = scan_view().clock] {
      if (fail_scan && list1.count() > 0) throw std::bad_alloc();
      return clock();
    };
  }
  bool fail_scan = false;
};

TEST_F(EditCommand, AFailingRescanLeavesTheWindowUsable) {
  add_recording({kEditedA, u"Title", u"Sup", u"0"});
  write_settings(u"");
  // The cast holds because the form passed in is a FailingScanForm.
  auto& f = static_cast<FailingScanForm&>(start_form(std::make_unique<FailingScanForm>(vostrela_config(), desktop)));
  f.text1.set_text(u"New");
  f.fail_scan = true;
  f.edit_command();
  // The rescan's failure is reported as the write error, though the file was written.
  EXPECT_EQ(messages(), std::vector<Text>{kWriteError});
  EXPECT_NE(gno(kEditedA).find("<title>New</title>"), std::string::npos);  // the write itself was done
  EXPECT_TRUE(f.controls_enabled());
  EXPECT_TRUE(f.list1.enabled());
  EXPECT_TRUE(f.list1.visible());
  EXPECT_FALSE(f.progress_bar1.visible());
  f.fail_scan = false;
  // A later refresh, with failures off, lists the new title.
  f.refresh_command();
  EXPECT_EQ(f.list1.line(0).substr(0, 3), u"New");
}

}  // namespace
}  // namespace vostrel::test
