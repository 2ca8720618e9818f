#pragma once
// The record folder window's words for what the records say: the health
// check's findings, a recording's state and the plan, in Japanese.
#include <optional>

#include "records/finding.h"
#include "records/plan.h"
#include "records/recording_record.h"
#include "records/space.h"
#include "text/text.h"

namespace vostrel {

// "メタデータなし", "削除不可", ...: the kinds the window shows (those of recordings).
Text japanese_kind_label(FindingKind kind);
Text japanese_reason(const Finding& finding);
// The 状態 of a recording: "プロテクト", "録画中", "メタデータなし", or empty.
Text japanese_status(const RecordingRecord& record);

// A finding's one line of advice: what it means, and what the user may do.
Text japanese_advice(FindingKind kind);

// A start ("YYYY-MM-DDTHH:MM") as the main list writes its date column:
// "YY/MM/DD HH:MM". Empty for none; any other text as it is.
Text listed_date(const std::optional<Text>& start);

// The lines under the plan: what it proposes, the free space before and
// after, what it falls short by, and what the recycle bin means for it.
// `local_drive` false: a network path, where nothing is proposed.
Text japanese_plan_summary(const Plan& plan, const DriveSpace& drive, bool recycle_bin, bool local_drive);

}  // namespace vostrel
