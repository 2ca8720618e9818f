#pragma once
// Numbers as the window shows them.
#include <cstdint>

#include "text/text.h"

namespace vostrel {

// "1,234": thousands separated by commas, no decimals.
Text group_thousands(int64_t value);

// Bytes in units of 2^30 with one decimal, a half rounded away from zero:
// "58.3". Exact for every 64-bit size.
Text gigabytes_text(uint64_t bytes);

}  // namespace vostrel
