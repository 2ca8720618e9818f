/*
 * Turns the window's plan fields into numbers. read_decimal walks the trimmed text once, taking
 * half- and full-width digits and one decimal point. The size and count readers then apply their
 * own limits to its result. default_size_field goes the other way and formats a suggested size in
 * GB.
 */
#include "records/plan_input.h"

#include <algorithm>
#include <string>

namespace vostrel {
namespace {

constexpr uint64_t kGigabyte = uint64_t{1} << 30;
// Decimals beyond these change the size by less than two bytes.
constexpr int kFractionDigits = 9;
// With kFractionDigits decimals kept, the fraction is held as billionths, so ".5" is held as
// 500000000.
constexpr uint64_t kFractionScale = 1'000'000'000;

bool blank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

TextView trimmed(TextView text) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

int digit_of(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'０' && c <= u'９') return c - u'０';
  return -1;
}

bool decimal_point(char16_t c) { return c == u'.' || c == u'．'; }

// The whole part and the fraction's first decimals (scaled to kFractionScale);
// the whole part stops counting once past `limit`.
struct Decimal {
  uint64_t whole = 0;
  uint64_t fraction = 0;
  bool point = false;
  bool over = false;  // the whole part is above `limit`
  PlanFieldError error = PlanFieldError::none;
};

Decimal read_decimal(TextView text, uint64_t limit) {
  Decimal d;
  text = trimmed(text);
  bool digits = false;
  int decimals = 0;
  for (const char16_t c : text) {
    // Only the first point counts as one; a second falls through to digit_of, which rejects it, so
    // "1.2.3" is not_a_number.
    if (decimal_point(c) && !d.point) {
      d.point = true;
      continue;
    }
    const int digit = digit_of(c);
    if (digit < 0) {
      d.error = PlanFieldError::not_a_number;
      return d;
    }
    digits = true;
    if (!d.point) {
      // Once past the limit the whole part stops growing, so no run of digits can overflow: with
      // limit 10000, "123456" stops at 12345 and is marked over.
      if (!d.over) d.whole = d.whole * 10 + static_cast<uint64_t>(digit);
      if (d.whole > limit) d.over = true;
    } else if (decimals < kFractionDigits) {
      d.fraction = d.fraction * 10 + static_cast<uint64_t>(digit);
      ++decimals;
    }
  }
  // Blanks only, or a lone point, leave no digits and are not a number.
  if (!digits) d.error = PlanFieldError::not_a_number;
  // Pads the fraction to nine decimals, so "1.5" gives fraction 500000000.
  for (; decimals < kFractionDigits; ++decimals) d.fraction *= 10;
  return d;
}

}  // namespace

SizeField read_size_field(TextView text) {
  const Decimal d = read_decimal(text, kMaxPlanGigabytes);
  if (d.error != PlanFieldError::none) return {0, d.error};
  // Exactly kMaxPlanGigabytes is allowed, but any fraction above it is too large.
  if (d.over || (d.whole == kMaxPlanGigabytes && d.fraction > 0)) return {0, PlanFieldError::too_large};
  // kMaxPlanGigabytes GB and the fraction's bytes stay far inside 64 bits.
  const uint64_t fraction_bytes = (d.fraction * kGigabyte + kFractionScale / 2) / kFractionScale;
  // The fraction is rounded to the nearest byte: 0.5 GB gives (500000000 × 1073741824 + 500000000)
  // / 1000000000 = 536870912.
  return {d.whole * kGigabyte + fraction_bytes, PlanFieldError::none};
}

CountField read_count_field(TextView text) {
  const Decimal d = read_decimal(text, kMaxKeepNewest);
  if (d.error != PlanFieldError::none) return {0, d.error};
  // A point makes a count not_whole even when its decimals are zero, as in "3.0".
  if (d.point) return {0, PlanFieldError::not_whole};
  if (d.over) return {0, PlanFieldError::too_large};
  return {static_cast<int>(d.whole), PlanFieldError::none};
}

Text default_size_field(const DriveSpace& drive) {
  uint64_t target = kGigabyte;
  // A size is derived only when the free space is under a tenth of the drive, and is never below 1
  // GB: total 100 GB and free 3 GB give 7 GB.
  if (drive.total_bytes && drive.free_bytes && *drive.total_bytes / 10 > *drive.free_bytes) {
    target = std::max(target, *drive.total_bytes / 10 - *drive.free_bytes);
  }
  // Rounded up, so that it still reaches the tenth.
  const uint64_t tenths = target / kGigabyte * 10 + ((target % kGigabyte) * 10 + kGigabyte - 1) / kGigabyte;
  // tenths is the target in tenths of a GB, rounded up: 1.25 GB gives 10 + (2.5 GB + 1 GB − 1) / 1
  // GB = 13, shown as "1.3".
  const std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  return Text(text.begin(), text.end());
}

}  // namespace vostrel
