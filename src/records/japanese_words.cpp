#include "records/japanese_words.h"

#include <cstring>
#include <string>

#include "catalogue/folder_entries.h"
#include "records/duplicate_words.h"

namespace vostrel {
namespace {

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
  return {};
}

Text metadata_reason(const Finding& f) {
  switch (f.read) {
    case ReadStatus::read_failed: return f.file + u" の読み込みが途中で失敗しました";
    case ReadStatus::too_large: return f.file + u" がメタデータファイルとしては大きすぎます (1 MiB 超)";
    case ReadStatus::cannot_open:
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
  return Text(kind_name(kind), kind_name(kind) + std::strlen(kind_name(kind)));
}

Text japanese_reason(const Finding& f) {
  switch (f.kind) {
    case FindingKind::no_metadata: return metadata_reason(f);
    case FindingKind::bad_metadata: return edit_reason(f.edit);
    case FindingKind::no_video: return f.file + u" がありません";
    case FindingKind::empty_video: return f.file + u" が 0 バイトです";
    case FindingKind::video_unknown: return f.file + u" の容量を調べられません (" + system_error_text(f.error) + u")";
    case FindingKind::stuck_recording:
      return f.start + u" から録画中のままです (" + decimal(static_cast<unsigned long long>(f.days)) + u" 日前、プロテクト " +
             decimal(static_cast<unsigned>(f.protect)) + u")";
    case FindingKind::undeletable: return deletion_reason(f.deletion);
    case FindingKind::duplicate: {
      // What to keep first: the column is cut at its end.
      Text reason = japanese_duplicate_keep(f.duplicate) + u"。";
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
  const std::string status = record.status;
  if (status == "protected") return u"プロテクト";
  if (status == "recording") return u"録画中";
  if (status == "no-metadata") return u"メタデータなし";
  return {};
}

}  // namespace vostrel
