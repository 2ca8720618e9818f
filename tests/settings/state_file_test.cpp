/*
 * Tests the state file's number format, its save threshold, its writer and its reader. Numbers are
 * written with at most seven significant digits and read back only from plain decimal forms. The
 * writer puts top, left, widt and heig first, then one hr and one HR line per history entry, each
 * ended by CRLF. The reader hands each value to a callback in file order. Recorder logs those
 * values, collects the hr and HR texts in a StateHistory, and can refuse one value to stop the
 * reading; read() calls finish() once the reading ends.
 */
#include "settings/state_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/temp_folder.h"

namespace vostrel {
namespace {

// Worked cases: 12345678 has eight significant digits and becomes 12345680, and 1234.5678f rounds
// to 1234.568. Large values such as 1e10 are written in full with no exponent. Negative zero, NaN
// and infinity are all written as 0.
TEST(StateNumber, FormatsWithAtMostSevenSignificantDigits) {
  const struct {
    float value;
    const char16_t* text;
  } cases[] = {
      {1500, u"1500"},       {-120, u"-120"},        {1234.5f, u"1234.5"},     {11895, u"11895"},
      {0, u"0"},             {-0.0f, u"0"},          {0.25f, u"0.25"},         {-7.5f, u"-7.5"},
      {0.1f, u"0.1"},        {1e-5f, u"0.00001"},    {1234567, u"1234567"},    {12345678, u"12345680"},
      {1e10f, u"10000000000"}, {1234.567f, u"1234.567"}, {1234.5678f, u"1234.568"}, {1234567.5f, u"1234568"},
      {std::numeric_limits<float>::quiet_NaN(), u"0"}, {std::numeric_limits<float>::infinity(), u"0"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_state_number(c.value), c.text) << c.value;
}

// Blanks (spaces or tab) around the number, a sign, a leading or trailing dot and an exponent are
// all accepted. Empty text, inf and nan, hex, a decimal comma, values beyond float range such as
// 1e39, and full-width digits give nullopt.
TEST(StateNumber, ParsesDecimalFormsAndRejectsTheRest) {
  const struct {
    const char16_t* text;
    std::optional<float> value;
  } cases[] = {
      {u"1500", 1500.0f},  {u"  1500  ", 1500.0f}, {u"\t-120", -120.0f}, {u"+5", 5.0f},
      {u"1234.5", 1234.5f}, {u".5", 0.5f},         {u"5.", 5.0f},        {u"1E+08", 1e8f},
      {u"1e3", 1000.0f},   {u"-0", -0.0f},
      {u"", std::nullopt},      {u"   ", std::nullopt},  {u"abc", std::nullopt},   {u"12abc", std::nullopt},
      {u"1 2", std::nullopt},   {u"-", std::nullopt},    {u".", std::nullopt},     {u"1e", std::nullopt},
      {u"1e+", std::nullopt},   {u"inf", std::nullopt},  {u"-inf", std::nullopt},  {u"nan", std::nullopt},
      {u"0x10", std::nullopt},  {u"1,5", std::nullopt},  {u"1e39", std::nullopt},  {u"--1", std::nullopt},
      {u"１５００", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_state_number(c.text), c.value) << to_utf8(c.text);
}

TEST(StateNumber, WrittenValuesReadBackExactly) {
  const float values[] = {1500, -120, 1234.5f, 11895, 0.25f, 7.125f, 3000, 2999, -15, 8640, 123.0625f};
  for (float v : values) {
    const std::optional<float> back = parse_state_number(format_state_number(v));
    ASSERT_TRUE(back) << v;
    EXPECT_EQ(*back, v);
  }
  // Values the writer rounded come back as the float nearest to what it wrote.
  const Text rounded = format_state_number(1234.5678f);
  EXPECT_EQ(parse_state_number(rounded), 1234.568f);
  // Formatting the value that was read back gives the same text again, so saving the file
  // repeatedly does not keep changing it.
  EXPECT_EQ(format_state_number(*parse_state_number(rounded)), rounded);
}

// The limit includes 3000 itself. 2999.9 is still refused, so the width is not rounded up before
// it is compared.
TEST(StateFile, SavesOnlyWindowsAtLeast3000TwipsWide) {
  EXPECT_TRUE(should_save_state(3000));
  EXPECT_TRUE(should_save_state(11895));
  EXPECT_FALSE(should_save_state(2999));
  EXPECT_FALSE(should_save_state(2999.9f));
}

TEST(StateFile, WritesGeometryThenHistoryPairs) {
  test::TempFolder dir;
  const Text path = dir / u"vostrel.ini2";
  // Empty history vectors give the four geometry lines and nothing else.
  ASSERT_TRUE(write_state_file(path, 1500, -120, 11895, 1234.5f, {}, {}));
  EXPECT_EQ(dir.read(u"vostrel.ini2"), "top=1500\r\nleft=-120\r\nwidt=11895\r\nheig=1234.5\r\n");

  // Texts keep their leading and trailing blanks. Each entry is written as an hr line with the
  // display followed by an HR line with its key, and an empty key gives a bare "HR=".
  ASSERT_TRUE(write_state_file(path, 0, 0, 3000, 800, {u" 録画 ", u"b"}, {u" 録画 key ", u""}));
  EXPECT_EQ(dir.read(u"vostrel.ini2"),
            "top=0\r\nleft=0\r\nwidt=3000\r\nheig=800\r\n"
            "hr= \x98\x5e\x89\xe6 \r\nHR= \x98\x5e\x89\xe6 key \r\nhr=b\r\nHR=\r\n");
}

// What the window would do: every value logged in the order it came.
struct Recorder {
  // One "key=value" entry for each value the reader delivered, in the order it delivered them.
  std::vector<std::string> log;
  // Collects the hr and HR texts; read() finishes it after the reading.
  StateHistory history;
  std::string refuse;  // a logged form that the window refuses

  // The names table expects the key's enumerators to run top, left, widt, heig, hr, HR from zero.
  // A text value that history.add takes is logged as its text; any other value is logged as its
  // number, formatted the way the writer formats it. Returning false is what ends the reading.
  bool apply(const StateValue& v) {
    static const char* const names[] = {"top", "left", "widt", "heig", "hr", "HR"};
    std::string entry = names[static_cast<int>(v.key)] + std::string("=");
    if (history.add(v)) {
      entry += to_utf8(v.text);
    } else {
      entry += to_utf8(format_state_number(v.number));
    }
    log.push_back(entry);
    return entry != refuse;
  }
};

// finish() runs after the last value. As the cases below show, when the number of hr lines differs
// from the number of HR lines, both lists come out empty.
Recorder read(const Text& path, const std::string& refuse = {}) {
  Recorder r;
  r.refuse = refuse;
  read_state_file(path, [&r](const StateValue& v) { return r.apply(v); });
  r.history.finish();
  return r;
}

TEST(StateFile, RoundTripKeepsTextsExactly) {
  test::TempFolder dir;
  const Text path = dir / u"vostrel.ini2";
  const std::vector<Text> displays = {u"  ニュース ", u"", u"a\tb"};
  const std::vector<Text> keys = {u"  ニュース  25/01/02 21:00 ", u" ", u"a\tb  "};
  ASSERT_TRUE(write_state_file(path, 1500, -120, 11895, 1234.5f, displays, keys));
  const Recorder r = read(path);
  EXPECT_EQ(r.history.displays, displays);
  EXPECT_EQ(r.history.keys, keys);
  // Four geometry entries plus two entries (hr and HR) for each history item.
  EXPECT_EQ(r.log.size(), 4 + 2 * displays.size());
  EXPECT_EQ(std::vector<std::string>(r.log.begin(), r.log.begin() + 4),
            (std::vector<std::string>{"top=1500", "left=-120", "widt=11895", "heig=1234.5"}));
}

// Key letter case must match exactly. A value that does not parse as a number stops the reading,
// but everything already delivered stays applied. For example, "top=abc" keeps hr=a, HR=ka and
// left=10 and drops the rest. A lone LF stays inside the text, while a lone CR ends the line.
TEST(StateFile, ReadsValuesInFileOrder) {
  const struct {
    const char* name;
    std::string file;
    std::vector<std::string> log;
    std::vector<Text> displays;
    std::vector<Text> keys;
  } cases[] = {
      {"geometry only", "top=1500\r\nleft=-120\r\nwidt=11895\r\nheig=9000\r\n",
       {"top=1500", "left=-120", "widt=11895", "heig=9000"}, {}, {}},
      {"blanks around numbers", "top= 1500 \r\n", {"top=1500"}, {}, {}},
      {"repeated geometry applied each time", "widt=4000\r\nwidt=5000\r\n", {"widt=4000", "widt=5000"}, {}, {}},
      {"two hr, one HR empties the history", "top=1\r\nhr=a\r\nhr=b\r\nHR=ka\r\n",
       {"top=1", "hr=a", "hr=b", "HR=ka"}, {}, {}},
      {"hr lines first, HR lines after", "hr=a\r\nhr=b\r\nHR=ka\r\nHR=kb\r\n",
       {"hr=a", "hr=b", "HR=ka", "HR=kb"}, {u"a", u"b"}, {u"ka", u"kb"}},
      {"alternating", "hr=a\r\nHR=ka\r\nhr=b\r\nHR=kb\r\n",
       {"hr=a", "HR=ka", "hr=b", "HR=kb"}, {u"a", u"b"}, {u"ka", u"kb"}},
      {"empty texts", "hr=\r\nHR=\r\n", {"hr=", "HR="}, {u""}, {u""}},
      {"other letter case and other lines skipped", "Top=5\r\nTOP=5\r\nhR=x\r\nHr=x\r\nWidt=1\r\n\r\nx\r\nheig=800\r\n",
       {"heig=800"}, {}, {}},
      {"prefix without =", "top1500\r\nhrx\r\n", {}, {}, {}},
      {"bad top stops the reading", "hr=a\r\nHR=ka\r\nleft=10\r\ntop=abc\r\nwidt=5000\r\nhr=b\r\nHR=kb\r\n",
       {"hr=a", "HR=ka", "left=10"}, {u"a"}, {u"ka"}},
      {"stop leaves unequal counts: empty", "hr=a\r\nleft=x\r\nHR=ka\r\n", {"hr=a"}, {}, {}},
      {"empty value is no number", "top=\r\nleft=5\r\n", {}, {}, {}},
      {"lone CR ends a line, lone LF does not", "hr=a\nb\rHR=k\r\n", {"hr=a\nb", "HR=k"}, {u"a\nb"}, {u"k"}},
  };
  for (const auto& c : cases) {
    test::TempFolder dir;
    const Recorder r = read(dir.write(u"vostrel.ini2", c.file));
    EXPECT_EQ(r.log, c.log) << c.name;
    EXPECT_EQ(r.history.displays, c.displays) << c.name;
    EXPECT_EQ(r.history.keys, c.keys) << c.name;
  }
}

// The refused value is still logged, and after it heig, hr and HR never reach the callback.
TEST(StateFile, RefusedValueEndsTheReading) {
  test::TempFolder dir;
  const Text path = dir.write(u"vostrel.ini2", "top=1\r\nwidt=99999\r\nheig=800\r\nhr=a\r\nHR=k\r\n");
  EXPECT_EQ(read(path, "widt=99999").log, (std::vector<std::string>{"top=1", "widt=99999"}));
}

// Both a missing file and a path that names a folder deliver no values.
TEST(StateFile, MissingFileGivesNothing) {
  test::TempFolder dir;
  const Recorder r = read(dir / u"vostrel.ini2");
  EXPECT_TRUE(r.log.empty());
  const Recorder folder = read(dir.path());
  EXPECT_TRUE(folder.log.empty());
}

}  // namespace
}  // namespace vostrel
