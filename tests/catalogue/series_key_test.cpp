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
      {u"相棒（第3話）", u"相棒"},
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
      {u"[新][字]相棒[再] 第1話[終]", u"相棒"},
      {u"ドラマ[字]スペシャル", u"ドラマスペシャル"},
  });
}

TEST(SeriesKey, EpisodeMarkersInEachFormAndWidth) {
  expect_displays({
      // 第 + number + word, each word, digits of both widths and kanji numerals.
      {u"相棒 第1話", u"相棒"},
      {u"相棒 第２回", u"相棒"},
      {u"千夜一夜 第百十二夜", u"千夜一夜"},
      {u"相棒 第〇話", u"相棒"},
      {u"相棒 第三章", u"相棒"},
      {u"ＮＨＫスペシャル　人体 第１集「腎臓」", u"ＮＨＫスペシャル　人体"},
      {u"相棒 第10弾", u"相棒"},
      {u"相棒 第二十1話", u"相棒"},
      // # and ＃ + number.
      {u"サザエさん #1", u"サザエさん"},
      {u"サザエさん ＃１２３", u"サザエさん"},
      {u"サザエさん＃十二", u"サザエさん"},
      // A bracket pair holding only a number or only a 第 episode.
      {u"相棒(12)", u"相棒"},
      {u"相棒（１２）", u"相棒"},
      {u"相棒「三」", u"相棒"},
      {u"相棒［２］", u"相棒"},
      {u"相棒「第３話」", u"相棒"},
      {u"相棒(第十回) 再会", u"相棒"},
      // 最終回, 前編 and 後編 as a word: after a space, a bracket or punctuation, and before the end or one.
      {u"相棒・最終回", u"相棒"},
      {u"相棒 前編 出会い", u"相棒"},
      {u"相棒　後編　別れ", u"相棒"},
      {u"相棒 前編「出会い」", u"相棒"},
      {u"相棒（後編）", u"相棒"},
      {u"相棒～最終回！", u"相棒"},
      {u"相棒 最終回、ついに", u"相棒"},
      {u"相棒 後編…", u"相棒"},
      {u"相棒 前編:出会い", u"相棒"},
  });
}

TEST(SeriesKey, TextThatOnlyLooksLikeAMarkerStays) {
  expect_displays({
      {u"前編集長の告白", u"前編集長の告白"},
      {u"最終回答", u"最終回答"},
      {u"相棒 後編集版", u"相棒 後編集版"},
      {u"相棒 前編2", u"相棒 前編2"},
      {u"第9地区", u"第9地区"},
      {u"映画「第9地区」", u"映画「第9地区」"},
      {u"相棒 第話", u"相棒 第話"},
      {u"相棒 第１", u"相棒 第１"},
      {u"相棒 第万話", u"相棒 第万話"},
      {u"C# 入門", u"C# 入門"},
      {u"相棒#A", u"相棒#A"},
      {u"相棒[2]", u"相棒[2]"},  // [] is a tag's bracket, not an episode's
      {u"相棒【2】", u"相棒【2】"},
      {u"相棒(1 )", u"相棒(1 )"},
      {u"相棒(1」", u"相棒(1」"},
      {u"相棒（第3話 再会）", u"相棒"},  // no pair marker, but 第3話 is one
      {u"2001年宇宙の旅", u"2001年宇宙の旅"},
  });
}

TEST(SeriesKey, MarkersAtTheStartGoOneByOneAndTheFirstLaterOneCuts) {
  expect_displays({
      {u"第７４回ＮＨＫ紅白歌合戦", u"ＮＨＫ紅白歌合戦"},
      {u"#1 第2話 相棒", u"相棒"},
      {u"　(1)　最終回　相棒", u"相棒"},
      {u"第1話相棒 #2 第3話", u"相棒"},
      {u"相棒 #1 前編 (2)", u"相棒"},
      {u"前編 相棒", u"相棒"},
      {u"（第3話）相棒", u"相棒"},
      {u"【新】第1話 相棒", u"相棒"},
      {u"相棒 前編第1話", u"相棒"},  // the cut leaves 前編 at the end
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
      {u"  相棒  ", u"相棒"},
      {u"　相棒　", u"相棒"},
      {u"相棒 ★☆ ! ？", u"相棒"},
      {u"相棒！?・:：-－～〜▽▼△▲◇◆★☆♪※■□●○", u"相棒"},
      {u"相棒「 (", u"相棒"},
      {u"相棒（【［[『〈《", u"相棒"},
      {u"相棒 第1話「", u"相棒"},
      {u"★相棒★", u"★相棒"},       // marks only at the end
      {u"「相棒」", u"「相棒」"},  // closing brackets stay
      {u"相棒。", u"相棒。"},
  });
}

TEST(SeriesKey, ControlCharactersAndSurrogatesStayAsTheyAre) {
  expect_displays({
      {u"相棒\n第1話", u"相棒\n"},
      {u"相棒\t#1", u"相棒\t"},
      {u"\r相棒", u"\r相棒"},
      {u"相棒 前編\n", u"相棒 前編\n"},  // a line end does not end the word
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
      {u"ＮＨＫスペシャル　人体 第１集", u"NHKスペシャル 人体 第2集"},
      {u"Weekly News #1", u"ＷＥＥＫＬＹ　ＮＥＷＳ　＃２"},
      {u"[字]あいぼうスペシャル（１）", u"アイボウすぺしゃる(2)"},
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
      {u"ＮＨＫスペシャル 第１集", u"NHKスペシャル 第2集"},
      {u"[字]どらまスペシャル（１）", u"ドラマすぺしゃる(2)"},
  };
  for (const auto& c : apart) {
    EXPECT_NE(series_of_title(c.a).key, series_of_title(c.b).key) << to_utf8(c.a) << " / " << to_utf8(c.b);
  }
}

// Two programmes taken for one would let keep-newest propose one of them as
// an older episode of the other: where a rule cannot tell, they stay apart.
TEST(SeriesKey, ProgrammesThatShareAWordStayApart) {
  expect_displays({
      // Four digits in brackets are a year or a title; one to three numerals are an episode.
      {u"映画「1917」", u"映画「1917」"},
      {u"映画「2012」", u"映画「2012」"},
      {u"ゴジラ(1954)", u"ゴジラ(1954)"},
      {u"ゴジラ（１９８４）", u"ゴジラ（１９８４）"},
      {u"ドラマ１０「大奥」(1000)", u"ドラマ１０「大奥」(1000)"},
      {u"ドラマ１０「大奥」(100)", u"ドラマ１０「大奥」"},
      {u"ドラマ１０「大奥」（百二十）", u"ドラマ１０「大奥」"},
      // 第N部 is a part of a slot's evening, not an episode.
      {u"洋画劇場 第1部「ローマの休日」", u"洋画劇場 第1部「ローマの休日」"},
      {u"洋画劇場 第2部「七人の侍」", u"洋画劇場 第2部「七人の侍」"},
      {u"相棒 第〇部", u"相棒 第〇部"},
      // 前編, 中編, 後編 and 最終回 only as a word of their own, told from the
      // title as written: a removed tag's bracket ends the word before.
      {u"きょうの料理 午前編", u"きょうの料理 午前編"},
      {u"相棒最終回", u"相棒最終回"},
      {u"相棒最終回！", u"相棒最終回"},
      {u"相棒前編第1話", u"相棒前編"},
      {u"相棒［再］後編", u"相棒"},
      {u"[字]相棒[再]中編", u"相棒"},
      {u"相棒 中編「嵐」", u"相棒"},
      {u"相棒・後編", u"相棒"},
      {u"相棒～前編～", u"相棒"},
      {u"前編 相棒", u"相棒"},
      // A cut that leaves only a slot's or genre's word keeps the episode,
      // whatever the width; a programme's own name before it is cut as ever.
      {u"ＮＨＫスペシャル 第１集「腎臓」", u"ＮＨＫスペシャル 第１集「腎臓」"},
      {u"NHKスペシャル 第2集「肝臓」", u"NHKスペシャル 第2集「肝臓」"},
      {u"映画「300」", u"映画「300」"},
      {u"[字]洋画劇場 第1夜", u"洋画劇場 第1夜"},
      {u"ドラマ（第3話）", u"ドラマ（第3話）"},
      {u"ｱﾆﾒ #1", u"ｱﾆﾒ #1"},
      {u"大河ドラマ（三）", u"大河ドラマ（三）"},
      {u"大河ドラマ（二）", u"大河ドラマ"},  // a tag, not an episode: nothing is cut
      {u"映像の世紀　第１集「２０世紀の幕開け」", u"映像の世紀"},
      {u"ＮＨＫスペシャル　シリーズ　人体　第２集", u"ＮＨＫスペシャル　シリーズ　人体"},
      {u"映画", u"映画"},
      {u"[字]映画", u"映画"},
  });
  const struct {
    Text a, b;
  } apart[] = {
      {u"映画「1917」", u"映画「2012」"},
      {u"ゴジラ(1954)", u"ゴジラ(1984)"},
      {u"洋画劇場 第1部「ローマの休日」", u"洋画劇場 第2部「七人の侍」"},
      {u"きょうの料理 午前編", u"きょうの料理 午後編"},
      {u"ＮＨＫスペシャル 第１集「腎臓」", u"ＮＨＫスペシャル 第２集「肝臓」"},
      {u"映画「300」", u"映画「七人の侍」"},
  };
  for (const auto& c : apart) {
    EXPECT_NE(series_of_title(c.a).key, series_of_title(c.b).key) << to_utf8(c.a) << " / " << to_utf8(c.b);
  }
  // The same episode written in other widths or with other tags is still one.
  EXPECT_EQ(series_of_title(u"[再]ＮＨＫスペシャル 第１集「腎臓」").key,
            series_of_title(u"NHKスペシャル 第1集「腎臓」").key);
}

}  // namespace
}  // namespace vostrel
