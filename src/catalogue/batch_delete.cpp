/*
 * Decides, folder by folder, whether a recording stays out of a batch deletion, and builds every
 * text the batch shows. deletion_left_out lists the folder once, asks protect_for_many about the
 * protect value, and only then runs the foreign-subfolder check. Its reasons are tallied in
 * LeftOutCounts, and left_out_text turns the tally into one line that the confirmation and
 * nothing-to-delete texts append. batch_label gives each recording's line and how much of its end
 * must survive, which label_fitting then keeps while shortening the rest.
 */
#include "catalogue/batch_delete.h"

#include <cstdio>

#include <algorithm>

#include "catalogue/deletion_rule.h"
#include "catalogue/display_width.h"
#include "catalogue/folder_entries.h"
#include "catalogue/folder_name_parts.h"
#include "catalogue/metadata.h"
#include "catalogue/protect_for_many.h"
#include "text/number_text.h"

namespace vostrel {
namespace {

// Caps both the confirmation's labels and the summary's notes: with 13 labels, 10 are named and
// "ほか 3 件" follows.
constexpr size_t kNamedAtMost = 10;

Text count_text(int n) { return group_thousands(n) + u" 件"; }

// The reason as it stands before a count: "プロテクト 2 件".
Text left_out_count_label(LeftOut reason) {
  // Three reasons need a noun phrase that can stand before a count; the rest reuse the summary
  // wording, so the count line never carries protect_unreadable's F4 hint.
  switch (reason) {
    case LeftOut::metadata_unreadable: return u"メタデータを読めない録画";
    case LeftOut::folder_unreadable: return u"調べられないフォルダ";
    case LeftOut::protect_unreadable: return u"プロテクトの値を読めない録画";
    default: return left_out_reason_text(reason);
  }
}

}  // namespace

LeftOut deletion_left_out(const Text& folder, size_t record_folder_length,
                          std::optional<unsigned long long>* video_bytes) {
  // The folder's own name, after the record folder and its separator. With a record folder of
  // length 5 ("D:\TV"), "D:\TV\x" gives "x". The min turns a folder shorter than that into an
  // empty name instead of an out-of-range substr.
  const Text name = folder.substr(std::min(folder.size(), record_folder_length + 1));
  const auto listing = list_recording_folder(folder, name + u"-0.gno", name + u".mpg", kMaxMetadataFileSize);
  // Set before the early return, so a caller always gets a value, none for an unlistable folder.
  if (video_bytes) *video_bytes = listing ? listing->video_bytes : std::nullopt;
  if (!listing) {
    // A folder that is a link, or none that can be listed.
    return deletion_refusal(folder).holds_more_than_a_recording() ? LeftOut::foreign_subfolder
                                                                  : LeftOut::folder_unreadable;
  }
  // Protection is judged before the subfolder walk, so a protected folder with a foreign subfolder
  // counts as protected.
  switch (protect_for_many(*listing)) {
    case ProtectForMany::may_go: break;
    case ProtectForMany::protected_recording: return LeftOut::protected_recording;
    case ProtectForMany::still_recording: return LeftOut::still_recording;
    case ProtectForMany::metadata_unreadable: return LeftOut::metadata_unreadable;
    case ProtectForMany::value_unreadable: return LeftOut::protect_unreadable;
  }
  // A foreign subfolder outranks any other refusal, which counts as an unreadable folder.
  const DeletionRefusal refusal = deletion_refusal(folder, *listing);
  if (refusal.holds_more_than_a_recording()) return LeftOut::foreign_subfolder;
  return refusal.refused() ? LeftOut::folder_unreadable : LeftOut::none;
}

void LeftOutCounts::add(LeftOut reason) {
  switch (reason) {
    case LeftOut::none: break;
    case LeftOut::protected_recording: ++protected_recordings; break;
    case LeftOut::still_recording: ++still_recording; break;
    case LeftOut::foreign_subfolder: ++foreign_subfolders; break;
    case LeftOut::not_listed: ++not_listed; break;
    case LeftOut::metadata_unreadable: ++metadata_unreadable; break;
    case LeftOut::folder_unreadable: ++folder_unreadable; break;
    case LeftOut::protect_unreadable: ++protect_unreadable; break;
  }
}

Text left_out_reason_text(LeftOut reason) {
  switch (reason) {
    case LeftOut::protected_recording: return u"プロテクト";
    case LeftOut::still_recording: return u"録画中";
    case LeftOut::foreign_subfolder: return u"ChpBmp0000以外のフォルダ";
    case LeftOut::not_listed: return u"対象外";
    case LeftOut::metadata_unreadable: return u"メタデータを読めません";
    case LeftOut::folder_unreadable: return u"フォルダを調べられません";
    case LeftOut::protect_unreadable: return u"プロテクトの値を読めません（F4 で直すか Shift+Del）";
    case LeftOut::none: break;
  }
  return {};
}

Text left_out_text(const LeftOutCounts& c) {
  // This order, not the struct's field order, fixes the order of the parts in the text.
  const std::pair<LeftOut, int> parts[] = {
      {LeftOut::protected_recording, c.protected_recordings},
      {LeftOut::still_recording, c.still_recording},
      {LeftOut::foreign_subfolder, c.foreign_subfolders},
      {LeftOut::not_listed, c.not_listed},
      {LeftOut::metadata_unreadable, c.metadata_unreadable},
      {LeftOut::protect_unreadable, c.protect_unreadable},
      {LeftOut::folder_unreadable, c.folder_unreadable},
  };
  Text text;
  for (const auto& [reason, n] : parts) {
    if (n == 0) continue;
    if (!text.empty()) text += u"・";
    text += left_out_count_label(reason) + u" " + count_text(n);
  }
  // Empty when every count is 0, so callers add no extra CR line.
  return text.empty() ? text : text + u"は削除しません。";
}

Text batch_confirmation_text(const std::vector<Text>& labels, uint64_t video_bytes, const LeftOutCounts& left_out,
                             bool recycle) {
  Text text = u"選択した " + count_text(static_cast<int>(labels.size())) + u"の録画 (" +
              gigabytes_text(video_bytes) + u" GB) を";
  text += recycle ? u"ゴミ箱へ移動します。" : u"完全に削除します。元に戻せません。";
  // Only the first kNamedAtMost labels are shown, each on its own CR-separated line.
  for (size_t i = 0; i < labels.size() && i < kNamedAtMost; ++i) text += u"\r" + labels[i];
  if (labels.size() > kNamedAtMost) text += u"\rほか " + count_text(static_cast<int>(labels.size() - kNamedAtMost));
  const Text left = left_out_text(left_out);
  if (!left.empty()) text += u"\r" + left;
  return text;
}

BatchLabel batch_label(std::optional<TextView> title_and_date, TextView folder_name,
                       std::optional<unsigned long long> video_bytes) {
  const auto after_seconds = part_after_seconds(folder_name);
  const TextView apart = after_seconds ? *after_seconds : folder_name;
  Text tail = Text(apart) + u" (";
  if (!video_bytes) {
    tail += u"動画なし";
  } else if (*video_bytes == 0) {
    tail += u"0 バイト";
  } else {
    tail += gigabytes_text(*video_bytes) + u" GB";
  }
  tail += u")";
  if (title_and_date) {
    // The date column stays whole beside what follows it.
    constexpr size_t kDateColumnLength = 15;
    // The kept tail is up to 15 characters of the date column at the end of title_and_date, plus
    // the tail. A 14-character tail gives 29.
    const size_t date = std::min(title_and_date->size(), kDateColumnLength);
    return {Text(*title_and_date) + tail, date + tail.size()};
  }
  // The folder name's start before its part after the seconds.
  const TextView start = folder_name.substr(0, folder_name.size() - apart.size());
  // Without metadata only the tail is kept, so the folder name's start may be shortened like a
  // title.
  return {Text(start) + tail, tail.size()};
}

Text label_fitting(const Text& label, size_t kept_tail, const std::function<bool(TextView)>& fits) {
  // A label no longer than its tail has nothing that may be cut.
  if (fits(label) || label.size() <= kept_tail) return label;
  const TextView head = TextView(label).substr(0, label.size() - kept_tail);
  const TextView tail = TextView(label).substr(label.size() - kept_tail);
  // Trailing blanks of a padded title column say nothing once it is cut.
  TextView title = head;
  while (!title.empty() && title.back() == u' ') title.remove_suffix(1);
  // Drops a ".." already there, so cutting a cut title does not end in "....".
  if (title.size() >= 2 && title.substr(title.size() - 2) == u"..") title.remove_suffix(2);
  Text cut;
  // Tries widths from one cell below the title's width down to 0 and returns the first result that
  // fits.
  for (int cells = display_width(title) - 1; cells >= 0; --cells) {
    cut = truncate_to_width(Text(title), static_cast<int16_t>(cells));
    while (!cut.empty() && cut.back() == u' ') cut.pop_back();
    cut += u"..";
    cut += tail;
    if (fits(cut)) return cut;
  }
  // Reached only when even a 0-cell title does not fit. It is returned whether it fits or not,
  // because the tail is never cut.
  return u".." + Text(tail);
}

Text nothing_to_delete_text(const LeftOutCounts& left_out) {
  Text text = u"選択した録画に、削除できるものはありません。";
  const Text left = left_out_text(left_out);
  if (!left.empty()) text += u"\r" + left;
  return text;
}

Text batch_summary_text(const BatchSummary& s, bool recycle, TextView state_file_name) {
  Text text = (recycle ? u"ゴミ箱へ移動 " : u"削除 ") + count_text(s.deleted);
  if (s.kept > 0) text += u"\r残した " + count_text(s.kept);
  if (s.failed > 0) text += u"\r失敗 " + count_text(s.failed);
  if (s.not_reached > 0) text += u"\r未処理 " + count_text(s.not_reached);
  for (size_t i = 0; i < s.notes.size() && i < kNamedAtMost; ++i) {
    text += u"\r" + s.notes[i].folder_name + u": " + s.notes[i].reason;
  }
  if (s.notes.size() > kNamedAtMost) text += u"\rほか " + count_text(static_cast<int>(s.notes.size() - kNamedAtMost));
  if (!s.state_saved) text += u"\r" + Text(state_file_name) + u" を保存できませんでした。";
  return text;
}

Text recycle_failure_reason(int shell_code) {
  char code[32];
  // At least two upper-case hex digits: 5 gives "0x05", and -1, cast to unsigned, gives
  // "0xFFFFFFFF", which still fits the buffer.
  std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(shell_code));
  // The ASCII bytes of the code are widened one by one into the text.
  return u"ゴミ箱へ移動できません (コード " + Text(code, code + std::char_traits<char>::length(code)) + u")";
}

Text permanent_failure_reason(const Text& stuck_path, const Text& system_error) {
  Text text = u"削除できません: " + stuck_path;
  if (!system_error.empty()) text += u" (" + system_error + u")";
  return text;
}

Text unconfirmed_deletion_reason(const Text& system_error) {
  Text text = u"削除を確かめられません";
  if (!system_error.empty()) text += u" (" + system_error + u")";
  return text;
}

}  // namespace vostrel
