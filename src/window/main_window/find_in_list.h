#pragma once
// Find (Ctrl+F, F3, Shift+F3): the find bar's moves in the recording list. A
// move makes the match the current and only selected line, as a plain click
// does, so the detail pane and the history strip follow. It keeps the list's
// lines folded (made again when the list has changed), the bodies read for
// "本文も検索" until the next scan, and the text used last this run.
#include <cstdint>
#include <functional>
#include <vector>

#include "catalogue/folder_list.h"
#include "catalogue/recording_find.h"
#include "window/controls/list_box.h"
#include "window/main_window/command_scopes.h"
#include "window/main_window/find_bar.h"
#include "window/main_window/list_scan_view.h"

namespace vostrel {

class FindInList {
 public:
  // `recordfolder` names the folder the metadata paths are in; the body
  // search runs in the window's command scopes and shows its progress as a
  // scan does.
  FindInList(FindBar& bar, ListBox& list, const FolderList& folders, const Text& recordfolder, CommandScopes& scopes,
             ListScanView& scan_view);

  // Set by the window: whether no command runs, and the layout made again
  // when the bar is shown or hidden.
  std::function<bool()> idle;
  std::function<void()> relayout;

  // Ctrl+F: the bar shown, with the text used last, and the focus in its field.
  void command();
  void hide_bar();
  bool bar_shown() const { return bar_.visible(); }
  // The bar's own actions, and F3 and Shift+F3.
  void text_changed();
  void next();
  void previous();
  void select_all();

  // The bodies read for "本文も検索", until the next scan.
  const RecordingBodies& bodies() const { return bodies_; }
  void forget_bodies() { bodies_.clear(); }
  // A body read lets the find field go on taking keys, so none typed meanwhile is lost.
  bool field_stays_enabled() const { return field_stays_enabled_; }

 private:
  const FoldedLines& lines();
  bool read_bodies();
  void step(FindDirection direction, bool include_current);
  // The bar's text, or with the bar hidden the one used last; kept as the one used last.
  Text text_in_use();
  void move_to_match(int position);

  FindBar& bar_;
  ListBox& list_;
  const FolderList& folders_;
  const Text& recordfolder_;
  CommandScopes& scopes_;
  ListScanView& scan_view_;
  Text last_text_;
  FoldedLines lines_;
  uint64_t lines_version_ = ~uint64_t{0};
  RecordingBodies bodies_;
  bool field_stays_enabled_ = false;
};

}  // namespace vostrel
