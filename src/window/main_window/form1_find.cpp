// Find: the find bar below the recording list, and the moves it makes. A
// move makes the match the current and only selected line, as a plain click
// does, so the detail pane and the history strip follow.
#include "catalogue/metadata.h"
#include "text/find_fold.h"
#include "text/number_text.h"
#include "window/main_window/form1.h"

namespace vostrel {
namespace {

constexpr TextView kNotFound = u"見つかりません";

}  // namespace

void Form1::find_command() {
  const bool was_shown = find_bar.visible();
  if (!was_shown) {
    find_bar.set_result(u"");
    find_bar.set_visible(true);
    resize();  // the list gives the bar its height
  }
  // The text used last this run comes back, selected, so typing replaces it.
  if (!last_find_text_.empty() && find_bar.find_text().empty()) find_bar.set_find_text(last_find_text_);
  find_bar.focus_edit();
}

void Form1::hide_find_bar() {
  if (!find_bar.visible()) return;
  find_bar.set_visible(false);
  resize();
  if (list1.visible() && list1.enabled()) SetFocus(list1.hwnd());
}

const FoldedLines& Form1::find_lines() {
  if (find_lines_version_ != list1.content_version()) {
    find_lines_.clear();
    const int n = list1.count();
    for (int i = 0; i < n; ++i) find_lines_.add(list1.line(i));
    find_lines_version_ = list1.content_version();
  }
  return find_lines_;
}

bool Form1::read_find_bodies() {
  const FoldedLines& lines = find_lines();
  std::vector<int> missing;
  for (int i = 0; i < lines.count(); ++i) {
    const int index = lines.folder_index(i);
    if (index >= 0 && index < dir1.count() && !find_bodies_.held(index)) missing.push_back(index);
  }
  if (missing.empty()) return true;
  // Read like a scan: the controls disabled, the bar showing how far, the
  // window answering, and Escape stopping it with what was read kept.
  const BusyScope busy(scopes_);
  const CancellableScope cancellable(scopes_);
  // The field keeps its focus, selection and caret, and takes the keys typed meanwhile.
  find_field_stays_enabled_ = true;
  const ControlsOff off(scopes_);
  find_field_stays_enabled_ = false;
  scan_view_.begin_progress(static_cast<int>(missing.size()));
  const size_t name_length = settings.recordfolder.size();
  bool complete = true;
  for (size_t i = 0; i < missing.size(); ++i) {
    const int index = missing[i];
    const MetadataText metadata = read_metadata_text(metadata_path(dir1.entry(index), name_length));
    find_bodies_.hold(index, metadata.ok ? folded_body(metadata.text) : Text());
    scan_view_.advance(static_cast<int>(i + 1));
    if (scopes_.cancel_requested()) {
      complete = false;
      break;
    }
  }
  scan_view_.end_progress();
  return complete;
}

Text Form1::find_text_in_use() {
  const Text text = find_bar.visible() ? find_bar.find_text() : last_find_text_;
  if (!text.empty()) last_find_text_ = text;
  return text;
}

void Form1::find_step(FindDirection direction, bool include_current) {
  if (find_text_in_use().empty()) return;  // an empty find text does nothing
  // The check box keeps its state while the bar is hidden, and F3 honours it.
  if (find_bar.body_search() && !read_find_bodies()) return;
  // Keys typed during the read are in the field now.
  const Text text = find_text_in_use();
  if (text.empty()) return;
  const RecordingBodies* bodies = find_bar.body_search() ? &find_bodies_ : nullptr;
  const int found = find_line(find_lines(), bodies, fold_for_find(text), list1.current(), direction, include_current);
  if (found < 0) {
    find_bar.set_result(Text(kNotFound));
    return;
  }
  move_to_match(found);
  find_bar.set_result(u"");
}

void Form1::move_to_match(int position) {
  // As a plain click: the match alone is selected and becomes current.
  list1.select_all(false);
  list1.set_selected(position, true);
  list1.set_current(position);
}

// Find's actions start no command inside another, as the shortcut keys do not.
void Form1::find_text_changed() {
  if (idle()) find_step(FindDirection::forward, true);
}

void Form1::find_next() {
  if (idle()) find_step(FindDirection::forward, false);
}

void Form1::find_previous() {
  if (idle()) find_step(FindDirection::backward, false);
}

void Form1::find_select_all() {
  if (!idle() || find_bar.find_text().empty()) return;
  if (find_bar.body_search() && !read_find_bodies()) return;
  const Text text = find_bar.find_text();
  if (text.empty()) return;
  last_find_text_ = text;
  const std::vector<int> found =
      find_all_lines(find_lines(), find_bar.body_search() ? &find_bodies_ : nullptr, fold_for_find(text));
  if (found.empty()) {
    find_bar.set_result(Text(kNotFound));
    return;
  }
  list1.select_only(found);
  list1.set_current(found.front());
  find_bar.set_result(group_thousands(static_cast<int64_t>(found.size())) + u" 件");
}

}  // namespace vostrel
