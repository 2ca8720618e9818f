#pragma once
// What the record folder window's plan fields say: the size to free in GB
// (2^30 bytes, a decimal point allowed) and how many of the newest
// recordings of each series to keep. Half- and full-width digits, blanks
// around them allowed. Read digit by digit, never through a conversion that
// throws or loses digits, so any text the user types gives a value or an
// error.
#include <cstdint>

#include "records/space.h"
#include "text/text.h"

namespace vostrel {

inline constexpr uint64_t kMaxPlanGigabytes = 1'000'000'000;
inline constexpr int kMaxKeepNewest = 10'000;

enum class PlanFieldError {
  none,
  not_a_number,  // anything but digits and one decimal point, or nothing
  too_large,     // above the field's greatest value
  not_whole,     // a count with a decimal point
};

// The bytes, the fraction's ninth decimal and beyond rounded away.
struct SizeField {
  uint64_t bytes = 0;
  PlanFieldError error = PlanFieldError::none;
};
SizeField read_size_field(TextView text);

struct CountField {
  int count = 0;
  PlanFieldError error = PlanFieldError::none;
};
CountField read_count_field(TextView text);

// What the size field shows before the user types: enough to bring the free
// space to a tenth of the drive and at least 1 GB, with one decimal, rounded
// up ("1.0", "12.4").
Text default_size_field(const DriveSpace& drive);

}  // namespace vostrel
