#include "catalogue/series_key.h"

#include <vector>

#include "text/find_fold.h"

namespace vostrel {
namespace {

bool contains(TextView set, char16_t c) { return set.find(c) != TextView::npos; }

bool is_space(char16_t c) { return c == u' ' || c == u'　'; }

size_t first_non_space(TextView text) {
  size_t at = 0;
  while (at < text.size() && is_space(text[at])) ++at;
  return at;
}

struct BracketPair {
  char16_t opening, closing;
};

// The closing bracket that pairs with `opening` among `pairs`; 0 when it opens none of them.
template <size_t N>
char16_t closing_of(const BracketPair (&pairs)[N], char16_t opening) {
  for (const BracketPair& pair : pairs) {
    if (pair.opening == opening) return pair.closing;
  }
  return 0;
}

constexpr BracketPair kTagBrackets[] = {{u'【', u'】'}, {u'[', u']'}, {u'［', u'］'}, {u'(', u')'}, {u'（', u'）'}};

// The broadcast marks that an electronic programme guide puts in a title.
// Only these: anything else in brackets names the programme (ＮＨＫ杯（男子）).
constexpr TextView kTagMarks[] = {u"字", u"再", u"新", u"終", u"初", u"生", u"デ",   u"解",    u"吹",
                                  u"二", u"多", u"双", u"手", u"映", u"無", u"料",   u"前",    u"後",
                                  u"天", u"交", u"声", u"演", u"SS", u"HV", u"字幕", u"再放送"};
constexpr size_t kLongestTagMark = 3;

// The length of the tag at `at`, its brackets included; 0 when none starts there.
size_t tag_length(TextView text, size_t at) {
  const char16_t closing = closing_of(kTagBrackets, text[at]);
  if (closing == 0) return 0;
  const size_t end = text.substr(at + 1, kLongestTagMark + 1).find(closing);
  if (end == TextView::npos) return 0;
  const TextView inside = text.substr(at + 1, end);
  for (TextView mark : kTagMarks) {
    if (inside == mark) return end + 2;
  }
  return 0;
}

// The title without its tags, and where one was taken out: its closing
// bracket still ends the word before what follows (相棒［再］後編).
struct Untagged {
  Text text;
  std::vector<bool> after_tag;  // by position in `text`, one more than its length
};

Untagged without_tags(TextView title) {
  Untagged out;
  out.text.reserve(title.size());
  std::vector<size_t> tag_ends;
  size_t copied = 0;
  for (size_t at = 0; at < title.size(); ++at) {
    const size_t tag = tag_length(title, at);
    if (tag == 0) continue;
    out.text.append(title.substr(copied, at - copied));
    tag_ends.push_back(out.text.size());
    at += tag - 1;
    copied = at + 1;
  }
  out.text.append(title.substr(copied));
  out.after_tag.assign(out.text.size() + 1, false);
  for (const size_t at : tag_ends) out.after_tag[at] = true;
  return out;
}

bool is_numeral(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９') || contains(u"〇一二三四五六七八九十百千", c);
}

size_t number_length(TextView text, size_t at) {
  size_t end = at;
  while (end < text.size() && is_numeral(text[end])) ++end;
  return end - at;
}

// 第 + a number + one of the words that count episodes (第３話, 第十二回).
// Not 部: 第1部「ローマの休日」 and 第2部「七人の侍」 of one evening's slot
// are two films.
size_t numbered_episode_length(TextView text, size_t at) {
  if (at >= text.size() || text[at] != u'第') return 0;
  const size_t digits = number_length(text, at + 1);
  const size_t word = at + 1 + digits;
  if (digits == 0 || word >= text.size() || !contains(u"話回夜章集弾", text[word])) return 0;
  return digits + 2;
}

// # or ＃ + a number (#12, ＃１).
size_t hash_number_length(TextView text, size_t at) {
  if (text[at] != u'#' && text[at] != u'＃') return 0;
  const size_t digits = number_length(text, at + 1);
  return digits == 0 ? 0 : digits + 1;
}

constexpr BracketPair kEpisodeBrackets[] = {{u'(', u')'}, {u'（', u'）'}, {u'「', u'」'}, {u'［', u'］'}};

// The longest number in brackets that counts episodes: four digits are a
// year or a title (映画「1917」, ゴジラ(1954)).
constexpr size_t kLongestBracketedEpisode = 3;

// A bracket pair holding only a number of one to three numerals or a 第
// episode: (1), （１５６）, 「第3話」.
size_t bracketed_episode_length(TextView text, size_t at) {
  const char16_t closing = closing_of(kEpisodeBrackets, text[at]);
  if (closing == 0) return 0;
  size_t inside = number_length(text, at + 1);
  if (inside > kLongestBracketedEpisode) return 0;
  if (inside == 0) inside = numbered_episode_length(text, at + 1);
  const size_t end = at + 1 + inside;
  return inside != 0 && end < text.size() && text[end] == closing ? inside + 2 : 0;
}

// The marks that the trim takes from the end of a title.
constexpr TextView kTrailingMarks = u"!！?？・:：-－～〜▽▼△▲◇◆★☆♪※■□●○";
constexpr TextView kOpeningBrackets = u"「（(【［[『〈《";

bool is_ascii_letter_or_digit(char16_t c) {
  const auto lower = static_cast<char16_t>(c | 0x20);
  return (c >= u'0' && c <= u'9') || (lower >= u'a' && lower <= u'z');
}

// Whether `c` ends the word before it, for 最終回, 前編, 中編 and 後編: a space, or a
// bracket or punctuation mark, which here means ASCII's and their
// full-width forms, the ideographic ones (、。「」【】〜 ...), the general
// punctuation block (… ‥ ― ※ ‼) and the marks the trim takes. A letter, a
// digit, kana or kanji goes on with the word: 前編集長 and 最終回答 are no
// episodes.
bool ends_a_word(char16_t c) {
  if (is_space(c)) return true;
  if (c < 0x80) return c > u' ' && c < 0x7F && !is_ascii_letter_or_digit(c);
  return (c >= 0x2010 && c <= 0x205E) ||                                  // general punctuation
         (c >= 0x3001 && c <= 0x3003) || (c >= 0x3008 && c <= 0x3011) ||  // 、。〃 and 〈〉《》「」『』【】
         (c >= 0x3014 && c <= 0x301F) || c == u'・' ||                    // 〔〕〖〗〘〙〚〛〜〝〞〟
         (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||  // full-width ASCII punctuation
         (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65) ||  // ... and half-width 。「」、・
         contains(kTrailingMarks, c);
}

// 最終回, 前編, 中編 or 後編 as a word of its own: a word ends before it
// (`word_before_ends`) and after it. きょうの料理 午前編 is no 前編.
size_t part_word_length(TextView text, size_t at, bool word_before_ends) {
  if (!word_before_ends) return 0;
  for (TextView word : {TextView(u"最終回"), TextView(u"前編"), TextView(u"中編"), TextView(u"後編")}) {
    if (text.substr(at, word.size()) != word) continue;
    const size_t end = at + word.size();
    return end == text.size() || ends_a_word(text[end]) ? word.size() : 0;
  }
  return 0;
}

// The length of the episode marker at `at`; 0 when none starts there.
size_t marker_length(TextView text, size_t at, bool word_before_ends) {
  switch (text[at]) {
    case u'第':
      return numbered_episode_length(text, at);
    case u'#':
    case u'＃':
      return hash_number_length(text, at);
    case u'(':
    case u'（':
    case u'「':
    case u'［':
      return bracketed_episode_length(text, at);
    case u'最':
    case u'前':
    case u'中':
    case u'後':
      return part_word_length(text, at, word_before_ends);
    default:
      return 0;
  }
}

// Whether a word ends before `at`, as the title had it before its tags went.
bool word_ends_before(const Untagged& title, size_t at) {
  return at == 0 || title.after_tag[at] || ends_a_word(title.text[at - 1]);
}

// The first marker after other text goes with everything after it (the
// episode's own title, a guest, a date); a marker at the start goes by
// itself, and what follows it starts anew. Until no marker is left: a cut
// can leave 前編 or 最終回 at the end.
TextView without_episode(const Untagged& title) {
  size_t begin = 0;
  size_t end = title.text.size();
  for (;;) {
    const TextView text = TextView(title.text).substr(0, end);
    const size_t start = begin + first_non_space(text.substr(begin));
    if (start == end) return {};
    if (const size_t marker = marker_length(text, start, true)) {
      begin = start + marker;
      continue;
    }
    size_t at = start + 1;
    while (at < end && marker_length(text, at, word_ends_before(title, at)) == 0) ++at;
    if (at == end) return text.substr(begin);
    end = at;
  }
}

// Spaces at both ends; at the end also the marks and the opening brackets
// that a cut or a removed tag leaves behind. One pass over each end is
// enough: taking from the end never uncovers a space at the start.
TextView trimmed(TextView text) {
  text.remove_prefix(first_non_space(text));
  while (!text.empty() &&
         (is_space(text.back()) || contains(kTrailingMarks, text.back()) || contains(kOpeningBrackets, text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// The words that name a broadcast slot or a genre, not one programme: what
// is left of 映画「300」 or ＮＨＫスペシャル 第１集「腎臓」 once the episode
// is cut would join every film or every documentary of the slot. Compared
// folded, so any width or case of them counts.
constexpr TextView kSlotWords[] = {
    // Films.
    u"映画", u"洋画", u"邦画", u"アニメ映画", u"名画座", u"シネマ", u"ロードショー", u"洋画劇場", u"日曜洋画劇場",
    u"金曜ロードショー", u"金曜ロードＳＨＯＷ", u"土曜プレミアム", u"プレミアムシネマ", u"ＢＳシネマ",
    // Dramas and their slots.
    u"ドラマ", u"連続ドラマ", u"ドラマスペシャル", u"スペシャルドラマ", u"土曜ドラマ", u"金曜ドラマ", u"日曜劇場",
    u"木曜劇場", u"大河ドラマ", u"連続テレビ小説", u"時代劇", u"劇場",
    // Other genres and slots.
    u"アニメ", u"特撮", u"ドキュメンタリー", u"ドキュメント", u"ＮＨＫスペシャル", u"ＢＳ１スペシャル", u"ＥＴＶ特集",
    u"スペシャル", u"特集", u"特番", u"ＳＰ",
};

bool is_slot_word(TextView folded) {
  static const std::vector<Text> kFolded = [] {
    std::vector<Text> words;
    for (TextView word : kSlotWords) words.push_back(fold_for_find(word));
    return words;
  }();
  for (const Text& word : kFolded) {
    if (folded == word) return true;
  }
  return false;
}

}  // namespace

SeriesTitle series_of_title(TextView title) {
  const Untagged untagged = without_tags(title);
  TextView display = trimmed(without_episode(untagged));
  SeriesTitle series;
  fold_for_find(display, series.key);
  // A slot's or genre's word alone names no programme: the episode is kept,
  // so that each programme of the slot is a series of its own.
  if (!display.empty() && is_slot_word(series.key)) {
    display = trimmed(untagged.text);
    series.key.clear();
    fold_for_find(display, series.key);
  }
  // Nothing but tags and markers: the title itself is the best name there is.
  if (display.empty()) {
    display = trimmed(title);
    series.key.clear();
    fold_for_find(display, series.key);
  }
  series.display = Text(display);
  return series;
}

}  // namespace vostrel
