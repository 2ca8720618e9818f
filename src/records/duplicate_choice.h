#pragma once
// Which copies of a duplicate recording "一覧で選択" selects for deletion,
// and which it keeps. The folder name never decides, and a protected or
// still-recording copy is never selected. Where the rule cannot tell which
// copy is the good one, it selects none and says why.
#include <cstdint>
#include <vector>

#include "catalogue/metadata.h"
#include "text/text.h"

namespace vostrel {

struct DuplicateCopy {
  Text folder;
  // The video's size when it is known and above 0; 0 when the video is
  // missing, empty or of unknown size: a copy with a video finding.
  uint64_t video_bytes = 0;
  Protection protection = Protection::none;
  bool has_video() const { return video_bytes > 0; }
};

enum class DuplicateRule {
  keeps_those_with_a_video,  // some copies have a video and some not: those without are selected
  keeps_the_largest,         // every copy has a video, one strictly the largest: the others are selected
  // None selected:
  no_copy_has_a_video,   // every video is missing, empty or of unknown size
  largest_tie,           // two copies or more share the largest video
  kept_still_recording,  // what would be kept is still being recorded: its video is not final
};

struct DuplicateChoice {
  DuplicateRule rule = DuplicateRule::no_copy_has_a_video;
  // The copies kept for their video: with largest_tie those that share the
  // largest size, with kept_still_recording those that would be kept; empty
  // when no copy has a video.
  std::vector<DuplicateCopy> keep;
  std::vector<Text> select;  // folder names, in the copies' order
  // Copies the rule would select that are protected or still recording: they stay.
  int held_back = 0;
};

// The copies in folder order, two or more.
DuplicateChoice choose_duplicate_copies(const std::vector<DuplicateCopy>& copies);

}  // namespace vostrel
