#pragma once
// The order in which a sorted list box keeps its lines. The cache file is
// saved in it, so that it stands as the sorted cache list always wrote it.
#include "text/text.h"

namespace vostrel {

// Negative, zero or positive as a sorts before, with or after b. Texts that
// the list box holds equal are ordered by their 16-bit codes, so the order
// is fixed whatever the order of addition; only identical texts compare 0.
int list_order_compare(TextView a, TextView b);

struct ListOrderLess {
  bool operator()(TextView a, TextView b) const { return list_order_compare(a, b) < 0; }
};

}  // namespace vostrel
