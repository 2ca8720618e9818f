// The delete command: the current recording's folder removed, to the recycle
// bin or for good, after the safety checks and a confirmation; then its line,
// history entry and cache line. A failure is told, and the list is rebuilt
// from what is really on disk.
#include "catalogue/deletion_rule.h"
#include "catalogue/local_drive.h"
#include "catalogue/recording_folder.h"
#include "window/main_window/form1.h"
#include "window/main_window/status_text.h"

namespace vostrel {
namespace {

constexpr TextView kNetworkRefusal = u"NetWorkドライブの「削除」はサポートしていません";
constexpr TextView kForeignSubfolders = u"には、ChpBmp0000　以外のフォルダがあります";
constexpr TextView kOpenFolder = u"フォルダを開きますか?";
constexpr TextView kDeletionError =
    u"削除Error\rmpg ファイル/フォルダーが残ることがあります。\rmAgicPlay　他で再生していないか確認してください。";
constexpr UINT kForeignBox = MB_OKCANCEL | MB_ICONHAND;           // 17
constexpr UINT kConfirmation = MB_YESNOCANCEL | MB_ICONEXCLAMATION;  // 51; 563 with Cancel as default
constexpr int16_t kEnterAnswersYes = 2;                            // bit 1 of behaviour_flags

void deletion_failed(Form1& form) {
  form.message_box(Text(kDeletionError), MB_OK);
  form.selected_index = static_cast<int16_t>(form.list1.current());
  form.save_window_state();
  // The startup sequence again: the folder list and the state file are read
  // anew, and the startup tick reloads the cache and rebuilds the list from
  // what is on disk now. The command's end enables the controls.
  form.load();
}

}  // namespace

void Form1::delete_command() {
  // Refused before anything else, also when no line is current.
  if (!is_local_drive(settings.recordfolder)) {
    refuse_network_deletion();
    return;
  }
  const auto recording = current_recording();
  if (!recording) return;
  const BusyScope busy(scopes_);
  const ControlsOff off(scopes_);
  if (delete_recording(*recording) == DeleteOutcome::failed) deletion_failed(*this);
}

void Form1::refuse_network_deletion() { message_box(Text(kNetworkRefusal), MB_OK); }

Form1::DeleteOutcome Form1::delete_recording(const CurrentRecording& recording) {
  const Text& path = recording.folder;
  const DeletionRefusal refusal = deletion_refusal(path);
  if (refusal.refused() && !refusal.holds_more_than_a_recording()) return DeleteOutcome::failed;  // not all of it could be seen
  if (refusal.refused()) {
    // Such a folder holds more than a recording: it is only ever opened.
    const Text text = path + u"\r" + Text(kForeignSubfolders) + u"\r" + Text(kOpenFolder);
    if (message_box(text, kForeignBox) == IDOK && !desktop_.open_in_explorer(path)) {
      return DeleteOutcome::failed;
    }
    return DeleteOutcome::kept;
  }

  const UINT style = (settings.behaviour_flags & kEnterAnswersYes) ? kConfirmation : kConfirmation | MB_DEFBUTTON3;
  const Text text = path + u"\r\r" + text1.text() + u"\r" + text2.text() + u"\r" + settings.delete_legend;
  const int answer = message_box(text, style);
  if (answer == IDNO) return desktop_.open_in_explorer(path) ? DeleteOutcome::kept : DeleteOutcome::failed;
  if (answer != IDYES) return DeleteOutcome::kept;

  const bool done =
      settings.use_recycle_bin != 0 ? desktop_.recycle_folder(hwnd_, path).ok() : desktop_.delete_folder(path).gone;
  // Whatever the shell or the file system reported, the line goes only when
  // the folder is really gone.
  if (!done || recording_folder_presence(path).presence != Presence::gone) return DeleteOutcome::failed;
  return remove_deleted_line(recording) ? DeleteOutcome::deleted : DeleteOutcome::failed;
}

bool Form1::remove_deleted_line(const CurrentRecording& recording) {
  focus_.to_list_after_command();
  record_folder_list_changed();
  selected_index = static_cast<int16_t>(recording.position);
  const bool state_saved = remove_history(selected_index);  // reads the line, so before it goes
  list1.remove(selected_index);
  const int count = list1.count();
  if (selected_index >= count) selected_index = static_cast<int16_t>(settings.select_last != 0 ? count - 1 : 0);
  // The folder list still holds the deleted folder at its index until the next scan.
  list2.drop(recording.folder_index, dir1);
  if (count == 0) {
    // The last recording is gone: the pane shows nothing, as at startup.
    text1.set_text(u"");
    text2.set_text(u"");
    check1.set_checked(false);
  } else {
    list1.set_selected(selected_index, true);
    list1.set_current(selected_index);  // the pane shows the recording now there
  }
  return state_saved;
}

}  // namespace vostrel
