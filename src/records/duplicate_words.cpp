/*
 * Turns a DuplicateChoice into the window's Japanese sentences: the copies kept with their video
 * sizes, or the reason the rule could not decide. Both public functions share undecided for that
 * reason, which is empty for the two rules that do decide.
 */
#include "records/duplicate_words.h"

#include "catalogue/folder_name_parts.h"
#include "text/number_text.h"

namespace vostrel {
namespace {

// "…-1-BS1": what tells copies of one minute apart.
Text short_name(const Text& folder) {
  // Without a part after the seconds, the whole folder name is shown.
  const auto part = part_after_seconds(folder);
  if (!part) return folder;
  Text name = u"…-";
  return name.append(*part);
}

Text size_text(uint64_t bytes) { return gigabytes_text(bytes) + u" GB"; }

Text kept_copies(const DuplicateChoice& choice) {
  Text text;
  for (size_t i = 0; i < choice.keep.size(); ++i) {
    const DuplicateCopy& c = choice.keep[i];
    if (i > 0) text += u"、";
    text += short_name(c.folder);
    text += u" (" + size_text(c.video_bytes) + u")";
  }
  return text;
}

// Why the rule keeps none for sure.
Text undecided(const DuplicateChoice& choice) {
  switch (choice.rule) {
    case DuplicateRule::no_copy_has_a_video: return u"どのコピーも動画がないか空か大きさ不明です";
    case DuplicateRule::largest_tie: return u"動画がいちばん大きい " + kept_copies(choice) + u" が同じ大きさです";
    case DuplicateRule::kept_still_recording: return u"残すはずの " + kept_copies(choice) + u" がまだ録画中です";
    case DuplicateRule::keeps_those_with_a_video:
    case DuplicateRule::keeps_the_largest: break;
  }
  return {};
}

}  // namespace

Text japanese_duplicate_keep(const DuplicateChoice& choice) {
  Text text;
  switch (choice.rule) {
    case DuplicateRule::keeps_those_with_a_video:
      text = u"残す: " + kept_copies(choice) + u"。ほかは動画がないか空か大きさ不明です";
      break;
    case DuplicateRule::keeps_the_largest:
      text = u"残す: " + kept_copies(choice) + u"。動画がいちばん大きいコピーです";
      break;
    // Returns at once, so the held-back note never follows an undecided rule.
    default: return u"残すものを決められません: " + undecided(choice);
  }
  if (choice.held_back > 0) text += u" (プロテクトか録画中のコピーは選びません)";
  return text;
}

Text japanese_duplicate_not_selected(const DuplicateChoice& choice) {
  if (!choice.select.empty()) return {};
  const Text why = undecided(choice);
  if (!why.empty()) return u"重複を選びませんでした。残すものを決められません: " + why + u"。";
  // With a deciding rule and two or more copies, at least one copy is marked to go. An empty
  // selection here therefore means every such copy was held back.
  return u"重複を選びませんでした。残す " + kept_copies(choice) + u" のほかはプロテクトか録画中です。";
}

}  // namespace vostrel
