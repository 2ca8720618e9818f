#pragma once
// The series of a recording, from its metadata title: the episodes of one
// programme share a key. A title loses its broadcast tags ([字], 【新】, ...),
// everything from its first episode marker on (第３話, #12, (1), 最終回, ...)
// and the spaces and marks left at its ends; what remains is folded as find
// folds it. When in doubt it keeps titles apart: a wrong merge would let
// "keep the newest N" propose an episode of another programme. So a number
// of four digits in brackets is a year or a title, 第N部 is a part of a
// slot, not an episode, 前編 and the like count only as a word of their
// own, and where the cut would leave only a slot's or genre's word (映画,
// ドラマ, ＮＨＫスペシャル, ...) the episode stays in the title.
#include "text/text.h"

namespace vostrel {

struct SeriesTitle {
  Text display;  // the title without its tags, episode and trailing marks
  Text key;      // `display` folded; empty: the title has no key
};

// The title as the metadata file gives it. A title that would lose all of
// its text keeps it, only trimmed (【新】＃１ stays 【新】＃１); one that is
// nothing but spaces and marks, or empty, has no key. Neither text is ever
// longer than the title.
SeriesTitle series_of_title(TextView title);

}  // namespace vostrel
