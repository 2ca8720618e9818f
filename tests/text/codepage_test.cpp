#include "text/codepage.h"

#include <gtest/gtest.h>

#include <optional>

namespace vostrel {
namespace {

TEST(Codepage, RoundTripsJapaneseAsciiAndHalfWidthKatakana) {
  const Text text = u"録画 News ｱｲｳ ＡＢＣ　～①";
  const std::string bytes = encode_cp932(text);
  EXPECT_EQ(decode_cp932(bytes), text);
}

TEST(Codepage, EncodesKnownBytes) {
  EXPECT_EQ(encode_cp932(u"あ"), "\x82\xA0");
  EXPECT_EQ(encode_cp932(u"ｱ"), "\xB1");
  EXPECT_EQ(encode_cp932(u"\\~"), "\\~");
  EXPECT_EQ(encode_cp932(u"表"), "\x95\x5C");  // trail byte equal to a backslash
}

TEST(Codepage, UnencodableCharacterBecomesQuestionMark) {
  EXPECT_EQ(encode_cp932(u"a\u00E9b"), "a?b");  // é has no code page 932 form
}

TEST(Codepage, FindsTheFirstCharacterTheCodePageCannotHold) {
  const struct {
    Text text;
    size_t expected;
  } cases[] = {
      {u"", TextView::npos},
      {u"録画 News ｱｲｳ ＡＢＣ　～①?", TextView::npos},
      {u"ab\u00E9c\u00E9", 2},     // é
      {u"番組\U0001F4FAx", 2},  // a character beyond 16 bits, as a surrogate pair
      {u"\uFFFD", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(first_unencodable_cp932(c.text), c.expected) << to_utf8(c.text);
}

TEST(Codepage, InvalidBytesDecodeToReplacementCharacter) {
  struct Case {
    std::string bytes;
    Text expected;
  };
  const Case cases[] = {
      {"\x80", u"\uFFFD"},
      {"a\xFF" "b", u"a\uFFFDb"},
      {"\x82", u"\uFFFD"},                  // lead byte at the end
      {"\x82\r\n", u"\uFFFD\r\n"},          // a line end after a lone lead byte survives
      {"\x85\x40", u"\uFFFD"},              // well-formed pair with no mapping
      {"\x95\x5C" "x", u"表x"},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_cp932(c.bytes), c.expected) << c.bytes;
}

// The strict decoding refuses exactly where the lenient one gives U+FFFD,
// and says where.
TEST(Codepage, StrictDecodingRefusesBytesThatDoNotDecode) {
  struct Case {
    std::string bytes;
    std::optional<size_t> bad_offset;  // none: decodes
  };
  const Case cases[] = {
      {"", std::nullopt},
      {"\x95\x5C\r\n\xB1", std::nullopt},  // a pair, a line end, half-width katakana
      {"ab\x80", 2},
      {"a\xFF", 1},
      {"ab\x82", 2},                         // lead byte at the end
      {"\x82\r\n", 0},                       // a lead byte before a line end
      {"x\x85\x40", 1},                       // well-formed pair with no mapping
      {"\x81\x7F", 0},                        // no trail byte
  };
  for (const Case& c : cases) {
    const StrictDecode strict = decode_cp932_strict(c.bytes);
    if (c.bad_offset) {
      EXPECT_FALSE(strict.text) << c.bytes;
      EXPECT_EQ(strict.bad_offset, *c.bad_offset) << c.bytes;
    } else {
      EXPECT_EQ(strict.text, decode_cp932(c.bytes)) << c.bytes;
    }
  }
}

TEST(Codepage, TwoCellCharactersAreThoseEncodedInTwoBytes) {
  const char16_t two[] = {u'あ', u'録', u'Ａ', u'　', u'①', u'～'};
  const char16_t one[] = {u'a', u' ', u'ｱ', u'ﾟ', u'\u00E9', u'\uFFFD', u'\\'};
  for (char16_t c : two) EXPECT_TRUE(is_two_cell(c)) << int(c);
  for (char16_t c : one) EXPECT_FALSE(is_two_cell(c)) << int(c);
}

}  // namespace
}  // namespace vostrel
