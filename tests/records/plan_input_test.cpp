// The plan fields read digit by digit: any length of text gives a value or
// an error, never an exception; full-width digits; the greatest values; and
// the default size, rounded up to a tenth.
#include "records/plan_input.h"

#include <gtest/gtest.h>

#include "support/byte_sizes.h"

namespace vostrel {
namespace {

using test::kGiB;

TEST(PlanInput, TheSizeField) {
  const Text zeros(400, u'0');
  const struct {
    Text text;
    uint64_t bytes;
    PlanFieldError error;
  } cases[] = {
      {u"1", kGiB, PlanFieldError::none},
      {u"1.5", kGiB + kGiB / 2, PlanFieldError::none},
      {u"１．５", kGiB + kGiB / 2, PlanFieldError::none},
      {u" 2 ", 2 * kGiB, PlanFieldError::none},
      {u"\u3000２\u3000", 2 * kGiB, PlanFieldError::none},
      {u".5", kGiB / 2, PlanFieldError::none},
      {u"3.", 3 * kGiB, PlanFieldError::none},
      {u"0", 0, PlanFieldError::none},
      {u"0.1", 107374182, PlanFieldError::none},  // 0.1 GB, to the nearest byte
      {zeros + u"7", 7 * kGiB, PlanFieldError::none},
      {u"0." + zeros + u"1", 0, PlanFieldError::none},  // far below a byte
      {u"1000000000", 1'000'000'000 * kGiB, PlanFieldError::none},
      {u"1000000000.1", 0, PlanFieldError::too_large},
      {u"1000000001", 0, PlanFieldError::too_large},
      {u"1" + Text(310, u'0'), 0, PlanFieldError::too_large},
      {u"", 0, PlanFieldError::not_a_number},
      {u".", 0, PlanFieldError::not_a_number},
      {u"1.2.3", 0, PlanFieldError::not_a_number},
      {u"-1", 0, PlanFieldError::not_a_number},
      {u"1e3", 0, PlanFieldError::not_a_number},
      {u"1GB", 0, PlanFieldError::not_a_number},
      {u"1 000", 0, PlanFieldError::not_a_number},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.text.substr(0, 24)));
    const SizeField field = read_size_field(c.text);
    EXPECT_EQ(field.error, c.error);
    EXPECT_EQ(field.bytes, c.bytes);
  }
}

TEST(PlanInput, TheCountField) {
  const struct {
    Text text;
    int count;
    PlanFieldError error;
  } cases[] = {
      {u"0", 0, PlanFieldError::none},
      {u"３", 3, PlanFieldError::none},
      {u"10000", 10000, PlanFieldError::none},
      {Text(300, u'0') + u"2", 2, PlanFieldError::none},
      {u"10001", 0, PlanFieldError::too_large},
      {u"1" + Text(400, u'0'), 0, PlanFieldError::too_large},
      {u"2.0", 0, PlanFieldError::not_whole},
      {u"2.5", 0, PlanFieldError::not_whole},
      {u"", 0, PlanFieldError::not_a_number},
      {u"two", 0, PlanFieldError::not_a_number},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.text.substr(0, 24)));
    const CountField field = read_count_field(c.text);
    EXPECT_EQ(field.error, c.error);
    EXPECT_EQ(field.count, c.count);
  }
}

TEST(PlanInput, TheDefaultSizeBringsTheFreeSpaceToATenthOfTheDrive) {
  const struct {
    DriveSpace drive;
    Text shown;
  } cases[] = {
      {DriveSpace{}, u"1.0"},                        // nothing known: 1 GB
      {DriveSpace{500 * kGiB, 58 * kGiB}, u"1.0"},   // a tenth free already
      {DriveSpace{500 * kGiB, 45 * kGiB}, u"5.0"},
      {DriveSpace{500 * kGiB, 45 * kGiB + 1}, u"5.0"},
      {DriveSpace{500 * kGiB, 45 * kGiB - 1}, u"5.1"},  // rounded up: the tenth is still reached
      {DriveSpace{UINT64_MAX, 0}, u"1717986918.4"},  // 16 EiB, none free: no overflow
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.shown));
    EXPECT_EQ(default_size_field(c.drive), c.shown);
  }
}

}  // namespace
}  // namespace vostrel
