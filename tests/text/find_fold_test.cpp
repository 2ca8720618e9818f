#include "text/find_fold.h"

#include <gtest/gtest.h>

#include <set>

namespace vostrel {
namespace {

// Each text folds to the same as its partner: width, kana type and case.
TEST(FindFold, TextsAReaderTakesForTheSameFoldAlike) {
  const std::pair<Text, Text> same[] = {
      {u"nhk", u"ＮＨＫ"},
      {u"NHK", u"ｎｈｋ"},
      {u"Weekly News", u"WEEKLY　NEWS"},  // the ideographic space
      {u"ﾆｭｰｽ", u"ニュース"},
      {u"にゅーす", u"ニュース"},
      {u"ｶﾞｷﾞｸﾞｹﾞｺﾞ", u"がぎぐげご"},
      {u"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", u"パピプペポ"},
      {u"ﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ", u"バビブベボ"},
      {u"ｳﾞｧｲｵﾘﾝ", u"ヴァイオリン"},
      {u"ﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ", u"だぢづでど"},
      {u"｢ﾐｽﾃﾘｰ特集｣､", u"「みすてりー特集」、"},
      {u"Ｆ１ＧＰ　２０２２！", u"f1gp 2022!"},
      {u"ゝゞ", u"ヽヾ"},
  };
  for (const auto& [a, b] : same) EXPECT_EQ(fold_for_find(a), fold_for_find(b)) << to_utf8(a) << " / " << to_utf8(b);
}

TEST(FindFold, MarksStayApartWhereTheyMakeNoVoicedKana) {
  const std::pair<Text, Text> cases[] = {
      {u"ﾅﾞ", u"ナ゛"},   // ナ has no voiced form: the mark stands alone
      {u"ｶﾟ", u"カ゜"},   // nor カ a semi-voiced one
      {u"ﾞｶ", u"゛カ"},   // a mark before its kana
      {u"カﾞ", u"カ゛"},  // only a half-width kana takes a half-width mark
      {u"ｶ", u"カ"},      // the unvoiced kana is another letter
  };
  for (const auto& [text, folded] : cases) EXPECT_EQ(fold_for_find(text), fold_for_find(folded)) << to_utf8(text);
  EXPECT_NE(fold_for_find(u"ｶﾞ"), fold_for_find(u"カ"));
}

TEST(FindFold, OtherTextIsLeftAsItIs) {
  // Kanji, small against large kana, symbols, text outside code page 932
  // (a surrogate pair, U+2603), a lone surrogate: each folds to itself.
  const Text cases[] = {
      u"漢字", u"ャ", u"ヤ", u"〜", u"①", u"\U0001F4FA", u"\u2603", Text(1, u'\xD800'), u"Ä", u"ß", u"",
  };
  for (const Text& text : cases) EXPECT_EQ(fold_for_find(text), text) << to_utf8(text);
  EXPECT_NE(fold_for_find(u"ャ"), fold_for_find(u"ヤ"));
}

// Every code unit, one at a time: those the tables name fold as written
// here, all others to themselves, and folding twice changes nothing more.
TEST(FindFold, EveryCodeUnitOfTheTables) {
  std::set<char16_t> touched;
  auto expect = [&](char16_t from, char16_t to) {
    touched.insert(from);
    EXPECT_EQ(fold_for_find(Text(1, from)), Text(1, to)) << std::hex << int(from);
  };
  for (char16_t c = u'A'; c <= u'Z'; ++c) expect(c, static_cast<char16_t>(c - u'A' + u'a'));
  for (char16_t c = 0xFF01; c <= 0xFF5E; ++c) {
    const char16_t ascii = static_cast<char16_t>(c - 0xFEE0);
    expect(c, ascii >= u'A' && ascii <= u'Z' ? static_cast<char16_t>(ascii - u'A' + u'a') : ascii);
  }
  expect(0x3000, u' ');
  const Text hiragana =
      u"ぁあぃいぅうぇえぉおかがきぎくぐけげこごさざしじすずせぜそぞただちぢっつづてでとどなにぬねのはばぱひびぴふぶぷへべぺほぼぽ"
      u"まみむめもゃやゅゆょよらりるれろゎわゐゑをんゔゕゖゝゞ";
  const Text katakana =
      u"ァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトドナニヌネノハバパヒビピフブプヘベペホボポ"
      u"マミムメモャヤュユョヨラリルレロヮワヰヱヲンヴヵヶヽヾ";
  ASSERT_EQ(hiragana.size(), katakana.size());
  for (size_t i = 0; i < hiragana.size(); ++i) expect(hiragana[i], katakana[i]);
  const Text half_width = u"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
  const Text full_width = u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
  ASSERT_EQ(half_width.size(), 0xFF9Fu - 0xFF61u + 1);
  ASSERT_EQ(half_width.size(), full_width.size());
  for (size_t i = 0; i < half_width.size(); ++i) expect(half_width[i], full_width[i]);

  for (int c = 0; c <= 0xFFFF; ++c) {
    const Text one(1, static_cast<char16_t>(c));
    const Text folded = fold_for_find(one);
    if (!touched.count(static_cast<char16_t>(c))) {
      EXPECT_EQ(folded, one) << std::hex << c;
    }
    EXPECT_EQ(fold_for_find(folded), folded) << std::hex << c;
  }
}

// Each half-width kana with each mark after it: the pairs that make a
// voiced or semi-voiced kana fold to one character, and it is the one the
// full-width text has.
TEST(FindFold, EveryHalfWidthKanaWithEachMark) {
  const Text voiced_bases = u"ｳｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎﾜｦ";
  const Text voiced = u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボヷヺ";
  const Text semi_voiced_bases = u"ﾊﾋﾌﾍﾎ";
  const Text semi_voiced = u"パピプペポ";
  for (char16_t base = 0xFF61; base <= 0xFF9F; ++base) {
    for (const char16_t mark : {u'ﾞ', u'ﾟ'}) {
      const Text& bases = mark == u'ﾞ' ? voiced_bases : semi_voiced_bases;
      const Text& forms = mark == u'ﾞ' ? voiced : semi_voiced;
      const size_t at = bases.find(base);
      const Text folded = fold_for_find(Text{base, mark});
      if (at != Text::npos) {
        EXPECT_EQ(folded, Text(1, forms[at])) << std::hex << int(base);
      } else {
        EXPECT_EQ(folded, fold_for_find(Text(1, base)) + fold_for_find(Text(1, mark))) << std::hex << int(base);
      }
    }
  }
}

TEST(FindFold, ContainsFoldsTheTextNotTheNeedle) {
  Text scratch;
  const Text needle = fold_for_find(u"ﾆｭｰｽ");
  EXPECT_TRUE(folded_contains(u"[字]ニュースウオッチ９", needle, scratch));
  EXPECT_TRUE(folded_contains(u"ﾆｭｰｽ ﾀﾞｲｼﾞｪｽﾄ", needle, scratch));
  EXPECT_TRUE(folded_contains(u"きょうのにゅーす", needle, scratch));
  EXPECT_FALSE(folded_contains(u"ニュー", needle, scratch));
  EXPECT_TRUE(folded_contains(u"ＮＨＫスペシャル", fold_for_find(u"nhk"), scratch));
  EXPECT_TRUE(folded_contains(u"\U0001F4FA TV", fold_for_find(u"\U0001F4FA"), scratch));
  EXPECT_TRUE(folded_contains(u"anything", Text(), scratch));
}

}  // namespace
}  // namespace vostrel
