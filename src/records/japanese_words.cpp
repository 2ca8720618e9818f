/*
 * Gives the record folder window its Japanese words for findings: a label and advice per kind, a
 * reason built from a finding's facts, a recording's status, a shortened start date and a deletion
 * plan's summary. Each private helper turns one refusal or read status into a reason and returns
 * empty text for its none value. The cache and limit kinds get the lister's name as a label, and
 * empty reason and advice.
 */
#include "records/japanese_words.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "catalogue/folder_entries.h"
#include "records/duplicate_words.h"
#include "text/number_text.h"

namespace vostrel {
namespace {

// std::to_string yields only ASCII digits, so widening each char to one UTF-16 unit is exact.
Text decimal(unsigned long long n) {
  const std::string digits = std::to_string(n);
  return Text(digits.begin(), digits.end());
}

Text element_label(Element element) {
  switch (element) {
    case Element::title: return u"タイトル";
    case Element::supplement: return u"補足";
    case Element::protect: return u"プロテクト";
    case Element::file_name: return u"ファイル名";
  }
  // Reached only by a value outside the enumerators, giving an empty label.
  return {};
}

Text metadata_reason(const Finding& f) {
  switch (f.read) {
    case ReadStatus::read_failed: return f.file + u" の読み込みが途中で失敗しました";
    case ReadStatus::too_large: return f.file + u" がメタデータファイルとしては大きすぎます (1 MiB 超)";
    case ReadStatus::cannot_open:
    // cannot_open, and ok should it occur, fall to the plain cannot-read sentence.
    case ReadStatus::ok: break;
  }
  return f.file + u" を読めません";
}

Text edit_reason(const EditRefusal& r) {
  switch (r.kind) {
    case EditRefusalKind::undecodable:
      return u"ファイルの " + decimal(r.byte_offset) + u" バイト目がシフトJISとして読めません (修正できません)";
    case EditRefusalKind::element_absent: return element_label(r.element) + u"の要素がありません (修正できません)";
    case EditRefusalKind::marker_beyond_reach:
      return element_label(r.element) + u"の要素が 32767 文字目より後にあります (修正できません)";
    case EditRefusalKind::none: break;
  }
  return {};
}

Text deletion_reason(const DeletionRefusal& r) {
  switch (r.kind) {
    case DeletionRefusalKind::folder_is_link: return u"フォルダ自体がリンク (ジャンクション) です";
    case DeletionRefusalKind::folder_unreadable: return u"フォルダを調べられません";
    case DeletionRefusalKind::link: return u"リンク (ジャンクション) があります: " + r.path;
    case DeletionRefusalKind::foreign_subfolder: return u"ChpBmp0000 以外のフォルダがあります: " + r.path;
    case DeletionRefusalKind::subfolder_unreadable: return r.path + u" を調べられません";
    case DeletionRefusalKind::none: break;
  }
  return {};
}

}  // namespace

Text japanese_kind_label(FindingKind kind) {
  switch (kind) {
    case FindingKind::no_metadata: return u"メタデータなし";
    case FindingKind::bad_metadata: return u"メタデータ不良";
    case FindingKind::no_video: return u"動画なし";
    case FindingKind::empty_video: return u"動画が空";
    case FindingKind::video_unknown: return u"容量不明";
    case FindingKind::stuck_recording: return u"録画中のまま";
    case FindingKind::undeletable: return u"削除不可";
    case FindingKind::duplicate: return u"重複";
    case FindingKind::stale_cache:
    case FindingKind::other_folder:
    case FindingKind::bad_cache:
    case FindingKind::beyond_limit: break;
  }
  // The lister's ASCII name widened char by char, for the kinds without a Japanese label.
  return Text(kind_name(kind), kind_name(kind) + std::strlen(kind_name(kind)));
}

// Each kind reads only the Finding fields its facts use; the cache and limit kinds give empty
// text.
Text japanese_reason(const Finding& f) {
  switch (f.kind) {
    case FindingKind::no_metadata: return metadata_reason(f);
    case FindingKind::bad_metadata: return edit_reason(f.edit);
    case FindingKind::no_video: return f.file + u" がありません";
    case FindingKind::empty_video: return f.file + u" が 0 バイトです";
    case FindingKind::video_unknown: return f.file + u" の容量を調べられません (" + system_error_text(f.error) + u")";
    case FindingKind::stuck_recording:
      return listed_date(f.start) + u" から録画中の印が残っています (" +
             decimal(static_cast<unsigned long long>(f.days)) + u" 日前)";
    case FindingKind::undeletable: return deletion_reason(f.deletion);
    case FindingKind::duplicate: {
      // What to keep first: the column is cut at its end.
      Text reason = japanese_duplicate_keep(f.duplicate) + u"。";
      // The other copies, joined with the Japanese comma.
      for (size_t i = 0; i < f.same_as.size(); ++i) reason += (i > 0 ? u"、" : u"") + f.same_as[i];
      return reason + u" と同じタイトル・日時・チャンネルです";
    }
    case FindingKind::stale_cache:
    case FindingKind::other_folder:
    case FindingKind::bad_cache:
    case FindingKind::beyond_limit: break;
  }
  return {};
}

Text japanese_status(const RecordingRecord& record) {
  // Compared as std::string; any other status gives empty text.
  const std::string status = record.status;
  if (status == "protected") return u"プロテクト";
  if (status == "recording") return u"録画中";
  if (status == "no-metadata") return u"メタデータなし";
  return {};
}

// The advice depends on the kind alone, not on the finding's facts.
Text japanese_advice(FindingKind kind) {
  switch (kind) {
    case FindingKind::no_metadata:
      return u"メタデータファイルがないか読めないため、タイトルも日時も分かりません。中身を確かめてから、残すか削除する"
             u"かを決めてください。";
    case FindingKind::bad_metadata:
      return u"メタデータファイルの一部が読めないか要素が欠けているため、タイトルやプロテクトを修正できません。録画ソフ"
             u"トで開けるか確かめてください。";
    case FindingKind::no_video:
      return u"動画ファイルがないため再生できません。録画に失敗したか、動画だけが移されたものです。要らなければ削除でき"
             u"ます。";
    case FindingKind::empty_video:
      return u"動画ファイルが空 (0 バイト) で再生できません。録画に失敗した跡です。要らなければ削除できます。";
    case FindingKind::video_unknown:
      return u"動画ファイルの容量を調べられません。ほかのプログラムが使っているか、読む権限がないか、ドライブが応答しない"
             u"ためで、録画が壊れているとは限りません。エクスプローラーで確かめてください。";
    case FindingKind::stuck_recording:
      return u"録画が終わっているのに録画中の印が残っていて、削除できません。録画していないことを確かめ、プロテクトのチ"
             u"ェックを外して修正すると印が消えます。";
    case FindingKind::undeletable:
      return u"録画のものではないフォルダやリンクがあるか、フォルダを調べられないため、このプログラムでは削除しません。"
             u"エクスプローラーで中身を確かめてください。";
    case FindingKind::duplicate:
      return u"同じ番組の録画が複数あります。「一覧で選択」で、残すものを除いた録画を選べます。";
    case FindingKind::stale_cache:
    case FindingKind::other_folder:
    case FindingKind::bad_cache:
    case FindingKind::beyond_limit: break;
  }
  return {};
}

Text listed_date(const std::optional<Text>& start) {
  if (!start) return {};
  const Text& s = *start;
  // Only the exact form YYYY-MM-DDTHH:MM is shortened, to YY/MM/DD HH:MM by dropping the first two
  // year digits. Any other text is returned as it is.
  if (s.size() != 16 || s[4] != u'-' || s[7] != u'-' || s[10] != u'T' || s[13] != u':') return s;
  return s.substr(2, 2) + u"/" + s.substr(5, 2) + u"/" + s.substr(8, 2) + u" " + s.substr(11, 5);
}

Text japanese_plan_summary(const Plan& plan, const DriveSpace& drive, bool recycle_bin, bool local_drive) {
  const auto gb = [](uint64_t bytes) { return gigabytes_text(bytes) + u" GB"; };
  Text text;
  // On a network drive nothing is proposed, but a shortfall below is still reported.
  if (!local_drive) {
    text = u"録画フォルダがネットワーク上にあり、ここでは削除しないため、何も提案しません。";
  } else {
    text = u"提案 " + group_thousands(static_cast<int64_t>(plan.count)) + u" 件、合計 " + gb(plan.bytes) + u"。";
    if (const auto free = drive.free_bytes) {
      // The added bytes are capped at UINT64_MAX minus free so the sum cannot wrap: with free 5
      // below the maximum and 10 to delete, only 5 are added.
      text += u"削除後の空き " + gb(*free + std::min(plan.bytes, UINT64_MAX - *free)) + u" (今 " + gb(*free) + u")。";
    }
  }
  // Each further sentence starts a new line with CR LF.
  if (!plan.reaches_target()) text += u"\r\n目標に " + gb(plan.short_bytes) + u" 足りません。";
  // Only when recycle_bin is set and the drive is local. The bin's size is shown when the system
  // gave it; otherwise the text says it could not be asked.
  if (recycle_bin && local_drive) {
    text += u"\r\nゴミ箱へ移動した録画の容量は、ゴミ箱を空にするまで空きになりません。";
    text += drive.recycle_bin_bytes ? u"ゴミ箱には既に " + gb(*drive.recycle_bin_bytes) + u" あります。"
                                    : Text(u"ゴミ箱の容量は調べられません。");
  }
  return text;
}

}  // namespace vostrel
