#include "text/find_fold.h"

#include <array>
#include <cstdint>

namespace vostrel {
namespace {

// The full-width forms of the half-width katakana U+FF61 to U+FF9F, in
// their order: punctuation, small kana, the prolonged sound mark, the kana,
// and the voiced and semi-voiced marks standing alone.
constexpr char16_t kHalfWidthKana[] =
    u"。「」、・ヲァィゥェォャュョッー"
    u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
constexpr char16_t kFirstHalfWidth = 0xFF61;
constexpr char16_t kLastHalfWidth = 0xFF9F;
static_assert(sizeof kHalfWidthKana / sizeof kHalfWidthKana[0] - 1 == kLastHalfWidth - kFirstHalfWidth + 1);

// Every form of the voiced and semi-voiced marks (half-width ﾞﾟ, the
// combining U+3099/U+309A) folds to the spacing one, so a fold that looks
// for a mark after a kana meets only these two.
constexpr char16_t kVoicedMark = u'゛';
constexpr char16_t kSemiVoicedMark = u'゜';

// A katakana that a voiced or semi-voiced mark after it turns into another
// (カ゛ is ガ, ハ゜ is パ). 0: no such form.
struct MarkedForms {
  char16_t base;
  char16_t voiced;
  char16_t semi_voiced;
};
constexpr MarkedForms kMarkedForms[] = {
    {u'ウ', u'ヴ', 0},   {u'カ', u'ガ', 0},   {u'キ', u'ギ', 0},   {u'ク', u'グ', 0},   {u'ケ', u'ゲ', 0},
    {u'コ', u'ゴ', 0},   {u'サ', u'ザ', 0},   {u'シ', u'ジ', 0},   {u'ス', u'ズ', 0},   {u'セ', u'ゼ', 0},
    {u'ソ', u'ゾ', 0},   {u'タ', u'ダ', 0},   {u'チ', u'ヂ', 0},   {u'ツ', u'ヅ', 0},   {u'テ', u'デ', 0},
    {u'ト', u'ド', 0},   {u'ハ', u'バ', u'パ'}, {u'ヒ', u'ビ', u'ピ'}, {u'フ', u'ブ', u'プ'}, {u'ヘ', u'ベ', u'ペ'},
    {u'ホ', u'ボ', u'ポ'}, {u'ワ', u'ヷ', 0},   {u'ヰ', u'ヸ', 0},   {u'ヱ', u'ヹ', 0},   {u'ヲ', u'ヺ', 0},
    {u'ヽ', u'ヾ', 0},
};

// The same forms by katakana U+30A0 to U+30FF, where every base lies:
// folded hiragana and half-width kana are katakana too.
constexpr char16_t kFirstKatakana = 0x30A0;
constexpr size_t kKatakanaCount = 0x60;
using MarkedFormTable = std::array<MarkedForms, kKatakanaCount>;

constexpr MarkedFormTable marked_form_table() {
  MarkedFormTable table{};
  for (const MarkedForms& f : kMarkedForms) table[static_cast<size_t>(f.base - kFirstKatakana)] = f;
  return table;
}
constexpr MarkedFormTable kMarkedFormTable = marked_form_table();

// The forms of a folded character that a mark after it can give; null for
// a character that takes no mark, which any but a katakana finds with one
// comparison.
inline const MarkedForms* marked_forms(char16_t folded) {
  const auto at = static_cast<size_t>(static_cast<char16_t>(folded - kFirstKatakana));
  return at < kKatakanaCount && kMarkedFormTable[at].voiced != 0 ? &kMarkedFormTable[at] : nullptr;
}

// A 256-entry page of mappings for each high byte that has any; other code
// units map to themselves.
using Page = std::array<char16_t, 256>;

constexpr Page identity_page(char16_t high) {
  Page page{};
  for (int i = 0; i < 256; ++i) page[static_cast<size_t>(i)] = static_cast<char16_t>(high << 8 | i);
  return page;
}

constexpr char16_t fold_ascii_case(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c; }

constexpr Page ascii_page() {
  Page page = identity_page(0x00);
  for (char16_t c = u'A'; c <= u'Z'; ++c) page[c] = fold_ascii_case(c);
  return page;
}

// Code page 932 decodes a few characters to other code points than the web
// and the JIS tables use: a dash pasted from a web page must still find the
// title read from a file. Each pair folds to what code page 932 gives.
constexpr Page punctuation_page() {
  Page page = identity_page(0x20);
  page[0x14] = u'―';  // — U+2014
  page[0x16] = u'∥';  // ‖ U+2016
  return page;
}

constexpr Page maths_page() {
  Page page = identity_page(0x22);
  page[0x12] = u'-';  // − U+2212, as its partner － folds
  return page;
}

constexpr Page kana_page() {
  Page page = identity_page(0x30);
  page[0x00] = u' ';  // the ideographic space
  page[0x1C] = u'~';  // 〜, as its partner ～ folds
  // Hiragana ぁ to ゖ and the iteration marks ゝ ゞ have katakana forms 0x60 further on.
  for (int c = 0x3041; c <= 0x3096; ++c) page[c & 0xFF] = static_cast<char16_t>(c + 0x60);
  page[0x99] = kVoicedMark;
  page[0x9A] = kSemiVoicedMark;
  page[0x9D] = u'ヽ';
  page[0x9E] = u'ヾ';
  return page;
}

constexpr Page full_width_page() {
  Page page = identity_page(0xFF);
  // Full-width ！ to ～ are ASCII ! to ~ moved by 0xFEE0, full-width letters included.
  for (int c = 0xFF01; c <= 0xFF5E; ++c) page[c & 0xFF] = fold_ascii_case(static_cast<char16_t>(c - 0xFEE0));
  for (int c = kFirstHalfWidth; c <= kLastHalfWidth; ++c) page[c & 0xFF] = kHalfWidthKana[c - kFirstHalfWidth];
  return page;
}

// Each page kept as the amounts to add (modulo 2^16): then every high byte
// has a page, those without mappings one shared page of zeros, and a code
// unit folds with two lookups and no branch, which a mix of kanji, kana and
// ASCII would otherwise mispredict.
using Offsets = std::array<char16_t, 256>;

constexpr Offsets offsets_of(const Page& page, char16_t high) {
  Offsets offsets{};
  for (int i = 0; i < 256; ++i)
    offsets[static_cast<size_t>(i)] = static_cast<char16_t>(page[static_cast<size_t>(i)] - (high << 8 | i));
  return offsets;
}

constexpr Offsets kNoOffsets{};
constexpr Offsets kAsciiOffsets = offsets_of(ascii_page(), 0x00);
constexpr Offsets kPunctuationOffsets = offsets_of(punctuation_page(), 0x20);
constexpr Offsets kMathsOffsets = offsets_of(maths_page(), 0x22);
constexpr Offsets kKanaOffsets = offsets_of(kana_page(), 0x30);
constexpr Offsets kFullWidthOffsets = offsets_of(full_width_page(), 0xFF);

constexpr std::array<const Offsets*, 256> offset_pages() {
  std::array<const Offsets*, 256> pages{};
  pages.fill(&kNoOffsets);
  pages[0x00] = &kAsciiOffsets;
  pages[0x20] = &kPunctuationOffsets;
  pages[0x22] = &kMathsOffsets;
  pages[0x30] = &kKanaOffsets;
  pages[0xFF] = &kFullWidthOffsets;
  return pages;
}
constexpr std::array<const Offsets*, 256> kOffsetPages = offset_pages();

inline char16_t fold_unit(char16_t c) { return static_cast<char16_t>(c + (*kOffsetPages[c >> 8])[c & 0xFF]); }

}  // namespace

void fold_for_find(TextView text, Text& out) {
  const size_t start = out.size();
  out.resize(start + text.size());
  char16_t* to = out.data() + start;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t folded = fold_unit(text[i]);
    // Only a character that can take a mark looks at the next one.
    if (const MarkedForms* forms = marked_forms(folded); forms && i + 1 < text.size()) {
      const char16_t mark = fold_unit(text[i + 1]);
      const char16_t joined = mark == kVoicedMark ? forms->voiced : mark == kSemiVoicedMark ? forms->semi_voiced : 0;
      if (joined) {
        folded = joined;
        ++i;
      }
    }
    *to++ = folded;
  }
  out.resize(static_cast<size_t>(to - out.data()));
}

Text fold_for_find(TextView text) {
  Text out;
  fold_for_find(text, out);
  return out;
}

bool folded_contains(TextView text, TextView folded_needle, Text& scratch) {
  scratch.clear();
  fold_for_find(text, scratch);
  return TextView(scratch).find(folded_needle) != TextView::npos;
}

}  // namespace vostrel
