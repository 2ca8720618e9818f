#include "tools/make-recordings/mixed_recordings.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace vostrel::tools {
namespace {

// A series' title is a form with a programme's name in it: forms times names
// give some four hundred series before a name comes again with a season.
constexpr const char16_t* kSeriesForms[] = {
    u"連続テレビ小説　%", u"大河ドラマ「%」", u"ドラマ１０「%」", u"アニメ　%",           u"%",
    u"土曜ドラマ「%」",   u"木曜劇場　%",     u"ドキュメント　%", u"ＮＨＫスペシャル　%", u"%　ＳＰ",
};

constexpr const char16_t* kNames[] = {
    u"あまちゃん",
    u"半沢直樹",
    u"進撃の巨人",
    u"相棒",
    u"大奥",
    u"孤独のグルメ",
    u"鉄腕ＤＡＳＨ",
    u"ブラタモリ",
    u"ダーウィンが来た！",
    u"科捜研の女",
    u"名探偵コナン",
    u"サザエさん",
    u"情熱大陸",
    u"きょうの料理",
    u"世界の車窓から",
    u"ガイアの夜明け",
    u"深夜食堂",
    u"家政婦のミタ",
    u"逃げ恥",
    u"ちびまる子ちゃん",
    u"ＳＯＮＧＳ",
    u"Ｊリーグ中継",
    u"プロ野球２０２４",
    u"Cool Japan",
    u"Begin Japanology",
    u"ﾌﾟﾛﾌｪｯｼｮﾅﾙ",
    u"ｱﾆﾒ ﾜﾝﾋﾟｰｽ",
    u"MLB 2024",
    u"NHK Newsline",
    u"Sesame Street",
    u"やさしい日本語",
    u"クローズアップ現代",
    u"ニュースウオッチ９",
    u"所さんの目がテン！",
    u"将棋フォーカス",
    u"日曜美術館",
    u"みんなのうた",
    u"おかあさんといっしょ",
    u"天才てれびくん",
    u"えいごであそぼ",
};

constexpr const char16_t* kSubtitles[] = {
    u"「駅前の食堂」",         u"「ふたりの約束」", u"「逆襲」",      u"「名前」",
    u"「さよならの向こう側」", u"「京都・嵐山」",   u"「ﾐｽﾃﾘｰ特集」", u"「東京２３区を歩く」",
};

// A single programme's title: a form with a subject and a place in it, each
// title its own until they are all used.
constexpr const char16_t* kSingleForms[] = {
    u"映画「%」", u"ドキュメンタリー「%」", u"特集　%",     u"%スペシャル", u"旅番組「%を歩く」",
    u"%　完全版", u"ＢＳ特集　%",           u"%　～記録～",
};

constexpr const char16_t* kSubjects[] = {
    u"七人の侍", u"東京物語",     u"深海の巨大生物", u"古代文明の謎", u"宇宙の始まり", u"日本の城",
    u"鉄道の旅", u"ｼﾞｬｽﾞの夜",    u"World Cup",      u"オーロラ",     u"富士山",       u"昭和の歌謡曲",
    u"名人戦",   u"Ｆ１日本ＧＰ", u"紅白歌合戦",     u"火山",         u"桜",           u"職人の技",
    u"祭り",     u"港町",         u"渡り鳥",         u"Jazz Night",   u"温泉",         u"城下町",
};

constexpr const char16_t* kPlaces[] = {
    u"京都", u"奈良", u"北海道", u"沖縄", u"長崎", u"金沢", u"仙台", u"広島", u"ﾊﾟﾘ",    u"ＮＹ",
    u"横浜", u"函館", u"高知",   u"松本", u"神戸", u"鎌倉", u"博多", u"尾道", u"London", u"屋久島",
};

// An episode marker: the number between these. A number in brackets is
// digits only, since 二 (bilingual) in brackets is a broadcast mark.
struct EpisodeForm {
  const char16_t* before;
  const char16_t* after;
  bool digits_only;
};
constexpr EpisodeForm kEpisodeForms[] = {
    {u"第", u"話", false}, {u"第", u"回", false}, {u"第", u"夜", false}, {u"#", u"", false},
    {u"＃", u"", false},   {u"(", u")", true},    {u"（", u"）", true},
};

// Titles of nothing but spaces and marks, which give no series.
constexpr const char16_t* kNoTitles[] = {u"", u"　", u"★", u"・・・"};

// The closed list of broadcast marks, and the brackets they come in.
constexpr const char16_t* kTags[] = {u"字", u"再", u"デ", u"解", u"二", u"多", u"生", u"SS", u"HV", u"字幕"};
constexpr std::pair<const char16_t*, const char16_t*> kTagBrackets[] = {
    {u"【", u"】"}, {u"[", u"]"}, {u"［", u"］"}, {u"(", u")"}, {u"（", u"）"},
};

constexpr const char16_t* kChannels[] = {
    u"0-NHK総合",    u"0-ＮＨＫ Ｅテレ", u"0-日テレ", u"0-テレビ朝日",   u"0-TBS",
    u"0-テレビ東京", u"0-フジテレビ",    u"1-BS11",   u"1-BSプレミアム", u"1-WOWOWプライム",
};

constexpr const char16_t* kGenres[] = {
    u"ドラマ", u"アニメ／特撮", u"ドキュメンタリー／教養", u"ニュース／報道", u"スポーツ", u"映画", u"バラエティ"};

constexpr const char16_t* kSupplements[] = {
    u"出演者が各地を訪ね、土地の人々と語り合います。",
    u"字幕放送・解説放送あり。",
    u"番組の内容は変更になる場合があります。\n【出演】山田太郎",
    u"ｹﾞｽﾄ：鈴木一郎",
};

Text ascii(const std::string& s) { return Text(s.begin(), s.end()); }

Text full_width(TextView half) {
  Text out;
  for (const char16_t c : half) out += c >= u'!' && c <= u'~' ? static_cast<char16_t>(c - u'!' + u'！') : c;
  return out;
}

Text half_width(TextView full) {
  Text out;
  for (const char16_t c : full) out += c >= u'！' && c <= u'～' ? static_cast<char16_t>(c - u'！' + u'!') : c;
  return out;
}

// 1 to 99 in kanji numerals.
Text kanji_number(int n) {
  static constexpr char16_t kDigits[] = u"〇一二三四五六七八九";
  Text out;
  if (n >= 20) out += kDigits[n / 10];
  if (n >= 10) out += u'十';
  if (n % 10 != 0 || n < 10) out += kDigits[n % 10];
  return out;
}

Text with_form(TextView form, TextView name) {
  Text out(form);
  out.replace(out.find(u'%'), 1, name);
  return out;
}

}  // namespace

MixedRecordings::MixedRecordings(uint64_t seed, long long count)
    : stream_(seed ^ 0x6D6978656473ull), sizes_(seed ^ 0x7669646F73697A65ull) {
  // About three in five recordings belong to a series, one in a hundred or so has no title.
  const long long untitled = count >= 3 ? 1 + count / 150 : 0;
  long long in_series = count * 3 / 5;
  std::vector<int> slots;
  const int forms = static_cast<int>(std::size(kSeriesForms));
  const int names = static_cast<int>(std::size(kNames));
  while (in_series >= 2) {
    const int s = static_cast<int>(series_.size());
    Series series;
    series.name = with_form(kSeriesForms[s % forms], kNames[s / forms % names]);
    if (s >= forms * names) series.name += u"　シーズン" + ascii(std::to_string(s / (forms * names) + 1));
    series.channel = stream_.pick(kChannels);
    series.episodes = static_cast<int>(std::min<long long>(2 + stream_.below(29), in_series));
    series.minutes = 30 + 15 * stream_.below(3);
    in_series -= series.episodes;
    slots.insert(slots.end(), static_cast<size_t>(series.episodes), s);
    series_.push_back(std::move(series));
  }
  slots.insert(slots.end(), static_cast<size_t>(untitled), kUntitled);
  slots.insert(slots.end(), static_cast<size_t>(count - static_cast<long long>(slots.size())), kSingle);
  // Interleaved in time: a series' episodes keep their order, as they aired.
  for (size_t i = slots.size(); i > 1; --i) {
    std::swap(slots[i - 1], slots[static_cast<size_t>(stream_.next() % i)]);
  }
  slots_ = std::move(slots);
}

Text MixedRecordings::tagged(Text title, bool first, bool last) {
  if (stream_.below(3) != 0) return title;
  const auto& [open, close] = kTagBrackets[stream_.below(static_cast<int>(std::size(kTagBrackets)))];
  const Text mark = first && stream_.below(2) == 0  ? u"新"
                    : last && stream_.below(2) == 0 ? u"終"
                                                    : stream_.pick(kTags);
  const Text tag = Text(open) + mark + close;
  return stream_.below(4) == 0 ? title + tag : tag + title;
}

Text MixedRecordings::episode_title(Series& s) {
  const int n = ++s.aired;
  const bool last = n == s.episodes;
  Text marker;
  if (s.episodes == 2 && stream_.below(2) == 0) {
    marker = n == 1 ? u"前編" : u"後編";
  } else if (last && s.episodes > 5 && stream_.below(3) == 0) {
    marker = u"最終回";
  } else {
    const EpisodeForm& form = kEpisodeForms[stream_.below(static_cast<int>(std::size(kEpisodeForms)))];
    const Text digits = ascii(std::to_string(n));
    const int kind = stream_.below(form.digits_only ? 2 : 3);
    const Text number = kind == 0 ? digits : kind == 1 ? full_width(digits) : kanji_number(n);
    marker = form.before + number + form.after;
  }
  // The name itself now and then in the other width, as guides write it.
  Text name = stream_.below(5) == 0 ? half_width(s.name) : s.name;
  const char16_t* const spaces[] = {u" ", u"　", u""};
  Text title = name + spaces[stream_.below(3)] + marker;
  if (stream_.below(3) == 0) title += stream_.pick(kSubtitles);
  return tagged(std::move(title), n == 1, last);
}

Text MixedRecordings::single_title() {
  constexpr size_t forms = std::size(kSingleForms), subjects = std::size(kSubjects), places = std::size(kPlaces);
  constexpr size_t all = forms * subjects * places;
  // Spread over the combinations (7919 is a prime, so every one comes once), then again with a year.
  const size_t k = singles_++;
  const size_t at = k * 7919 % all;
  Text subject = Text(kSubjects[at / forms % subjects]) + u"・" + kPlaces[at / (forms * subjects)];
  if (k >= all) subject += u"　" + ascii(std::to_string(2012 + k / all)) + u"年版";
  return tagged(with_form(kSingleForms[at % forms], subject), false, false);
}

Recording MixedRecordings::next() {
  const int slot = slots_.at(given_++);
  Metadata m;
  Text channel;
  if (slot >= 0) {
    Series& s = series_[static_cast<size_t>(slot)];
    m.title = episode_title(s);
    m.minutes = s.minutes;
    channel = s.channel;
  } else {
    m.title = slot == kUntitled ? Text(stream_.pick(kNoTitles)) : single_title();
    m.minutes = 30 + 10 * stream_.below(12);
    channel = stream_.pick(kChannels);
  }
  minutes_ += 5 + stream_.below(48) * 5;  // folder names stay unique and in time order
  m.start = start_time_after(minutes_);
  m.channel = channel.substr(2);
  m.genre = stream_.pick(kGenres);
  m.supplement = stream_.pick(kSupplements);
  const bool newest = given_ == slots_.size();
  m.protect = newest ? u"65535" : stream_.below(6) == 0 ? u"1" : u"0";
  Recording r;
  r.folder_name = recording_folder_name(m.start, channel);
  r.metadata = std::move(m);
  r.video_bytes = recorded_video_bytes(r.metadata->minutes, sizes_);
  minutes_ += r.metadata->minutes;
  return r;
}

}  // namespace vostrel::tools
