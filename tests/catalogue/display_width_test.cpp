#include "catalogue/display_width.h"

#include <gtest/gtest.h>

namespace vostrel {
namespace {

// "a" fills one cell, "漢" two, "ｱ" (half-width katakana) one.
TEST(DisplayWidth, CountsTwoCellsForDoubleByteCharacters) {
  const std::pair<Text, int> cases[] = {
      {u"", 0}, {u"abc", 3}, {u"漢字仮", 6}, {u"漢字 abc", 8}, {u"ｱｲｳ", 3}, {u"Ａ", 2}, {u"\uFFFD", 1},
      // WAVE DASH has no bytes of its own and is written "?"; the files hold FULLWIDTH TILDE.
      {u"\u301C\uFF5E", 3},
  };
  for (const auto& [text, width] : cases) EXPECT_EQ(display_width(text), width) << to_utf8(text);
}

TEST(TruncateToWidth, FillsTheLimitAndPadsACrossingCharacterWithASpace) {
  struct Case {
    Text text;
    int16_t limit;
    Text result;
  };
  const Case cases[] = {
      {u"abcdef", 4, u"abcd"},
      {u"漢字仮", 4, u"漢字"},
      {u"a漢字", 4, u"a漢 "},
      {u"漢字", 3, u"漢 "},
      {u"ab漢", 4, u"ab漢"},
      {u"abc", 10, u"abc"},
      {u"漢字", 1, u" "},
      {u"漢字", 0, u" "},
      {u"漢字", -3, u" "},
      {u"abc", 0, u"a"},
      {u"abc", -1, u"a"},
      {u"", 5, u""},
      {u"", 0, u""},
      {u"ｱｲｳｴｵ", 3, u"ｱｲｳ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(truncate_to_width(c.text, c.limit), c.result) << to_utf8(c.text) << " limit " << c.limit;
  }
}

}  // namespace
}  // namespace vostrel
