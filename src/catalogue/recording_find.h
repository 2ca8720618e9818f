#pragma once
// What find matches in a recording: the title and date columns of its line,
// and with "本文も検索" also the full title and supplement of its metadata
// file. Texts are compared folded (text/find_fold.h), so that case, width
// and kana type play no part. The window and the console lister share it.
#include <optional>
#include <vector>

#include "text/text.h"

namespace vostrel {

// The full title and supplement of a metadata text, folded, joined by a
// character no needle holds, so that a match never runs across the two.
// Empty when the text has neither.
Text folded_body(TextView metadata_text);

// Whether the folded needle occurs in the folded title and date columns or
// in the folded body.
bool recording_matches(TextView folded_line_part, TextView folded_body, TextView folded_needle);

// The bodies of the recordings, by folder index, read once and held until
// the folder list is read again (a rescan): the files may have changed.
class RecordingBodies {
 public:
  void clear();
  bool held(int folder_index) const;
  // The folded body of the folder's metadata text; an unreadable file holds
  // the empty body, which matches nothing.
  void hold(int folder_index, Text folded);
  TextView body(int folder_index) const;
  int count() const { return count_; }

 private:
  std::vector<std::optional<Text>> bodies_;
  int count_ = 0;
};

// The recording lines of a list folded for find, in list order, made once
// and searched at every keystroke.
class FoldedLines {
 public:
  void clear();
  void add(TextView recording_line);
  int count() const { return static_cast<int>(folder_indexes_.size()); }
  TextView folded(int index) const;
  // The folder index the line names, -1 when it names none.
  int folder_index(int index) const { return folder_indexes_[static_cast<size_t>(index)]; }

 private:
  Text text_;  // every folded title and date part, one after another
  std::vector<size_t> ends_;
  std::vector<int> folder_indexes_;
  Text scratch_;
};

enum class FindDirection { forward, backward };

// The position of the first matching line met when walking from `start` in
// the direction, wrapping at the ends: `start` itself is the first one
// looked at when `include_start`, else the last. No start (-1) begins at
// line 0 going forward and at the last line going backward, either way
// including it. -1 when no line matches. `bodies` may be null: the bodies
// are not searched.
int find_line(const FoldedLines& lines, const RecordingBodies* bodies, TextView folded_needle, int start,
              FindDirection direction, bool include_start);

// Every matching position, in list order.
std::vector<int> find_all_lines(const FoldedLines& lines, const RecordingBodies* bodies, TextView folded_needle);

}  // namespace vostrel
