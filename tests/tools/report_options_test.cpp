// The options of the reports of what fills the disk: the sizes and counts
// they take, and the command lines that make no sense.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "tools/lister/size_option.h"
#include "tools/space_folder.h"

namespace vostrel::test {
namespace {

// parse_size takes ASCII or full-width digits, an optional fraction after a point with digits on
// both sides, and one unit M, G or T in either case, each a power of 1024. Anything else, a
// missing unit, or a result past UINT64_MAX gives no size.
TEST(ReportOptions, SizesInPowersOf1024WithAUnit) {
  struct Case {
    const char* text;
    std::optional<uint64_t> bytes;
  };
  // Worked: 1.5T is 1.5 × 2^40 = 3 × 2^39; 0.1G is 107374182.4 bytes, rounded up to 107374183;
  // 0.00000000001T is about 10.99 bytes, so 11; 16777215T is 2^64 − 2^40, the largest that fits,
  // and 16777216T is 2^64, which does not.
  const Case cases[] = {
      {"800M", 800 * kMiB},
      {"50G", 50 * kGiB},
      {"50g", 50 * kGiB},
      {"0G", 0},
      {"1.5T", 3 * (kGiB << 9)},
      {"0.5M", kMiB / 2},
      // A fraction of a byte is a whole byte: the plan frees at least the size asked.
      {"0.1G", kGiB / 10 + 1},
      {"0.00000000001T", 11},
      {"0.0000000000000000001T", 1},
      {"16777215T", UINT64_MAX - (kGiB << 10) + 1},
      // Full-width, as a Japanese input method types it: digits, point and unit.
      {"５０Ｇ", 50 * kGiB},
      {"１．５ｔ", 3 * (kGiB << 9)},
      {"8００M", 800 * kMiB},
      // A number alone would be bytes where the window means GB: no size.
      {"0", std::nullopt},
      {"1000000", std::nullopt},
      {"１０", std::nullopt},
      {"18446744073709551615", std::nullopt},
      {"1.5", std::nullopt},
      {"", std::nullopt},
      {"G", std::nullopt},
      {".5G", std::nullopt},
      {"5.G", std::nullopt},
      {"-1G", std::nullopt},
      {"+1G", std::nullopt},
      {"1.5.5G", std::nullopt},
      {"10X", std::nullopt},
      {"10K", std::nullopt},
      {"10GB", std::nullopt},
      {"1 G", std::nullopt},
      {"1　G", std::nullopt},
      {"１０Ｇ！", std::nullopt},
      {"16777216T", std::nullopt},
      {"99999999999999999999999G", std::nullopt},
  };
  // A failing case prints its text in quotes, so an empty one can be seen.
  for (const Case& c : cases) {
    EXPECT_EQ(tools::parse_size(c.text), c.bytes) << '"' << c.text << '"';
  }
  // The numbers that are refused for their missing unit, in ASCII for the message.
  EXPECT_EQ(tools::number_without_unit("10"), "10");
  // number_without_unit gives the unit-less number in ASCII, with full-width digits and point
  // converted, for the message that suggests a unit. Text with a unit, empty text or a space
  // inside gives nothing.
  EXPECT_EQ(tools::number_without_unit("１．５"), "1.5");
  EXPECT_FALSE(tools::number_without_unit("10G"));
  EXPECT_FALSE(tools::number_without_unit(""));
  EXPECT_FALSE(tools::number_without_unit("1 0"));
  // Counts also take full-width digits, and a trailing letter refuses the whole count.
  EXPECT_EQ(tools::parse_count("１２"), 12);
  EXPECT_FALSE(tools::parse_count("１２a"));
  EXPECT_TRUE(tools::looks_like_number("３"));
}

// Each bad command line: exit status 2, nothing on standard output, the
// reason on the first line (naming the option, the value and what it takes)
// and one line that says where the usage is, not the usage itself.
TEST(ReportOptions, BadCommandLinesAreRefusedWithTheirReason) {
  // A command line and the reason line it must produce on standard error.
  struct Case {
    std::vector<Text> arguments;
    std::string first_line;
  };
  // What --plan-free takes, shared by each message that refuses a size.
  const std::string size = "a size: a number with M, G or T such as 800M, 50G, 1.5T";
  // A value that is empty or holds a space is quoted in the message, and a number without a unit
  // has its own message suggesting one. --plan-free takes the next argument as its value even when
  // it begins with --. --largest without a count is still accepted as an option, so its errors
  // come from what it is combined with. Counts for --largest run from 1 to 2147483647, so
  // 2147483648 is refused.
  const Case cases[] = {
      {{u"--bogus"}, "vostrel-list: unknown argument --bogus"},
      {{u"--format", u"xml"}, "vostrel-list: --format: xml is not json or csv"},
      {{u"--format"}, "vostrel-list: --format: the value is missing (json or csv)"},
      {{u"--find"}, "vostrel-list: --find: the value is missing (the text to find)"},
      {{u"--find", u""}, "vostrel-list: --find needs a text that is not empty"},
      {{u"--check", u"--now", u"yesterday"}, "vostrel-list: --now: yesterday is not a time YYYY-MM-DDTHH:MM"},
      {{u"--check", u"--now", u"2024-13-01T00:00"},
       "vostrel-list: --now: 2024-13-01T00:00 is not a time YYYY-MM-DDTHH:MM"},
      {{u"--check", u"--now"}, "vostrel-list: --now: the value is missing (a time YYYY-MM-DDTHH:MM)"},
      {{u"--plan-free"}, "vostrel-list: --plan-free: the value is missing (" + size + ")"},
      {{u"--plan-free", u""}, "vostrel-list: --plan-free: \"\" is not " + size},
      {{u"--plan-free", u"G"}, "vostrel-list: --plan-free: G is not " + size},
      {{u"--plan-free", u"-1G"}, "vostrel-list: --plan-free: -1G is not " + size},
      {{u"--plan-free", u"1.5.5G"}, "vostrel-list: --plan-free: 1.5.5G is not " + size},
      {{u"--plan-free", u"10X"}, "vostrel-list: --plan-free: 10X is not " + size},
      {{u"--plan-free", u"1 G"}, "vostrel-list: --plan-free: \"1 G\" is not " + size},
      {{u"--plan-free", u"99999999999999999999G"}, "vostrel-list: --plan-free: 99999999999999999999G is not " + size},
      {{u"--plan-free", u"10"},
       "vostrel-list: --plan-free: 10 has no unit: write 10G for 10 GB (M, G or T, in powers of 1024)"},
      {{u"--plan-free", u"１．５"},
       "vostrel-list: --plan-free: １．５ has no unit: write 1.5G for 1.5 GB (M, G or T, in powers of 1024)"},
      {{u"--plan-free", u"0"},
       "vostrel-list: --plan-free: 0 has no unit: write 0G for 0 GB (M, G or T, in powers of 1024)"},
      {{u"--plan-free", u"--keep-newest", u"2"}, "vostrel-list: --plan-free: --keep-newest is not " + size},
      {{u"--plan-free", u"1G", u"--keep-newest", u"-1"},
       "vostrel-list: --keep-newest: -1 is not a count of 0 or more"},
      {{u"--plan-free", u"1G", u"--keep-newest"},
       "vostrel-list: --keep-newest: the value is missing (a count of 0 or more)"},
      {{u"--keep-newest", u"2"}, "vostrel-list: --keep-newest is for --plan-free"},
      {{u"--space", u"--keep-newest", u"2"}, "vostrel-list: --keep-newest is for --plan-free"},
      {{u"--largest", u"0"}, "vostrel-list: --largest: 0 is not a count from 1 to 2147483647"},
      {{u"--largest", u"-3"}, "vostrel-list: --largest: -3 is not a count from 1 to 2147483647"},
      {{u"--largest", u"2147483648"}, "vostrel-list: --largest: 2147483648 is not a count from 1 to 2147483647"},
      {{u"--largest", u"5x"}, "vostrel-list: --largest: 5x is not a count from 1 to 2147483647"},
      {{u"--space", u"--largest"},
       "vostrel-list: --space, --largest and --plan-free are reports of their own: one at a time"},
      {{u"--largest", u"3", u"--plan-free", u"1G"},
       "vostrel-list: --space, --largest and --plan-free are reports of their own: one at a time"},
      {{u"--plan-free", u"1G", u"--check"},
       "vostrel-list: --plan-free and --check are reports of their own: one at a time"},
      {{u"--space", u"--prune-cache"}, "vostrel-list: --space changes nothing: no --prune-cache"},
      {{u"--plan-free", u"1G", u"--find", u"x"},
       "vostrel-list: --plan-free takes every recording of the record folder: no --find"},
      {{u"--largest", u"--find-text"}, "vostrel-list: --largest takes every recording of the record folder: no --find"},
      {{u"--plan-free", u"1G", u"--save-cache"},
       "vostrel-list: --plan-free reads every folder afresh and writes no cache: no --save-cache"},
      {{u"--space", u"--now", u"2024-01-01T00:00"}, "vostrel-list: --now is for --check"},
      {{u"--largest", u"--format", u"json", u"--cp932"}, "vostrel-list: JSON is UTF-8: no --cp932 with --format json"},
  };
  // One recording of 1 GiB, so the folder holds something to report on.
  SpaceFolder f;
  f.add(u"24-01-01-21-00-00-0-NHK", SpaceFolder::metadata(u"番組"), 1 * kGiB);
  for (const Case& c : cases) {
    std::string line;
    // Each argument goes in brackets in the trace, so an empty one shows as [].
    for (const Text& a : c.arguments) line += " [" + to_utf8(a) + "]";
    SCOPED_TRACE(line);
    const ProgramRun run = f.runs.list(c.arguments);
    // Status 2 marks a bad command line, apart from the 1 of a report that cannot be made.
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.out, "");
    // The whole standard error is the reason, then one line pointing to --help; the usage itself
    // never appears.
    EXPECT_EQ(run.err, c.first_line + "\nvostrel-list --help shows how to use it.\n");
  }
}

}  // namespace
}  // namespace vostrel::test
