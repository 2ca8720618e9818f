// The delete command: its checks and confirmation, what it removes, which
// line it selects afterwards, and that a failure is told and the list rebuilt
// from what is really on disk.
#include "catalogue/recording_folder.h"
#include "text/codepage.h"
#include "text/wide.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

// The names sort A, B, C, so in folder order the lines are 0, 1, 2 and title_of titles them Asa,
// Mado, Weekly.
const Text kA = u"12-03-05-10-43-00-A";
const Text kB = u"12-03-06-10-43-00-B";
const Text kC = u"12-03-07-10-43-00-C";

// The whole text of the box shown for every failed deletion in these tests, compared exactly.
const Text kDeletionError =
    u"削除Error\rmpg ファイル/フォルダーが残ることがあります。\rmAgicPlay\u3000他で再生していないか確認してください。";
// In the refusal box this follows the folder path and a "\r".
const Text kForeignText = u"には、ChpBmp0000\u3000以外のフォルダがあります\rフォルダを開きますか?";

class DeleteCommand : public WindowTest {
 protected:
  // Asa, Mado and Weekly in folder order (vostrela), so a line's position is
  // its folder index. Each call starts from a fresh record folder.
  Form1& start_with(const std::vector<Text>& names, const Text& settings = u"") {
    // The cache, state file and scripted desktop are cleared too. Otherwise a deletion, history
    // entry or answered box from the previous loop case would carry into the next one.
    delete_folder_for_good(record_folder());
    work.make_folder(u"rec");
    DeleteFileW(wide(work / u"vostrel.tmp"));
    DeleteFileW(wide(work / u"vostrel.ini2"));
    desktop = ScriptedDesktop();
    for (const Text& name : names) {
      // Protect "0" keeps Delete enabled. The supplement "sup <title>" is what the confirmation
      // text expects.
      add_recording({name, title_of(name), u"sup " + title_of(name), u"0"});
      // ChpBmp0000 is the only subfolder, so the foreign-subfolder refusal happens only when a
      // test adds another one.
      work.write(u"rec\\" + name + u"\\" + name + u".mpg", "video");
      work.write(u"rec\\" + name + u"\\ChpBmp0000\\0001.bmp", "picture");
    }
    write_settings(settings);
    return start(vostrela_config());
  }
  Form1& start_three(const Text& settings = u"") { return start_with({kA, kB, kC}, settings); }
  static Text title_of(const Text& name) {
    // Any name other than kA and kB gets the title Weekly.
    return name == kA ? u"Asa" : name == kB ? u"Mado" : u"Weekly";
  }
  Text folder(const Text& name) const { return record_folder() + u"\\" + name; }
  bool exists(const Text& name) const { return path_present(folder(name)); }
  std::vector<Text> titles() const {
    std::vector<Text> all;
    // The title is the text before the first space. A line without a space gives npos, and substr
    // then keeps the whole line.
    for (const Text& line : lines()) all.push_back(line.substr(0, line.find(u' ')));
    return all;
  }
  // The cache file is written when the window closes, so it is read only after the close.
  std::string cache_file_after_close() {
    form().close_window();
    return work.read(u"vostrel.tmp");
  }
  // Folder names are ASCII, so their UTF-8 bytes can be found directly in the file contents.
  static std::string ascii(const Text& t) { return to_utf8(t); }
};

// A "\\?\" prefix reaches the same folder, but the drive check looks at the second character and
// refuses it.
TEST_F(DeleteCommand, ANetworkRecordFolderIsRefused) {
  // "\\?\Z:\..." reaches the same folder, but its second character is no ":".
  delete_folder_for_good(record_folder());
  add_recording({kA, u"Asa", u"", u"0"});
  // The settings file is stored in code page 932 as the program reads it.
  work.write(u"vostrel.ini", encode_cp932(u"Dir=\\\\?\\" + record_folder() + u"\r\n列長20\r\n"));
  Form1& f = start(vostrela_config());
  ASSERT_EQ(f.list1.count(), 1);
  f.delete_command();
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text, u"NetWorkドライブの「削除」はサポートしていません");
  EXPECT_EQ(desktop.shown[0].flags, UINT(MB_OK));
  EXPECT_EQ(desktop.shown[0].title, u"vostrela");
  // After the refusal nothing is removed, the list is not rebuilt, and the controls are enabled
  // again.
  EXPECT_TRUE(exists(kA));
  EXPECT_EQ(f.list1.count(), 1);
  EXPECT_TRUE(f.controls_enabled());
}

TEST_F(DeleteCommand, TheConfirmationDecides) {
  const struct {
    const char* name;
    const char16_t* settings;
    int answer;
    UINT style;
    bool deleted;
    bool explorer;
  } cases[] = {
      {"yes deletes", u"", IDYES, 563, true, false},
      {"no opens the folder instead", u"", IDNO, 563, false, true},
      {"cancel does nothing", u"", IDCANCEL, 563, false, false},
      {"closing the box does nothing", u"", 0, 563, false, false},
      {"bit 1 makes Yes the default button", u"動作2\r\n", IDYES, 51, true, false},
      {"bit 1 alone", u"動作3\r\n", IDCANCEL, 51, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1& f = start_three(c.settings);
    f.list1.set_current(1);
    desktop.answers = {c.answer};
    f.delete_command();
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].flags, c.style);
    EXPECT_EQ(desktop.shown[0].title, u"vostrela");
    // The confirmation shows the path, a blank line, the title and the supplement, then the legend
    // taken from the settings.
    EXPECT_EQ(desktop.shown[0].text, folder(kB) + u"\r\rMado\rsup Mado\r" + f.settings.delete_legend);
    EXPECT_EQ(exists(kB), !c.deleted);
    // Without a recycle setting, Yes deletes permanently. No opens Explorer on the folder and
    // deletes nothing.
    EXPECT_EQ(desktop.deleted_for_good.size(), c.deleted ? 1u : 0u);
    EXPECT_EQ(desktop.explorer_opened, c.explorer ? std::vector<Text>{folder(kB)} : std::vector<Text>{});
    EXPECT_EQ(titles(), c.deleted ? (std::vector<Text>{u"Asa", u"Weekly"})
                                  : (std::vector<Text>{u"Asa", u"Mado", u"Weekly"}));
    EXPECT_TRUE(f.controls_enabled());
  }
}

TEST_F(DeleteCommand, TheConfirmationShowsThePaneAsItStands) {
  Form1& f = start_three(u"ゴミ箱=1\r\n");
  // The title typed in the pane is shown, not the saved one, while the supplement still comes from
  // the file.
  f.text1.set_text(u"Typed, not saved");
  // Cancel keeps the folder, so only the text is checked.
  desktop.answers = {IDCANCEL};
  f.delete_command();
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text,
            folder(kA) + u"\r\rTyped, not saved\rsup Asa\r「はい」\u3000 \u3000\u3000ゴミ箱へ移動します。\u3000最後の確認です。\r"
                         u"「いいえ」 \u3000\u3000エクスプローラで確認します。\r「キャンセル」 やっぱり、止めます。");
}

TEST_F(DeleteCommand, AFolderWithForeignSubfoldersIsNeverDeleted) {
  const struct {
    const char* name;
    const char16_t* subfolder;
    int answer;
    bool explorer;
  } cases[] = {
      {"a folder beside ChpBmp0000, OK opens it", u"Other", IDOK, true},
      {"a folder inside ChpBmp0000, OK opens it", u"ChpBmp0000\\inner", IDOK, true},
      {"cancel", u"Other", IDCANCEL, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1& f = start_three();
    // The extra folder sits either beside ChpBmp0000 or inside it. Both count as foreign.
    work.make_folder(u"rec\\" + kA + u"\\" + c.subfolder);
    // The queued IDYES would delete the folder if a confirmation followed. The single box asserted
    // below proves none did.
    desktop.answers = {c.answer, IDYES};
    f.delete_command();
    ASSERT_EQ(desktop.shown.size(), 1u);  // no confirmation follows
    EXPECT_EQ(desktop.shown[0].text, folder(kA) + u"\r" + kForeignText);
    EXPECT_EQ(desktop.shown[0].flags, 17u);
    EXPECT_TRUE(exists(kA));
    EXPECT_TRUE(desktop.deleted_for_good.empty());
    // OK only opens Explorer on the folder; Cancel does nothing.
    EXPECT_EQ(desktop.explorer_opened, c.explorer ? std::vector<Text>{folder(kA)} : std::vector<Text>{});
    EXPECT_EQ(f.list1.count(), 3);
    EXPECT_TRUE(f.controls_enabled());
  }
}

TEST_F(DeleteCommand, ExplorerThatCannotStartIsADeletionFailure) {
  Form1& f = start_three();
  // Answering No opens Explorer. Because Explorer cannot start, the deletion error is the second
  // box.
  desktop.explorer_starts = false;
  desktop.answers = {IDNO};
  f.delete_command();
  ASSERT_EQ(desktop.shown.size(), 2u);
  EXPECT_EQ(desktop.shown[1].text, kDeletionError);
  EXPECT_TRUE(exists(kA));
}

TEST_F(DeleteCommand, TheLineAfterTheDeletedOneBecomesCurrent) {
  const struct {
    const char* name;
    std::vector<Text> folders;
    int position;
    const char16_t* settings;
    std::vector<Text> titles;  // afterwards
    int current;
    const char16_t* shown;  // the title box afterwards
  } cases[] = {
      {"the first line, folder index 0", {kA, kB, kC}, 0, u"", {u"Mado", u"Weekly"}, 0, u"Mado"},
      {"a middle line", {kA, kB, kC}, 1, u"", {u"Asa", u"Weekly"}, 1, u"Weekly"},
      {"the last line with last1", {kA, kB, kC}, 2, u"last1\r\n", {u"Asa", u"Mado"}, 1, u"Mado"},
      {"the last line with last0", {kA, kB, kC}, 2, u"", {u"Asa", u"Mado"}, 0, u"Asa"},
      {"the only line with last1", {kB}, 0, u"last1\r\n", {}, -1, u""},
      {"the only line with last0", {kB}, 0, u"", {}, -1, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1& f = start_with(c.folders, c.settings);
    f.list1.set_current(c.position);
    const Text gone = c.folders[static_cast<size_t>(c.position)];
    // Its history entry goes too; another one stays.
    f.add_history();
    f.list4.push_back(u"Other");
    f.list3.add(u"Other");
    desktop.answers = {IDYES};
    f.delete_command();
    EXPECT_EQ(desktop.shown.size(), 1u);  // the confirmation alone
    EXPECT_FALSE(exists(gone));
    EXPECT_EQ(titles(), c.titles);
    EXPECT_EQ(f.list1.current(), c.current);
    // With -1 there is no line whose selection could be checked.
    if (c.current >= 0) {
      EXPECT_TRUE(f.list1.selected(c.current));
    }
    EXPECT_EQ(f.text1.text(), c.shown);
    EXPECT_TRUE(f.controls_enabled());
    EXPECT_EQ(f.list4, std::vector<Text>{u"Other"});
    // The state file is rewritten by the deletion itself. It keeps HR=Other and has no trace of
    // the deleted title.
    const std::string state = work.read(u"vostrel.ini2");
    EXPECT_EQ(state.find(ascii(title_of(gone))), std::string::npos);
    EXPECT_NE(state.find("HR=Other"), std::string::npos);
    // The cache loses the line, so the file written on close does not carry it.
    const std::string cache = cache_file_after_close();
    EXPECT_EQ(cache.find(ascii(gone)), std::string::npos);
    for (const Text& kept : c.folders) {
      if (kept != gone) {
        EXPECT_NE(cache.find(ascii(kept)), std::string::npos);
      }
    }
  }
}

TEST_F(DeleteCommand, ShiftDelDeletesAProtectedRecordingWhoseButtonIsDisabled) {
  // Protect 1 disables Command2, so only the key path can delete this recording.
  add_recording({kA, u"Asa", u"", u"1"});
  add_recording({kB, u"Mado", u"", u"0"});
  write_settings(u"");
  Form1& f = start(vostrela_config());
  // Moving away and back makes the pane load kA, which sets the button state checked next.
  f.list1.set_current(1);
  f.list1.set_current(0);
  ASSERT_FALSE(f.command2.enabled());
  desktop.answers = {IDYES};
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // The high bit marks Shift as down in this thread's keyboard state. The Del handler reads that
  // state, not the posted message.
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(f.list1.hwnd(), WM_KEYDOWN, VK_DELETE, 0);
  // The posted WM_KEYDOWN takes effect only once the queue is pumped.
  f.scan_view().pump_events();
  // Shift is released again so later tests do not see it held.
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_FALSE(exists(kA));
  EXPECT_EQ(titles(), std::vector<Text>{u"Mado"});
}

TEST_F(DeleteCommand, FailuresAreToldAndTheListIsRebuiltFromTheDisk) {
  const struct {
    const char* name;
    const char16_t* settings;
    ScriptedDesktop::Recycle recycle;
    bool hold_video;         // a player holds the video open without sharing
    bool hold_state_file;    // the state file cannot be written
    bool remove_beforehand;  // the folder was deleted outside the program
    bool still_listed;
  } cases[] = {
      {"permanent deletion meets a file in use", u"", ScriptedDesktop::Recycle::moves, true, false, false, true},
      {"the shell cannot recycle", u"ゴミ箱=1\r\n", ScriptedDesktop::Recycle::fails, false, false, false, true},
      {"the shell reports success but the folder stays", u"ゴミ箱=1\r\n",
       ScriptedDesktop::Recycle::claims_but_keeps, false, false, false, true},
      {"the folder is gone already", u"", ScriptedDesktop::Recycle::moves, false, false, true, false},
      {"the state file cannot be written", u"", ScriptedDesktop::Recycle::moves, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1& f = start_three(c.settings);
    f.list1.set_current(1);
    desktop.recycle = c.recycle;
    desktop.answers = {IDYES};
    // The entries are recorded before the command so the kept cases can show that no file was
    // removed.
    const std::vector<Text> files = work.entries(u"rec\\" + kB);
    if (c.remove_beforehand) delete_folder_for_good(folder(kB));
    const Text held_path = c.hold_video ? folder(kB) + u"\\" + kB + u".mpg" : work / u"vostrel.ini2";
    // The state file must exist first, because CreateFileW uses OPEN_EXISTING.
    if (c.hold_state_file) f.save_window_state();
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.hold_video || c.hold_state_file) {
      // Share mode 0 denies every other open, so deleting the video or writing the state file
      // fails while the handle is held.
      held = CreateFileW(wide(held_path), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    f.delete_command();
    // The handle is closed right away so the later checks and the next loop case can use the file.
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);

    // A folder that cannot be found fails before the confirmation.
    ASSERT_EQ(desktop.shown.size(), c.remove_beforehand ? 1u : 2u);
    EXPECT_EQ(desktop.shown.back().text, kDeletionError);
    EXPECT_EQ(desktop.shown.back().flags, UINT(MB_OK));
    // The startup sequence again: the list waits, hidden, for the startup tick.
    EXPECT_EQ(f.selected_index, 1);
    EXPECT_EQ(f.tick_state, -1);
    EXPECT_EQ(f.timer1_interval, 10);
    EXPECT_FALSE(f.list1.visible());
    EXPECT_TRUE(f.controls_enabled());
    // One tick rebuilds the list from the disk. Then a kept folder is still listed, and one that
    // is gone is not, whatever the program tried.
    f.status_tick();
    EXPECT_TRUE(f.list1.visible());
    if (c.still_listed) {
      EXPECT_EQ(titles(), (std::vector<Text>{u"Asa", u"Mado", u"Weekly"}));
      EXPECT_EQ(work.entries(u"rec\\" + kB), files);  // nothing in it was deleted
      // The pane shows the line at the kept index 1, which is Mado again.
      EXPECT_EQ(f.text1.text(), u"Mado");
    } else {
      EXPECT_EQ(titles(), (std::vector<Text>{u"Asa", u"Weekly"}));
      EXPECT_FALSE(exists(kB));
    }
  }
}

TEST_F(DeleteCommand, ClosingTheWindowWaitsUntilTheCommandIsDone) {
  Form1& f = start_three();
  desktop.answers = {IDYES};
  // The confirmation is modal, but a close can still arrive (taskkill, a shutdown).
  desktop.while_shown = [&f] { SendMessageW(f.hwnd(), WM_CLOSE, 0, 0); };
  f.delete_command();
  desktop.while_shown = nullptr;
  EXPECT_FALSE(exists(kA));
  // The close was deferred, so the window still exists after the command returns.
  ASSERT_NE(f.hwnd(), nullptr);
  // Pumping runs the deferred close.
  f.scan_view().pump_events();
  EXPECT_EQ(f.hwnd(), nullptr);
  // Saved after the deletion, the cache no longer holds the recording.
  const std::string cache = work.read(u"vostrel.tmp");
  EXPECT_EQ(cache.find(ascii(kA)), std::string::npos);
  EXPECT_NE(cache.find(ascii(kB)), std::string::npos);
}

TEST_F(DeleteCommand, RecyclingMovesTheFolderThroughTheShell) {
  Form1& f = start_three(u"ゴミ箱=1\r\n");
  f.list1.set_current(2);
  desktop.answers = {IDYES};
  f.delete_command();
  // With the recycle setting, the folder goes only to the shell's recycle call. Nothing is deleted
  // permanently and no further box appears.
  EXPECT_EQ(desktop.recycled, std::vector<Text>{folder(kC)});
  EXPECT_TRUE(desktop.deleted_for_good.empty());
  EXPECT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(titles(), (std::vector<Text>{u"Asa", u"Mado"}));
}

}  // namespace
}  // namespace vostrel::test
