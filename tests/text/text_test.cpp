// The search and the UTF-8 conversion that every metadata file and every
// printed line goes through.
#include "text/text.h"

#include <gtest/gtest.h>

namespace vostrel {
namespace {

TEST(FindText, FindsWhatTextViewFinds) {
  const struct {
    TextView text;
    TextView needle;
  } cases[] = {
      {u"<title>x</title>", u"</title>"},
      {u"<title>x</title>", u"<title>"},
      {u"abc", u""},
      {u"", u"a"},
      {u"ab", u"abc"},
      {u"aaab", u"aab"},  // a partial match just before the real one
      {u"xyz", u"z"},     // at the very end
      {u"xyz", u"yz!"},   // runs past the end
      // Units that share a byte with "<" (0x3C): 丼 U+4E3C and 㰼 U+3C3C.
      {u"丼㰼<supplement>", u"<supplement>"},
      {u"\u3C00\u003C", u"<"},
      {u"丼丼", u"<"},
      {u"ab\U0001F600cd", u"\U0001F600"},
      {u"lement>lement>", u"lement>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find_text(c.text, c.needle), c.text.find(c.needle)) << to_utf8(c.text) << " / " << to_utf8(c.needle);
  }
}

TEST(ToUtf8, WritesEachUnitInItsLengthAndALoneSurrogateAsAReplacement) {
  const struct {
    TextView text;
    std::string utf8;
  } cases[] = {
      {u"", ""},
      {u"a~", "a~"},
      {u"é", "\xC3\xA9"},
      {u"番組", "\xE7\x95\xAA\xE7\xB5\x84"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"\xD83D", "\xEF\xBF\xBD"},                // a high surrogate at the end
      {u"\xDE00x", "\xEF\xBF\xBDx"},              // a low surrogate alone
      {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {u"\uFFFF\uFFFF\uFFFF", "\xEF\xBF\xBF\xEF\xBF\xBF\xEF\xBF\xBF"},  // three bytes each, the most there is
  };
  for (const auto& c : cases) EXPECT_EQ(to_utf8(c.text), c.utf8);
}

}  // namespace
}  // namespace vostrel
