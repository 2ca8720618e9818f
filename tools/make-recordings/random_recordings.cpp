/*
 * Generates the plain recordings that make-recordings writes without --mix or --demo. Each next()
 * moves a running minute count forward by a random gap, sets that as the start time, and draws
 * length, channel, title, genre, supplement and protect from one stream in a fixed order. It then
 * adds the length, so the next recording starts after this one ends. Video sizes come from a
 * second stream, so drawing them never shifts the titles. Reordering or adding draws changes what
 * every later recording of a seed gets.
 */
#include "tools/make-recordings/random_recordings.h"

#include <string>

namespace vostrel::tools {
namespace {

// Titles of every kind a record folder holds: kanji and kana, full-width and
// half-width letters, half-width katakana, plain ASCII; short and long.
constexpr const char16_t* kSeries[] = {
    u"ニュース７", u"クローズアップ現代", u"ワールドビジネスサテライト", u"報道ステーション",
    u"NHKスペシャル", u"ダーウィンが来た！", u"ブラタモリ", u"鉄腕ＤＡＳＨ", u"世界の車窓から",
    u"名探偵コナン", u"サザエさん", u"相棒", u"科捜研の女", u"孤独のグルメ", u"情熱大陸",
    u"プロフェッショナル　仕事の流儀", u"きょうの料理", u"大河ドラマ「龍馬伝」", u"連続テレビ小説",
    u"ガイアの夜明け", u"所さんの目がテン！", u"ｱﾆﾒ ｽﾍﾟｼｬﾙ", u"ﾌﾟﾛ野球中継", u"ＢＳ世界のドキュメンタリー",
    u"ＦＩＦＡワールドカップ", u"気象情報", u"映画「七人の侍」", u"Ｊリーグ中継", u"将棋フォーカス",
    u"日曜美術館", u"ＳＯＮＧＳ", u"みんなのうた", u"Weekly News", u"BBC World News", u"NHK Newsline",
    u"Cool Japan", u"Begin Japanology", u"Premier League", u"Sesame Street", u"MLB 2012",
};

// One title in eight starts with one of these.
constexpr const char16_t* kPrefixes[] = {u"[新]", u"[字]", u"[再]", u"[終]", u"[二]", u"[デ]"};

constexpr const char16_t* kSubtitles[] = {
    u"「駅前の食堂」", u"「消えた古代文明の謎を追う　最新科学で迫る真実」", u"「春」", u"「ふたりの約束」",
    u"「ﾐｽﾃﾘｰ特集」", u"「ＳＰ」", u"「東京２３区を歩く」", u"「最終回　さよならの向こう側」",
    u"「深海に生きる巨大生物たちの知られざる生態に迫る」", u"「京都・嵐山」", u" - Part 2", u" Special",
    u" (Final)",
};

constexpr const char16_t* kChannels[] = {
    u"0-NHK総合", u"0-ＮＨＫ Ｅテレ", u"0-日テレ", u"0-テレビ朝日", u"0-TBS", u"0-テレビ東京",
    u"0-フジテレビ", u"0-TOKYO MX", u"1-BS11", u"1-BSプレミアム", u"1-WOWOWプライム", u"1-ｱﾆﾏｯｸｽ",
};

constexpr const char16_t* kGenres[] = {
    u"ニュース／報道", u"ドラマ", u"アニメ／特撮", u"ドキュメンタリー／教養", u"スポーツ", u"映画",
    u"バラエティ", u"趣味／教育",
};

constexpr const char16_t* kSentences[] = {
    u"出演者が各地を訪ね、土地の人々と語り合います。",
    u"最新のニュースと気象情報をお伝えします。",
    u"番組の内容は変更になる場合があります。",
    u"Ｆ１ドライバーが語る勝負の世界。",
    u"ｹﾞｽﾄ：山田太郎",
    u"【解説】鈴木一郎",
    u"Highlights of the week.",
    u"字幕放送・解説放送あり。",
};

// The digits of std::to_string are ASCII, so widening each char gives the same text.
Text number(int n) {
  const std::string s = std::to_string(n);
  return Text(s.begin(), s.end());
}

}  // namespace

RandomRecordings::RandomRecordings(uint64_t seed) : stream_(seed), sizes_(seed ^ 0x7669646F73697A65ull) {}

// The draws come in a fixed order: an optional prefix, then a series, then a marker, then an
// optional subtitle. One branch of four appends " 第N話" and one appends " #N"; the other two add
// nothing. One title in three gets a subtitle, giving for example "[字]相棒 第12話「春」".
Text RandomRecordings::title() {
  Text t;
  if (stream_.below(8) == 0) t += stream_.pick(kPrefixes);
  t += stream_.pick(kSeries);
  switch (stream_.below(4)) {
    case 0: t += u" 第" + number(1 + stream_.below(50)) + u"話"; break;
    case 1: t += u" #" + number(1 + stream_.below(200)); break;
    default: break;
  }
  if (stream_.below(3) == 0) t += stream_.pick(kSubtitles);
  return t;
}

Text RandomRecordings::supplement() {
  Text s = stream_.pick(kSentences);
  const int more = stream_.below(3);
  for (int i = 0; i < more; ++i) {
    // Up to two more sentences follow the first; one in four is put on a line of its own.
    s += stream_.below(4) == 0 ? u"\n" : u"";  // some supplements run over several lines
    s += stream_.pick(kSentences);
  }
  return s;
}

Recording RandomRecordings::next(bool newest) {
  // Adding a gap of at least 5 minutes here, and the length at the end, keeps every start later
  // than the previous recording's end.
  minutes_ += 5 + stream_.below(48) * 5;  // folder names stay unique and in time order
  Metadata m;
  m.start = start_time_after(minutes_);
  // Lengths are multiples of 5 minutes, starting at 5.
  m.minutes = 5 + 5 * stream_.below(36);
  const Text channel = stream_.pick(kChannels);
  m.channel = channel.substr(2);
  m.title = title();
  m.genre = stream_.pick(kGenres);
  m.supplement = supplement();
  // For the newest recording no value is drawn, so the later draws shift for that call only.
  m.protect = newest ? u"65535" : stream_.below(4) == 0 ? u"1" : u"0";
  Recording r;
  r.folder_name = recording_folder_name(m.start, channel);
  r.metadata = std::move(m);
  r.video_bytes = recorded_video_bytes(r.metadata->minutes, sizes_);
  minutes_ += r.metadata->minutes;
  return r;
}

}  // namespace vostrel::tools
