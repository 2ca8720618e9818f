// Deleting the selected recordings (Ctrl+Del): one confirmation for all of
// them, then each one as the single delete does it, with every guard of the
// single delete applied to each recording again just before it goes. Escape
// stops after the recording in hand. A failure is never told as a success,
// and nothing outside the recording folders is touched.
#include <algorithm>
#include <optional>

#include "catalogue/batch_delete.h"
#include "catalogue/folder_entries.h"
#include "catalogue/local_drive.h"
#include "catalogue/metadata.h"
#include "catalogue/recording_find.h"
#include "catalogue/recording_folder.h"
#include "catalogue/recording_line.h"
#include "settings/state_file.h"
#include "text/file_io.h"
#include "window/main_window/form1.h"
#include "window/main_window/status_text.h"

namespace vostrel {
namespace {

constexpr UINT kBatchConfirmation = MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2;  // No is always the default
constexpr TextView kNoMetadataStatus = u"gno";
constexpr int kShellCancelled = 1223;  // ERROR_CANCELLED
constexpr size_t kNamedInConfirmation = 10;

// A line of a message box that the box shows without wrapping it. Measured
// under Wine: its box wraps every line wider than 308 pixels at 96 DPI, on
// any screen; Windows' boxes at 800 x 600 are wider. A few pixels to spare.
class MessageBoxLine {
 public:
  explicit MessageBoxLine(const Dpi& dpi) : widest_(MulDiv(300, dpi.dots_per_inch, 96)) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, font_);
  }
  ~MessageBoxLine() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(font_);
  }
  MessageBoxLine(const MessageBoxLine&) = delete;
  MessageBoxLine& operator=(const MessageBoxLine&) = delete;
  bool fits(TextView line) const {
    SIZE size{};
    GetTextExtentPoint32W(dc_, reinterpret_cast<const wchar_t*>(line.data()), static_cast<int>(line.size()), &size);
    return size.cx <= widest_;
  }
  Text cut(const Text& label, size_t tail) const {
    return label_fitting(label, tail, [this](TextView line) { return fits(line); });
  }

 private:
  int widest_;
  HFONT font_;
  HDC dc_;
  HGDIOBJ old_;
};

// One selected recording, known by its folder index: list positions shift as lines go.
struct Selected {
  int folder_index;
  int position;  // in List1 when the command began
  Text folder;
  BatchLabel label;  // for the confirmation
  LeftOut left_out = LeftOut::none;
  std::optional<unsigned long long> video_bytes;  // as the check's listing of its folder gave it
};

Text folder_name_of(const Text& folder, size_t record_folder_length) {
  return folder.substr(std::min(folder.size(), record_folder_length + 1));
}

// The selected lines as read before the confirmation.
struct BatchSelection {
  std::vector<Selected> selected;  // one per folder, in list order
  LeftOutCounts left_out;
  std::vector<Text> not_listed;  // the lines, since they name no folder
};

}  // namespace

// A batch deletion, step by step: what the selected lines are and what is
// left out, the one confirmation, each recording checked again and deleted,
// and the list afterwards.
class Form1::BatchDeletion {
 public:
  explicit BatchDeletion(Form1& form) : form_(form) {}
  bool read_selected_lines(const std::vector<int>& positions, BatchSelection& batch);  // false: stopped
  bool confirm_batch(const BatchSelection& batch, bool recycle);
  BatchSummary delete_batch(const BatchSelection& batch, bool recycle, int& first_deleted_position);
  // True when its folder is gone, whatever the shell reported.
  bool delete_one_of_batch(const Text& folder, bool recycle, BatchSummary& summary);
  // Its line's position, found again if lines moved; -1 when it has none.
  int remove_line_of_deleted(int folder_index, int expected_position);
  void show_list_after_batch(int first_deleted_position);

 private:
  Form1& form_;
};

void Form1::delete_selected_command() {
  if (!is_local_drive(settings.recordfolder)) {
    refuse_network_deletion();
    return;
  }
  const std::vector<int> positions = list1.selected_positions();
  if (positions.empty()) return;
  const BusyScope busy(scopes_);
  const CancellableScope cancellable(scopes_);
  const bool recycle = settings.use_recycle_bin != 0;
  BatchDeletion steps(*this);
  BatchSummary summary;
  {
    // Until the summary: it is shown with the controls back on.
    const ControlsOff off(scopes_);
    BatchSelection batch;
    if (!steps.read_selected_lines(positions, batch)) return;  // stopped before anything was touched
    if (!steps.confirm_batch(batch, recycle)) return;
    int first_deleted_position = -1;
    summary = steps.delete_batch(batch, recycle, first_deleted_position);
    summary.state_saved = save_window_state();
    if (first_deleted_position >= 0) steps.show_list_after_batch(first_deleted_position);
  }
  const UINT icon = summary.failed > 0 ? MB_ICONWARNING : MB_ICONINFORMATION;
  message_box(batch_summary_text(summary, recycle, kStateFileName), MB_OK | icon);
}

bool Form1::BatchDeletion::read_selected_lines(const std::vector<int>& positions, BatchSelection& batch) {
  const size_t name_length = form_.settings.recordfolder.size();
  std::vector<bool> seen(static_cast<size_t>(form_.dir1.count()), false);
  form_.scan_view_.begin_progress(static_cast<int>(positions.size()));
  for (size_t i = 0; i < positions.size(); ++i) {
    const Text line = form_.list1.line(positions[i]);
    const auto index = folder_index_of(line);
    if (!index || *index < 0 || *index >= form_.dir1.count()) {
      batch.left_out.add(LeftOut::not_listed);
      batch.not_listed.push_back(Text(title_and_date_part(line)));
      continue;
    }
    if (seen[static_cast<size_t>(*index)]) continue;  // two lines of one folder: it goes once
    seen[static_cast<size_t>(*index)] = true;
    Selected s{*index, positions[i], form_.dir1.entry(*index), {}, LeftOut::none, std::nullopt};
    // What is left out and the video's size come from one listing of the folder.
    s.left_out = deletion_left_out(s.folder, name_length, &s.video_bytes);
    const bool no_metadata = TextView(line).substr(line.size() - kNoMetadataStatus.size()) == kNoMetadataStatus;
    s.label = batch_label(no_metadata ? std::nullopt : std::optional<TextView>(title_and_date_part(line)),
                          folder_name_of(s.folder, name_length), s.video_bytes);
    batch.left_out.add(s.left_out);
    batch.selected.push_back(std::move(s));
    form_.scan_view_.advance(static_cast<int>(i + 1));
    if (form_.scopes_.cancel_requested()) break;
  }
  form_.scan_view_.end_progress();
  return !form_.scopes_.cancel_requested();
}

bool Form1::BatchDeletion::confirm_batch(const BatchSelection& batch, bool recycle) {
  std::vector<Text> labels;
  const MessageBoxLine fit(form_.dpi_);
  uint64_t video_bytes = 0;
  for (const Selected& s : batch.selected) {
    if (s.left_out != LeftOut::none) continue;
    // The box names the first ten; each on one line of its own.
    labels.push_back(labels.size() < kNamedInConfirmation ? fit.cut(s.label.text, s.label.kept_tail) : s.label.text);
    if (s.video_bytes) video_bytes += *s.video_bytes;
  }
  if (labels.empty()) {
    form_.message_box(nothing_to_delete_text(batch.left_out), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  return form_.message_box(batch_confirmation_text(labels, video_bytes, batch.left_out, recycle), kBatchConfirmation) ==
         IDYES;
}

BatchSummary Form1::BatchDeletion::delete_batch(const BatchSelection& batch, bool recycle,
                                                int& first_deleted_position) {
  const size_t name_length = form_.settings.recordfolder.size();
  BatchSummary summary;
  summary.kept = batch.left_out.total();
  for (const Selected& s : batch.selected) {
    if (s.left_out != LeftOut::none) {
      summary.notes.push_back({folder_name_of(s.folder, name_length), left_out_reason_text(s.left_out)});
    }
  }
  for (const Text& line : batch.not_listed) summary.notes.push_back({line, left_out_reason_text(LeftOut::not_listed)});
  int removed_before = 0;  // lines of this batch already gone, all above the ones to come
  const auto to_delete = std::count_if(batch.selected.begin(), batch.selected.end(),
                                       [](const Selected& s) { return s.left_out == LeftOut::none; });
  form_.scan_view_.begin_progress(static_cast<int>(to_delete));
  int tried = 0;
  for (const Selected& s : batch.selected) {
    if (s.left_out != LeftOut::none) continue;
    if (form_.scopes_.cancel_requested()) {
      ++summary.not_reached;
      continue;
    }
    // A folder that is no longer there has no line to keep, whatever was reported.
    if (delete_one_of_batch(s.folder, recycle, summary)) {
      // Only now that its folder is really gone: its line, history entry and cache line.
      const int position = remove_line_of_deleted(s.folder_index, s.position - removed_before);
      if (position >= 0) {
        if (first_deleted_position < 0) first_deleted_position = position;
        ++removed_before;
      }
      form_.list2.drop(s.folder_index, form_.dir1);
    }
    form_.scan_view_.advance(++tried);
  }
  form_.scan_view_.end_progress();
  return summary;
}

bool Form1::BatchDeletion::delete_one_of_batch(const Text& folder, bool recycle, BatchSummary& summary) {
  const Text name = folder_name_of(folder, form_.settings.recordfolder.size());
  // Anything that changed since the confirmation leaves it out.
  const LeftOut now = deletion_left_out(folder, form_.settings.recordfolder.size());
  if (now != LeftOut::none) {
    ++summary.kept;
    summary.notes.push_back({name, left_out_reason_text(now)});
    return false;
  }
  bool reported_done = false;
  Text failure;
  bool answered_no = false;
  if (recycle) {
    const ShellFileResult result = form_.desktop_.recycle_folder(form_.hwnd_, folder);
    reported_done = result.ok();
    answered_no = result.aborted || result.code == kShellCancelled;  // the shell's own "delete for good?"
    failure = result.ok() ? Text(u"フォルダが残っています") : recycle_failure_reason(result.code);
  } else {
    const FolderDeletion result = form_.desktop_.delete_folder(folder);
    reported_done = result.gone;
    const Text stuck = result.stuck_path.empty() ? folder : result.stuck_path;
    failure = permanent_failure_reason(stuck, result.error ? system_error_text(result.error) : Text());
  }
  // Whatever was reported, it counts as done only when the folder is
  // really gone; a folder that cannot be looked at may still be there.
  const PathPresence after = recording_folder_presence(folder);
  if (after.presence == Presence::gone && reported_done) {
    ++summary.deleted;
  } else if (after.presence == Presence::present && answered_no) {
    ++summary.kept;
    summary.notes.push_back({name, u"削除を取りやめました"});
  } else {
    ++summary.failed;
    summary.notes.push_back(
        {name, after.presence == Presence::unknown ? unconfirmed_deletion_reason(system_error_text(after.error))
                                                   : failure});
  }
  return after.presence == Presence::gone;
}

int Form1::BatchDeletion::remove_line_of_deleted(int folder_index, int expected_position) {
  int position = expected_position;
  if (position < 0 || position >= form_.list1.count() || folder_index_of(form_.list1.line(position)) != folder_index) {
    position = -1;
    for (int p = 0; p < form_.list1.count(); ++p) {
      if (folder_index_of(form_.list1.line(p)) == folder_index) {
        position = p;
        break;
      }
    }
  }
  if (position >= 0) {
    form_.remove_history_entry(position);
    form_.list1.remove(position);
  }
  return position;
}

void Form1::BatchDeletion::show_list_after_batch(int first_deleted_position) {
  form_.focus_.to_list_after_command();
  form_.record_folder_list_changed();
  const int count = form_.list1.count();
  int at = first_deleted_position;
  if (at >= count) at = form_.settings.select_last != 0 ? count - 1 : 0;
  form_.list1.select_all(false);
  if (count == 0) {
    form_.selected_index = -1;
    form_.text1.set_text(u"");
    form_.text2.set_text(u"");
    form_.check1.set_checked(false);
  } else {
    form_.selected_index = static_cast<int16_t>(at);
    form_.list1.set_selected(at, true);
    form_.list1.set_current(at);  // the pane shows the recording now there
  }
}

}  // namespace vostrel
