#pragma once
// Filling a sorted list box with many lines at once. Added one by one, each
// line costs the list a binary search of CompareStringW calls (about
// 119,000 for 10,000 lines); sorted here by their sort keys, they go in at
// their places in one pass. The order is checked pair by pair with the
// list's own comparison, and where it is not strict (lines the list holds
// equal, whose order it does not define) the lines are added one by one as
// before, so the list ends exactly as it always did.
#include <windows.h>

#include <optional>
#include <vector>

#include "text/text.h"
#include "window/controls/list_box.h"

namespace vostrel {

// Adds the lines to the empty sorted list; they are taken from `lines`.
void fill_sorted_list(ListBox& list, std::vector<Text>& lines);

// The positions of the lines in the list's order by their sort keys, or
// nothing when two neighbours are not strictly ordered by the list's comparison.
std::optional<std::vector<size_t>> list_order(const std::vector<Text>& lines, LCID locale);
// The lines themselves in that order.
std::optional<std::vector<Text>> in_list_order(std::vector<Text> lines, LCID locale);

}  // namespace vostrel
