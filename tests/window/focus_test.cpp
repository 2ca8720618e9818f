// The keyboard focus after every command: the control that had it gets it
// back (after a deletion, the recording list), also after the command's
// message boxes and after another program came to the front, without the
// window activating itself; so the keys work without a click.
#include <memory>
#include <thread>

#include "catalogue/recording_folder.h"
#include "text/codepage.h"
#include "text/wide.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

// In folder order (vostrela): A to D deletable, E without a supplement
// element (the edit refuses it), F with a foreign subfolder.
Text name_of(char letter) { return u"12-03-0" + Text(1, static_cast<char16_t>(u'1' + (letter - 'A'))) + u"-10-00-00-" + Text(1, static_cast<char16_t>(letter)); }

class Focus : public WindowTest {
 protected:
  Form1& start_recordings(const Text& settings = u"ゴミ箱=0\r\n") {
    delete_folder_for_good(record_folder());
    work.make_folder(u"rec");
    DeleteFileW(wide(work / u"vostrel.tmp"));
    DeleteFileW(wide(work / u"vostrel.ini2"));
    for (char letter : std::string("ABCD")) {
      add_recording({name_of(letter), u"T" + Text(1, static_cast<char16_t>(letter)), u"S", u"0"});
    }
    write_metadata(name_of('E'), "<title>TE</title><protect>0</protect><filename>e.mpg</filename>");
    add_recording({name_of('F'), u"TF", u"S", u"0"});
    work.make_folder(u"rec\\" + name_of('F') + u"\\編集");
    write_settings(settings);
    Form1& f = start_shown(vostrela_config());
    f.list1.set_current(1);
    return f;
  }
  // Another program's window in front, as Explorer opened by a command.
  void bring_other_program_forward() { other_ = std::make_unique<OtherProgramWindow>(); }
  // The user comes back to the window (Alt+Tab, a click on its caption).
  void come_back(Form1& f) {
    other_.reset();
    SetActiveWindow(f.hwnd());
  }
  std::unique_ptr<OtherProgramWindow> other_;
};

TEST_F(Focus, EachCommandGivesTheFocusBack) {
  using Control = std::function<HWND(Form1&)>;
  const Control list = [](Form1& f) { return f.list1.hwnd(); };
  const auto key = [this](WPARAM code, bool shift = false, bool ctrl = false) {
    return [this, code, shift, ctrl](Form1&) { press_key(GetFocus(), code, shift, ctrl); };
  };
  const auto click = [](Button Form1::*button) {
    return [button](Form1& f) { SendMessageW((f.*button).hwnd(), BM_CLICK, 0, 0); };
  };
  const struct {
    const char* name;
    Control start;
    std::function<void(Form1&)> command;
    std::vector<int> answers;  // the message boxes', in turn
    Control after;
    bool other_program_in_front = false;  // the window waits to be activated again
  } cases[] = {
      {"F5", list, key(VK_F5), {}, list},
      {"the R button", [](Form1& f) { return f.command4.hwnd(); }, click(&Form1::command4), {},
       [](Form1& f) { return f.command4.hwnd(); }},
      {"Shift+Del, Cancel", list, key(VK_DELETE, true), {IDCANCEL}, list},
      {"Shift+Del, Yes", list, key(VK_DELETE, true), {IDYES}, list},
      // Never back to the button: a Space there would start another deletion.
      {"the delete button, Yes", [](Form1& f) { return f.command2.hwnd(); }, click(&Form1::command2), {IDYES}, list},
      {"the delete button, Cancel", [](Form1& f) { return f.command2.hwnd(); }, click(&Form1::command2), {IDCANCEL},
       [](Form1& f) { return f.command2.hwnd(); }},
      {"Shift+Del, No: Explorer in front",
       list,
       [this](Form1& f) {
         desktop.during_open = [this] { bring_other_program_forward(); };
         press_key(f.list1.hwnd(), VK_DELETE, true);
       },
       {IDNO},
       list,
       true},
      {"the foreign-subfolder box, Cancel",
       list,
       [this](Form1& f) {
         f.list1.set_current(5);
         press_key(f.list1.hwnd(), VK_DELETE, true);
       },
       {IDCANCEL},
       list},
      {"F4", list, key(VK_F4), {}, list},
      {"the edit button", [](Form1& f) { return f.command1.hwnd(); }, click(&Form1::command1), {},
       [](Form1& f) { return f.command1.hwnd(); }},
      {"F4 refused: .gno error",
       list,
       [this](Form1& f) {
         f.list1.set_current(4);
         press_key(f.list1.hwnd(), VK_F4);
       },
       {},
       list},
      {"a double-click that opens the video, its player in front",
       list,
       [this](Form1& f) {
         f.combo1.set_current(1);
         desktop.during_open = [this] { bring_other_program_forward(); };
         f.list1_double_click();
       },
       {},
       list,
       true},
      {"a double-click in the history strip",
       [](Form1& f) {
         f.add_history();
         f.list1.set_current(2);
         f.add_history();
         f.list3.set_current(0);
         return f.list3.hwnd();
       },
       [](Form1& f) { f.list3_double_click(); },
       {},
       [](Form1& f) { return f.list3.hwnd(); }},
      {"Ctrl+Del, nothing to delete",
       list,
       [this](Form1& f) {
         f.list1.select_all(false);
         f.list1.set_selected(5, true);
         press_key(f.list1.hwnd(), VK_DELETE, false, true);
       },
       {},
       list},
      {"Ctrl+Del, No", list, key(VK_DELETE, false, true), {IDNO}, list},
      {"Ctrl+Del, Yes and the summary", list, key(VK_DELETE, false, true), {IDYES, IDOK}, list},
      {"Ctrl+Del, Escape part-way",
       list,
       [this](Form1& f) {
         f.list1.select_all(true);
         desktop.while_shown = [this, &f] {
           desktop.while_shown = nullptr;
           PostMessageW(f.list1.hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
         };
         press_key(f.list1.hwnd(), VK_DELETE, false, true);
       },
       {IDYES, IDOK},
       list},
      {"F3 with the bar hidden, reading the bodies",
       list,
       [this](Form1& f) {
         f.find().command();
         SetWindowTextW(f.find_bar.edit.hwnd(), L"TD");
         SendMessageW(f.find_bar.body.hwnd(), BM_CLICK, 0, 0);
         f.find().hide_bar();
         press_key(f.list1.hwnd(), VK_F3);
       },
       {},
       list},
      {"a drag out while another program takes the front",
       list,
       [this](Form1& f) {
         desktop.during_drag = [this](IDataObject*) { bring_other_program_forward(); };
         f.list1_mouse_move(1);
       },
       {},
       list,
       true},
      {"Alt+Tab away and back", [](Form1& f) { return f.text1.hwnd(); },
       [this](Form1&) { bring_other_program_forward(); }, {}, [](Form1& f) { return f.text1.hwnd(); }, true},
      {"a failed deletion, and the start's scan again",
       list,
       [this](Form1& f) {
         const Text video = record_folder() + u"\\" + name_of('B') + u"\\" + name_of('B') + u".mpg";
         work.write(u"rec\\" + name_of('B') + u"\\" + name_of('B') + u".mpg", "video");
         const HANDLE held = CreateFileW(wide(video), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
         press_key(f.list1.hwnd(), VK_DELETE, true);
         CloseHandle(held);
         f.status_tick();  // the startup sequence's tick
       },
       {IDYES, IDOK},
       list},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desktop = ScriptedDesktop();
    Form1& f = start_recordings();
    ASSERT_EQ(GetActiveWindow(), f.hwnd());
    ASSERT_EQ(GetFocus(), f.list1.hwnd());  // as the start leaves it
    SetFocus(c.start(f));
    ASSERT_EQ(GetFocus(), c.start(f));
    desktop.answers.assign(c.answers.begin(), c.answers.end());
    c.command(f);
    if (c.other_program_in_front) {
      // The window did not take the front back by itself.
      EXPECT_NE(GetActiveWindow(), f.hwnd());
      come_back(f);
    }
    EXPECT_TRUE(f.controls_enabled());
    EXPECT_EQ(GetFocus(), c.after(f));
    // And the keys work there: in the list, Down moves the current line.
    if (GetFocus() == f.list1.hwnd() && f.list1.count() > 1) {
      f.list1.set_current(0);
      press_key(GetFocus(), VK_DOWN);
      EXPECT_EQ(f.list1.current(), 1);
    }
    end_form();
  }
}

// With "本文も検索" the first keystroke starts the reading of the bodies: the
// field keeps its focus, its selection and caret, and what is typed meanwhile.
TEST_F(Focus, TypingDuringTheBodyReadIsKept) {
  Form1& f = start_recordings();
  f.find().command();
  SendMessageW(f.find_bar.body.hwnd(), BM_CLICK, 0, 0);
  SetFocus(f.find_bar.edit.hwnd());
  // Each look at the clock is a turn of the event loop, so the keys posted
  // before the first one arrive while the bodies are read.
  auto now = std::chrono::steady_clock::now();
  f.scan_view().clock = [&now] { return now += std::chrono::milliseconds(20); };
  PostMessageW(f.find_bar.edit.hwnd(), WM_CHAR, u'D', 0);
  SendMessageW(f.find_bar.edit.hwnd(), WM_CHAR, u'T', 0);
  f.scan_view().pump_events();
  EXPECT_EQ(f.find_bar.find_text(), u"TD");
  EXPECT_EQ(f.find().bodies().count(), 6);
  EXPECT_EQ(GetFocus(), f.find_bar.edit.hwnd());
  DWORD start = 0, end = 0;
  SendMessageW(f.find_bar.edit.hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);  // the caret after what was typed, nothing selected
  EXPECT_EQ(end, 2u);
  EXPECT_EQ(f.list1.current(), 3);  // the search ran with the text as typed
}

// The real message box under Wine: its owner is disabled and deactivated
// while it is up, and activated again after.
class RealBoxDesktop : public ScriptedDesktop {
 public:
  int message_box(HWND owner, const Text& text, const Text& title, UINT flags) override {
    shown.push_back({text, title, flags});
    std::thread closer([owner] {
      for (int i = 0; i < 500; ++i) {
        Sleep(10);
        const HWND box = FindWindowW(L"#32770", nullptr);
        if (box && GetWindow(box, GW_OWNER) == owner) {
          PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
          return;
        }
      }
    });
    const int answer = MessageBoxW(owner, wide(text), wide(title), flags);
    closer.join();
    return answer;
  }
};

TEST_F(Focus, ARealMessageBoxGivesTheFocusBack) {
  RealBoxDesktop real;
  add_recording({name_of('A'), u"TA", u"S", u"0"});
  add_recording({name_of('B'), u"TB", u"S", u"0"});
  write_settings(u"ゴミ箱=0\r\n");
  Form1& f = start_form(std::make_unique<Form1>(vostrela_config(), real), true);
  ASSERT_EQ(GetFocus(), f.list1.hwnd());
  press_key(f.list1.hwnd(), VK_DELETE, true);
  ASSERT_EQ(real.shown.size(), 1u);
  EXPECT_EQ(GetActiveWindow(), f.hwnd());
  EXPECT_EQ(GetFocus(), f.list1.hwnd());
  EXPECT_TRUE(path_presence(record_folder() + u"\\" + name_of('A')).presence == Presence::present);
}

}  // namespace
}  // namespace vostrel::test
