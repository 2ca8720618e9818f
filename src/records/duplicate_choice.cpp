/*
 * Picks, from a group of copies of one recording, which to keep and which to select for deletion.
 * A group with no video decides nothing. If some copies lack a video, those with one are kept;
 * otherwise only a strictly largest video is kept. If the keep holds only still-recording copies,
 * nothing is decided. A copy that would go but is protected is counted in held_back instead of
 * selected.
 */
#include "records/duplicate_choice.h"

#include <algorithm>

namespace vostrel {

DuplicateChoice choose_duplicate_copies(const std::vector<DuplicateCopy>& copies) {
  DuplicateChoice choice;
  const bool some_have_a_video = std::any_of(copies.begin(), copies.end(), [](const auto& c) { return c.has_video(); });
  const bool some_lack_one = std::any_of(copies.begin(), copies.end(), [](const auto& c) { return !c.has_video(); });
  // Which copies would go, by the rule.
  std::vector<bool> goes(copies.size(), false);
  if (!some_have_a_video) {
    choice.rule = DuplicateRule::no_copy_has_a_video;
    return choice;
  }
  if (some_lack_one) {
    choice.rule = DuplicateRule::keeps_those_with_a_video;
    for (size_t i = 0; i < copies.size(); ++i) {
      if (copies[i].has_video()) {
        choice.keep.push_back(copies[i]);
      } else {
        goes[i] = true;
      }
    }
  } else {
    // Sizes 3, 3 and 2 GB: both 3 GB copies match the largest, a tie. With 3 and 2 GB the first is
    // kept and the second goes.
    const auto largest = std::max_element(copies.begin(), copies.end(),
                                          [](const auto& a, const auto& b) { return a.video_bytes < b.video_bytes; });
    for (const DuplicateCopy& c : copies) {
      if (c.video_bytes == largest->video_bytes) choice.keep.push_back(c);
    }
    if (choice.keep.size() > 1) {
      choice.rule = DuplicateRule::largest_tie;
      return choice;
    }
    choice.rule = DuplicateRule::keeps_the_largest;
    for (size_t i = 0; i < copies.size(); ++i) goes[i] = &copies[i] != &*largest;
  }
  // A video still being written may end short or broken: while every copy
  // to keep is one, the others are not yet known to be the worse.
  if (std::all_of(choice.keep.begin(), choice.keep.end(),
                  [](const auto& c) { return c.protection == Protection::still_recording; })) {
    choice.rule = DuplicateRule::kept_still_recording;
    return choice;
  }
  // Reached only when the keep holds a copy that is not still recording. goes follows the copies'
  // order, so select comes out in folder order.
  for (size_t i = 0; i < copies.size(); ++i) {
    if (!goes[i]) continue;
    if (copies[i].protection == Protection::none) {
      choice.select.push_back(copies[i].folder);
    } else {
      ++choice.held_back;
    }
  }
  return choice;
}

}  // namespace vostrel
