#pragma once
// The record folder window's words for a duplicate: which copy its rule
// keeps and why, and why "一覧で選択" selects none of a group.
#include "records/duplicate_choice.h"
#include "text/text.h"

namespace vostrel {

// "残す: …-1-BS1 (2.8 GB)。動画がいちばん大きいコピーです", or
// "残すものを決められません: " and why.
Text japanese_duplicate_keep(const DuplicateChoice& choice);

// Why the group's selection is empty, for the window's state line; empty
// when it selects some.
Text japanese_duplicate_not_selected(const DuplicateChoice& choice);

}  // namespace vostrel
