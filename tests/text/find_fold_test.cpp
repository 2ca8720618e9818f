#include "text/find_fold.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/codepage.h"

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
      {u"ｶ゛ｲﾄﾞ", u"ガイド"},
      {u"カﾞｲド", u"がいど"},
      {u"ハ゜ン", u"ﾊﾟﾝ"},
      {u"みすてりー〜謎〜", u"ミステリー～謎～"},
      {u"Ｃ−３", u"c-3"},
  };
  for (const auto& [a, b] : same) EXPECT_EQ(fold_for_find(a), fold_for_find(b)) << to_utf8(a) << " / " << to_utf8(b);
}

// A title read from code page 932 holds the second of each pair, text
// pasted from a web page the first: each pair folds alike.
TEST(FindFold, CharactersCodePage932AndTheWebDecodeApartFoldAlike) {
  const std::pair<Text, std::string> pairs[] = {
      {u"〜", "\x81\x60"},  // U+301C, ～ U+FF5E
      {u"−", "\x81\x7C"},   // U+2212, － U+FF0D
      {u"‖", "\x81\x61"},   // U+2016, ∥ U+2225
      {u"—", "\x81\x5C"},   // U+2014, ― U+2015
  };
  for (const auto& [web, cp932] : pairs) {
    const Text decoded = decode_cp932(cp932);
    EXPECT_NE(decoded, web) << to_utf8(web) << ": the codec no longer decodes it apart";
    EXPECT_EQ(fold_for_find(web), fold_for_find(decoded)) << to_utf8(web);
  }
  // A title "ドラマ～最終回～" as a metadata file holds it.
  Text scratch;
  EXPECT_TRUE(folded_contains(decode_cp932("\x83\x68\x83\x89\x83\x7D\x81\x60\x8D\xC5\x8F\x49\x89\xF1\x81\x60"),
                              fold_for_find(u"〜最終回〜"), scratch));
}

// The kana before a mark joins it when it has that voiced or semi-voiced
// form; otherwise the mark stays a character of its own, in one form
// whichever it was written in.
TEST(FindFold, AMarkJoinsOnlyAKanaThatHasItsForm) {
  const std::pair<Text, Text> cases[] = {
      // ナ has no voiced form, nor カ a semi-voiced one
      {u"ﾅﾞ", u"ナ゛"},
      {u"ナ\u3099", u"ナ゛"},
      {u"ｶﾟ", u"カ゜"},
      {u"か\u309A", u"カ゜"},
      // a mark before its kana, after another character, or alone
      {u"ﾞｶ", u"゛カ"},
      {u"\u3099カ", u"゛カ"},
      {u"漢゛", u"漢゛"},
      {u"a\u3099", u"a゛"},
      {u"ﾞ", u"゛"},
      {u"\u3099", u"゛"},
      {u"ﾟ", u"゜"},
      {u"\u309A", u"゜"},
      // a voiced kana takes no second mark
      {u"ガ゛", u"ガ゛"},
      {u"ｶﾞﾞ", u"ガ゛"},
      {u"ハ゛゜", u"バ゜"},
      // the unvoiced kana is another letter
      {u"ｶ", u"カ"},
      {u"ｶﾞｶ", u"ガカ"},
      // the iteration mark and the kana that only katakana voices
      {u"ゝ゛", u"ヾ"},
      {u"ヰﾞ", u"ヸ"},
  };
  for (const auto& [text, folded] : cases) EXPECT_EQ(fold_for_find(text), folded) << to_utf8(text);
  EXPECT_NE(fold_for_find(u"ｶﾞ"), fold_for_find(u"カ"));
}

TEST(FindFold, OtherTextIsLeftAsItIs) {
  // Kanji, small against large kana, symbols, text outside code page 932
  // (a surrogate pair, U+2603), a lone surrogate: each folds to itself.
  const Text cases[] = {
      u"漢字", u"ャ", u"ヤ", u"①", u"\U0001F4FA", u"\u2603", Text(1, u'\xD800'), u"Ä", u"ß", u"",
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
  expect(0x301C, u'~');
  expect(0x2212, u'-');
  expect(0x2016, 0x2225);
  expect(0x2014, 0x2015);
  expect(0x3099, 0x309B);
  expect(0x309A, 0x309C);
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

// Each kana of each form (half-width, katakana, hiragana) with each form of
// each mark after it: the pairs that make a voiced or semi-voiced kana fold
// to one character, the one the katakana has; the others to the kana and
// the spacing mark.
TEST(FindFold, EveryKanaOfEachFormWithEachMark) {
  const Text voiced_bases = u"ウカキクケコサシスセソタチツテトハヒフヘホワヰヱヲヽ";
  const Text voiced = u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボヷヸヹヺヾ";
  const Text semi_voiced_bases = u"ハヒフヘホ";
  const Text semi_voiced = u"パピプペポ";
  struct Mark {
    char16_t written;
    char16_t standing_alone;
  };
  const Mark marks[] = {{u'ﾞ', u'゛'}, {u'゛', u'゛'}, {0x3099, u'゛'}, {u'ﾟ', u'゜'}, {u'゜', u'゜'}, {0x309A, u'゜'}};
  const std::pair<char16_t, char16_t> kana_forms[] = {{0xFF61, 0xFF9F}, {0x30A0, 0x30FF}, {0x3041, 0x309F}};
  for (const auto& [first, last] : kana_forms) {
    for (char16_t kana = first; kana <= last; ++kana) {
      const Text katakana = fold_for_find(Text(1, kana));
      for (const Mark& mark : marks) {
        const bool is_voiced = mark.standing_alone == u'゛';
        const size_t at = (is_voiced ? voiced_bases : semi_voiced_bases).find(katakana);
        const Text expected =
            at != Text::npos ? Text(1, (is_voiced ? voiced : semi_voiced)[at]) : katakana + mark.standing_alone;
        EXPECT_EQ(fold_for_find(Text{kana, mark.written}), expected)
            << std::hex << int(kana) << " " << int(mark.written);
      }
    }
  }
}

// Folding a folded text changes nothing, and never makes it longer: every
// two kana, marks and others, with each mark or none after them.
TEST(FindFold, FoldingTwiceChangesNothing) {
  Text alphabet = u"aA漢ガ゛゜ﾞﾟ\u3099\u309A";
  for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) alphabet.push_back(c);
  for (char16_t c = 0x3041; c <= 0x30FF; ++c) alphabet.push_back(c);
  const Text tails[] = {u"", u"ﾞ", u"゛", u"\u3099", u"ﾟ", u"゜", u"\u309A"};
  for (const char16_t a : alphabet) {
    for (const char16_t b : alphabet) {
      for (const Text& tail : tails) {
        const Text text = Text{a, b} + tail;
        const Text folded = fold_for_find(text);
        ASSERT_LE(folded.size(), text.size()) << to_utf8(text);
        ASSERT_EQ(fold_for_find(folded), folded) << to_utf8(text);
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
