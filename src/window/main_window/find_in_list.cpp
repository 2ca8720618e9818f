#include "window/main_window/find_in_list.h"

#include <windows.h>

#include "catalogue/metadata.h"
#include "text/find_fold.h"
#include "text/number_text.h"

namespace vostrel {
namespace {

constexpr TextView kNotFound = u"見つかりません";

}  // namespace

FindInList::FindInList(FindBar& bar, ListBox& list, const FolderList& folders, const Text& recordfolder,
                       CommandScopes& scopes, ListScanView& scan_view)
    : bar_(bar), list_(list), folders_(folders), recordfolder_(recordfolder), scopes_(scopes), scan_view_(scan_view) {}

void FindInList::command() {
  const bool was_shown = bar_.visible();
  if (!was_shown) {
    bar_.set_result(u"");
    bar_.set_visible(true);
    relayout();  // the list gives the bar its height
  }
  // The text used last this run comes back, selected, so typing replaces it.
  if (!last_text_.empty() && bar_.find_text().empty()) bar_.set_find_text(last_text_);
  bar_.focus_edit();
}

void FindInList::hide_bar() {
  if (!bar_.visible()) return;
  bar_.set_visible(false);
  relayout();
  if (list_.visible() && list_.enabled()) SetFocus(list_.hwnd());
}

const FoldedLines& FindInList::lines() {
  if (lines_version_ != list_.content_version()) {
    lines_.clear();
    const int n = list_.count();
    for (int i = 0; i < n; ++i) lines_.add(list_.line(i));
    lines_version_ = list_.content_version();
  }
  return lines_;
}

bool FindInList::read_bodies() {
  const FoldedLines& folded = lines();
  std::vector<int> missing;
  for (int i = 0; i < folded.count(); ++i) {
    const int index = folded.folder_index(i);
    if (index >= 0 && index < folders_.count() && !bodies_.held(index)) missing.push_back(index);
  }
  if (missing.empty()) return true;
  // Read like a scan: the controls disabled, the bar showing how far, the
  // window answering, and Escape stopping it with what was read kept.
  const BusyScope busy(scopes_);
  const CancellableScope cancellable(scopes_);
  // The field keeps its focus, selection and caret, and takes the keys typed meanwhile.
  field_stays_enabled_ = true;
  const ControlsOff off(scopes_);
  field_stays_enabled_ = false;
  scan_view_.begin_progress(static_cast<int>(missing.size()));
  const size_t name_length = recordfolder_.size();
  bool complete = true;
  for (size_t i = 0; i < missing.size(); ++i) {
    const int index = missing[i];
    const MetadataText metadata = read_metadata_text(metadata_path(folders_.entry(index), name_length));
    bodies_.hold(index, metadata.ok ? folded_body(metadata.text) : Text());
    scan_view_.advance(static_cast<int>(i + 1));
    if (scopes_.cancel_requested()) {
      complete = false;
      break;
    }
  }
  scan_view_.end_progress();
  return complete;
}

Text FindInList::text_in_use() {
  const Text text = bar_.visible() ? bar_.find_text() : last_text_;
  if (!text.empty()) last_text_ = text;
  return text;
}

void FindInList::step(FindDirection direction, bool include_current) {
  if (text_in_use().empty()) return;  // an empty find text does nothing
  // The check box keeps its state while the bar is hidden, and F3 honours it.
  if (bar_.body_search() && !read_bodies()) return;
  // Keys typed during the read are in the field now.
  const Text text = text_in_use();
  if (text.empty()) return;
  const RecordingBodies* bodies = bar_.body_search() ? &bodies_ : nullptr;
  const int found = find_line(lines(), bodies, fold_for_find(text), list_.current(), direction, include_current);
  if (found < 0) {
    bar_.set_result(Text(kNotFound));
    return;
  }
  move_to_match(found);
  bar_.set_result(u"");
}

void FindInList::move_to_match(int position) {
  // As a plain click: the match alone is selected and becomes current.
  list_.select_all(false);
  list_.set_selected(position, true);
  list_.set_current(position);
}

// Find's actions start no command inside another, as the shortcut keys do not.
void FindInList::text_changed() {
  if (idle()) step(FindDirection::forward, true);
}

void FindInList::next() {
  if (idle()) step(FindDirection::forward, false);
}

void FindInList::previous() {
  if (idle()) step(FindDirection::backward, false);
}

void FindInList::select_all() {
  if (!idle() || bar_.find_text().empty()) return;
  if (bar_.body_search() && !read_bodies()) return;
  const Text text = bar_.find_text();
  if (text.empty()) return;
  last_text_ = text;
  const std::vector<int> found = find_all_lines(lines(), bar_.body_search() ? &bodies_ : nullptr, fold_for_find(text));
  if (found.empty()) {
    bar_.set_result(Text(kNotFound));
    return;
  }
  list_.select_only(found);
  list_.set_current(found.front());
  bar_.set_result(group_thousands(static_cast<int64_t>(found.size())) + u" 件");
}

}  // namespace vostrel
