#include "catalogue/series_key.h"

#include <gtest/gtest.h>

#include "text/find_fold.h"

namespace vostrel {
namespace {

struct TitleCase {
  Text title;
  Text display;
};

void expect_displays(const std::vector<TitleCase>& cases) {
  for (const TitleCase& c : cases) {
    const SeriesTitle series = series_of_title(c.title);
    EXPECT_EQ(to_utf8(series.display), to_utf8(c.display)) << "title: " << to_utf8(c.title);
    EXPECT_EQ(series.key, fold_for_find(c.display)) << "title: " << to_utf8(c.title);
  }
}

TEST(SeriesKey, TitlesOfEveryKindOfProgramme) {
  expect_displays({
      {u"日曜劇場「半沢直樹」 第1話!", u"日曜劇場「半沢直樹」"},
      {u"日曜劇場「半沢直樹」 第２話「逆襲」", u"日曜劇場「半沢直樹」"},
      {u"【新】ドラマ１０「大奥」(1)", u"ドラマ１０「大奥」"},
      {u"[字]ニュースウオッチ９", u"ニュースウオッチ９"},
      {u"ニュースウオッチ９［字］", u"ニュースウオッチ９"},
      {u"連続テレビ小説　あまちゃん（１５６）最終回", u"連続テレビ小説　あまちゃん"},
      {u"アニメ　進撃の巨人 #12「名前」", u"アニメ　進撃の巨人"},
      {u"大河ドラマ（二）", u"大河ドラマ"},
      {u"ドラマ（第3話）", u"ドラマ"},
      {u"相棒「最終回　さよならの向こう側」", u"相棒"},
      {u"第７４回ＮＨＫ紅白歌合戦", u"ＮＨＫ紅白歌合戦"},
      {u"ＮＨＫスペシャル　シリーズ　人体", u"ＮＨＫスペシャル　シリーズ　人体"},
      {u"ＮＨＫ杯（男子）", u"ＮＨＫ杯（男子）"},
      {u"映画「七人の侍」", u"映画「七人の侍」"},
      {u"前編集長の告白", u"前編集長の告白"},
      {u"2001年宇宙の旅", u"2001年宇宙の旅"},
      // As make-recordings writes them.
      {u"[再]相棒 #137「ふたりの約束」", u"相棒"},
      {u"ｱﾆﾒ ｽﾍﾟｼｬﾙ 第12話「ﾐｽﾃﾘｰ特集」", u"ｱﾆﾒ ｽﾍﾟｼｬﾙ"},
      {u"大河ドラマ「龍馬伝」 第3話 - Part 2", u"大河ドラマ「龍馬伝」"},
      {u"MLB 2012 #5", u"MLB 2012"},
      {u"Weekly News (Final)", u"Weekly News (Final)"},
      {u"Sesame Street - Part 2", u"Sesame Street - Part 2"},
  });
}

TEST(SeriesKey, EveryBroadcastMarkInEveryBracketPairIsATag) {
  const TextView marks[] = {u"字", u"再", u"新", u"終", u"初", u"生", u"デ",   u"解",    u"吹",
                            u"二", u"多", u"双", u"手", u"映", u"無", u"料",   u"前",    u"後",
                            u"天", u"交", u"声", u"演", u"SS", u"HV", u"字幕", u"再放送"};
  const TextView pairs[] = {u"【】", u"[]", u"［］", u"()", u"（）"};
  for (TextView mark : marks) {
    for (TextView pair : pairs) {
      const Text tag = pair[0] + Text(mark) + pair[1];
      EXPECT_EQ(to_utf8(series_of_title(tag + u"ニュース" + tag).display), "ニュース") << to_utf8(tag);
    }
  }
}

TEST(SeriesKey, OnlyTheListedMarksInAMatchingPairAreTags) {
  expect_displays({
      {u"ＮＨＫ杯（男子）", u"ＮＨＫ杯（男子）"},
      {u"天気予報（関東）", u"天気予報（関東）"},
      {u"映画「ローマの休日」（字幕版）", u"映画「ローマの休日」（字幕版）"},
      {u"【推しの子】", u"【推しの子】"},
      {u"ニュース[字］", u"ニュース[字］"},    // no pair
      {u"ニュース「字」", u"ニュース「字」"},  // not a tag's bracket
      {u"ニュース[ss]", u"ニュース[ss]"},      // the marks are matched as written
      {u"ニュース［ＳＳ］", u"ニュース［ＳＳ］"},
      {u"ニュース[字", u"ニュース[字"},
      {u"ニュース[[字]]", u"ニュース[]"},  // removed once, not again from what remains
      // Tags anywhere, one after another, and before a marker.
      {u"[新][字]ドラマ[再] 第1話[終]", u"ドラマ"},
      {u"ドラマ[字]スペシャル", u"ドラマスペシャル"},
  });
}

TEST(SeriesKey, EpisodeMarkersInEachFormAndWidth) {
  expect_displays({
      // 第 + number + word, each word, digits of both widths and kanji numerals.
      {u"ドラマ 第1話", u"ドラマ"},
      {u"ドラマ 第２回", u"ドラマ"},
      {u"千夜一夜 第百十二夜", u"千夜一夜"},
      {u"ドラマ 第〇部", u"ドラマ"},
      {u"ドラマ 第三章", u"ドラマ"},
      {u"ＮＨＫスペシャル 第１集「腎臓」", u"ＮＨＫスペシャル"},
      {u"ドラマ 第10弾", u"ドラマ"},
      {u"ドラマ 第二十1話", u"ドラマ"},
      // # and ＃ + number.
      {u"アニメ #1", u"アニメ"},
      {u"アニメ ＃１２３", u"アニメ"},
      {u"アニメ＃十二", u"アニメ"},
      // A bracket pair holding only a number or only a 第 episode.
      {u"ドラマ(12)", u"ドラマ"},
      {u"ドラマ（１２）", u"ドラマ"},
      {u"ドラマ「三」", u"ドラマ"},
      {u"ドラマ［２］", u"ドラマ"},
      {u"ドラマ「第３話」", u"ドラマ"},
      {u"ドラマ(第十回) 再会", u"ドラマ"},
      // 最終回, 前編 and 後編 before the end, a space of either width, a bracket or punctuation.
      {u"ドラマ最終回", u"ドラマ"},
      {u"ドラマ 前編 出会い", u"ドラマ"},
      {u"ドラマ　後編　別れ", u"ドラマ"},
      {u"ドラマ 前編「出会い」", u"ドラマ"},
      {u"ドラマ（後編）", u"ドラマ"},
      {u"ドラマ最終回！", u"ドラマ"},
      {u"ドラマ 最終回、ついに", u"ドラマ"},
      {u"ドラマ 後編…", u"ドラマ"},
      {u"ドラマ 前編:出会い", u"ドラマ"},
  });
}

TEST(SeriesKey, TextThatOnlyLooksLikeAMarkerStays) {
  expect_displays({
      {u"前編集長の告白", u"前編集長の告白"},
      {u"最終回答", u"最終回答"},
      {u"ドラマ 後編集版", u"ドラマ 後編集版"},
      {u"ドラマ 前編2", u"ドラマ 前編2"},
      {u"第9地区", u"第9地区"},
      {u"映画「第9地区」", u"映画「第9地区」"},
      {u"ドラマ 第話", u"ドラマ 第話"},
      {u"ドラマ 第１", u"ドラマ 第１"},
      {u"ドラマ 第万話", u"ドラマ 第万話"},
      {u"C# 入門", u"C# 入門"},
      {u"ドラマ#A", u"ドラマ#A"},
      {u"ドラマ[2]", u"ドラマ[2]"},  // [] is a tag's bracket, not an episode's
      {u"ドラマ【2】", u"ドラマ【2】"},
      {u"ドラマ(1 )", u"ドラマ(1 )"},
      {u"ドラマ(1」", u"ドラマ(1」"},
      {u"ドラマ（第3話 再会）", u"ドラマ"},  // no pair marker, but 第3話 is one
      {u"2001年宇宙の旅", u"2001年宇宙の旅"},
  });
}

TEST(SeriesKey, MarkersAtTheStartGoOneByOneAndTheFirstLaterOneCuts) {
  expect_displays({
      {u"第７４回ＮＨＫ紅白歌合戦", u"ＮＨＫ紅白歌合戦"},
      {u"#1 第2話 ドラマ", u"ドラマ"},
      {u"　(1)　最終回　ドラマ", u"ドラマ"},
      {u"第1話ドラマ #2 第3話", u"ドラマ"},
      {u"ドラマ #1 前編 (2)", u"ドラマ"},
      {u"前編 ドラマ", u"ドラマ"},
      {u"（第3話）ドラマ", u"ドラマ"},
      {u"【新】第1話 ドラマ", u"ドラマ"},
      {u"ドラマ前編第1話", u"ドラマ"},  // the cut leaves 前編 at the end
  });
}

TEST(SeriesKey, ATitleOfOnlyTagsAndMarkersKeepsItsOwnText) {
  expect_displays({
      {u"【新】＃１", u"【新】＃１"},
      {u"【推しの子】 #1", u"【推しの子】"},
      {u"第1話", u"第1話"},
      {u"[字]", u"[字]"},
      {u"　最終回！　", u"最終回"},
      {u"#1 第2話", u"#1 第2話"},
      {u"[新] ★", u"[新]"},
      {u"前編第1話", u"前編第1話"},
  });
}

TEST(SeriesKey, TrailingMarksSpacesAndLoneOpeningBracketsAreTrimmedTogether) {
  expect_displays({
      {u"  ドラマ  ", u"ドラマ"},
      {u"　ドラマ　", u"ドラマ"},
      {u"ドラマ ★☆ ! ？", u"ドラマ"},
      {u"ドラマ！?・:：-－～〜▽▼△▲◇◆★☆♪※■□●○", u"ドラマ"},
      {u"ドラマ「 (", u"ドラマ"},
      {u"ドラマ（【［[『〈《", u"ドラマ"},
      {u"ドラマ 第1話「", u"ドラマ"},
      {u"★ドラマ★", u"★ドラマ"},       // marks only at the end
      {u"「ドラマ」", u"「ドラマ」"},  // closing brackets stay
      {u"ドラマ。", u"ドラマ。"},
  });
}

TEST(SeriesKey, ControlCharactersAndSurrogatesStayAsTheyAre) {
  expect_displays({
      {u"ドラマ\n第1話", u"ドラマ\n"},
      {u"ドラマ\t#1", u"ドラマ\t"},
      {u"\rドラマ", u"\rドラマ"},
      {u"ドラマ 前編\n", u"ドラマ 前編\n"},  // a line end does not end the word
      {u"𠮷野家 第1話", u"𠮷野家"},
      {u"😀 #1", u"😀"},
  });
}

TEST(SeriesKey, ATitleWithNothingToShowHasNoKey) {
  for (TextView title : {TextView(), TextView(u"   "), TextView(u"　"), TextView(u"！？★"), TextView(u" 「 ")}) {
    const SeriesTitle series = series_of_title(title);
    EXPECT_TRUE(series.display.empty()) << to_utf8(title);
    EXPECT_TRUE(series.key.empty()) << to_utf8(title);
  }
}

TEST(SeriesKey, EpisodesWrittenInOtherWidthsOrKanaShareAKey) {
  const struct {
    Text a, b;
  } same[] = {
      {u"ｱﾆﾒ ｽﾍﾟｼｬﾙ 第1話", u"アニメ スペシャル　＃２"},
      {u"ＮＨＫスペシャル 第１集", u"NHKスペシャル 第2集"},
      {u"Weekly News #1", u"ＷＥＥＫＬＹ　ＮＥＷＳ　＃２"},
      {u"[字]どらまスペシャル（１）", u"ドラマすぺしゃる(2)"},
  };
  for (const auto& c : same) {
    EXPECT_EQ(series_of_title(c.a).key, series_of_title(c.b).key) << to_utf8(c.a) << " / " << to_utf8(c.b);
  }
  const struct {
    Text a, b;
  } apart[] = {
      {u"ＮＨＫ杯（男子）", u"ＮＨＫ杯（女子）"},
      {u"天気予報（関東）", u"天気予報（近畿）"},
      {u"前編集長の告白", u"後編集長の告白"},
      {u"相棒", u"相棒 - Part 2"},
      {u"ドラマ", u"ドラマ２"},
      {u"ドラマ スペシャル", u"ドラマスペシャル"},
      {u"【新】＃１", u"【新】＃２"},
  };
  for (const auto& c : apart) {
    EXPECT_NE(series_of_title(c.a).key, series_of_title(c.b).key) << to_utf8(c.a) << " / " << to_utf8(c.b);
  }
}

}  // namespace
}  // namespace vostrel
