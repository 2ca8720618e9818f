/*
 * Checks gigabytes_text, which gives a byte count in units of 2^30 bytes rounded to one decimal,
 * and group_thousands, which puts commas between groups of three digits with the sign kept in
 * front.
 */
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace vostrel {
namespace {

TEST(NumberText, GigabytesHaveOneDecimalOfTwoToThe30Bytes) {
  constexpr uint64_t kGiB = uint64_t{1} << 30;
  // kGiB / 20 is half of a tenth. The largest count, 2^64 - 1 bytes, is one byte short of 2^34 =
  // 17179869184 units, and it rounds up to that.
  const std::pair<uint64_t, Text> cases[] = {
      {0, u"0.0"},
      {kGiB, u"1.0"},
      {kGiB / 20 - 1, u"0.0"},            // just under a half tenth
      {kGiB / 20 + 1, u"0.1"},            // just over it
      {58 * kGiB + kGiB * 31 / 100, u"58.3"},
      {kGiB * 10 - 1, u"10.0"},           // rounds up into the next unit
      {5 * kGiB, u"5.0"},                 // beyond 32 bits
      {std::numeric_limits<uint64_t>::max(), u"17179869184.0"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(gigabytes_text(bytes), text) << bytes;
}

TEST(NumberText, ThousandsAreGroupedByCommas) {
  const std::pair<int64_t, Text> cases[] = {
      {0, u"0"}, {999, u"999"}, {1000, u"1,000"}, {1234567, u"1,234,567"}, {-1234, u"-1,234"},
      {std::numeric_limits<int64_t>::min(), u"-9,223,372,036,854,775,808"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(group_thousands(value), text) << value;
}

}  // namespace
}  // namespace vostrel
