/*
 * Folds each line's title and date part once into one shared buffer, and each folder's body once
 * into a per-folder cache, so a find is only substring searches over folded text. Both finders
 * test a line's own part and, when bodies are given, the body held for the folder index the line
 * names.
 */
#include "catalogue/recording_find.h"

#include "catalogue/metadata.h"
#include "catalogue/recording_line.h"
#include "text/find_fold.h"

namespace vostrel {
namespace {

// Neither an edit box nor a command line can hold it.
constexpr char16_t kBodySeparator = u'\0';

bool present(const ElementValue& v) { return v.lookup == Lookup::present; }

}  // namespace

// A title alone gives no separator; a supplement alone still begins with it.
Text folded_body(TextView metadata_text) {
  const ElementValue title = element_value(metadata_text, Element::title);
  const ElementValue supplement = element_value(metadata_text, Element::supplement);
  Text body;
  if (present(title)) fold_for_find(title.value, body);
  if (present(supplement)) {
    body.push_back(kBodySeparator);
    fold_for_find(supplement.value, body);
  }
  return body;
}

bool recording_matches(TextView folded_line_part, TextView folded_body, TextView folded_needle) {
  return folded_line_part.find(folded_needle) != TextView::npos ||
         (!folded_body.empty() && folded_body.find(folded_needle) != TextView::npos);
}

void RecordingBodies::clear() {
  bodies_.clear();
  count_ = 0;
}

bool RecordingBodies::held(int folder_index) const {
  return folder_index >= 0 && static_cast<size_t>(folder_index) < bodies_.size() &&
         bodies_[static_cast<size_t>(folder_index)].has_value();
}

// A negative index is dropped. The vector grows to reach the index, and the gaps stay unheld;
// count_ rises only for a slot newly held, so holding a folder again replaces its body without
// counting it twice.
void RecordingBodies::hold(int folder_index, Text folded) {
  if (folder_index < 0) return;
  const auto at = static_cast<size_t>(folder_index);
  if (at >= bodies_.size()) bodies_.resize(at + 1);
  if (!bodies_[at]) ++count_;
  bodies_[at] = std::move(folded);
}

// An unheld folder, including -1 from a line that names none, reads as the empty body.
TextView RecordingBodies::body(int folder_index) const {
  return held(folder_index) ? TextView(*bodies_[static_cast<size_t>(folder_index)]) : TextView();
}

void FoldedLines::clear() {
  text_.clear();
  ends_.clear();
  folder_indexes_.clear();
}

// ends_ records where each line's folded part stops in text_; a line without a four-digit index
// gets folder index -1.
void FoldedLines::add(TextView recording_line) {
  fold_for_find(title_and_date_part(recording_line), text_);
  ends_.push_back(text_.size());
  const auto index = folder_index_of(recording_line);
  folder_indexes_.push_back(index ? *index : -1);
}

TextView FoldedLines::folded(int index) const {
  const size_t end = ends_[static_cast<size_t>(index)];
  const size_t begin = index == 0 ? 0 : ends_[static_cast<size_t>(index) - 1];
  return TextView(text_).substr(begin, end - begin);
}

namespace {

bool line_matches(const FoldedLines& lines, const RecordingBodies* bodies, TextView needle, int index) {
  const TextView body = bodies ? bodies->body(lines.folder_index(index)) : TextView();
  return recording_matches(lines.folded(index), body, needle);
}

}  // namespace

int find_line(const FoldedLines& lines, const RecordingBodies* bodies, TextView folded_needle, int start,
              FindDirection direction, bool include_start) {
  const int n = lines.count();
  if (n == 0 || folded_needle.empty()) return -1;
  const int step = direction == FindDirection::forward ? 1 : -1;
  int first;
  if (start < 0 || start >= n) {
    first = direction == FindDirection::forward ? 0 : n - 1;
  } else {
    // Leaving out the start moves one step first, wrapped: forward from n-1 begins at 0, and
    // backward from 0 begins at n-1.
    first = include_start ? start : (start + step + n) % n;
  }
  for (int i = 0; i < n; ++i) {
    // Each of the n lines is visited once. The double modulo keeps backward positions in range:
    // with n = 5, first = 1 and i = 3 backward, ((1-3)%5+5)%5 = 3.
    const int at = ((first + step * i) % n + n) % n;
    if (line_matches(lines, bodies, folded_needle, at)) return at;
  }
  return -1;
}

std::vector<int> find_all_lines(const FoldedLines& lines, const RecordingBodies* bodies, TextView folded_needle) {
  std::vector<int> found;
  if (folded_needle.empty()) return found;
  for (int i = 0; i < lines.count(); ++i) {
    if (line_matches(lines, bodies, folded_needle, i)) found.push_back(i);
  }
  return found;
}

}  // namespace vostrel
