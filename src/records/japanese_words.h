#pragma once
// The record folder window's words for what the records say: the health
// check's findings and a recording's state, in Japanese.
#include "records/finding.h"
#include "records/recording_record.h"
#include "text/text.h"

namespace vostrel {

// "メタデータなし", "削除不可", ...: the kinds the window shows (those of recordings).
Text japanese_kind_label(FindingKind kind);
Text japanese_reason(const Finding& finding);
// The 状態 of a recording: "プロテクト", "録画中", "メタデータなし", or empty.
Text japanese_status(const RecordingRecord& record);

}  // namespace vostrel
