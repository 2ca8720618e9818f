#include "text/find_fold.h"

#include <array>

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
constexpr char16_t kHalfWidthVoicedMark = 0xFF9E;
constexpr char16_t kHalfWidthSemiVoicedMark = 0xFF9F;
static_assert(sizeof kHalfWidthKana / sizeof kHalfWidthKana[0] - 1 == kLastHalfWidth - kFirstHalfWidth + 1);

// A katakana that a half-width voiced or semi-voiced mark after it turns
// into another (ｶﾞ is ガ, ﾊﾟ is パ). 0: no such form.
struct VoicedForms {
  char16_t base;
  char16_t voiced;
  char16_t semi_voiced;
};
constexpr VoicedForms kVoicedForms[] = {
    {u'ウ', u'ヴ', 0},   {u'カ', u'ガ', 0},   {u'キ', u'ギ', 0},   {u'ク', u'グ', 0},   {u'ケ', u'ゲ', 0},
    {u'コ', u'ゴ', 0},   {u'サ', u'ザ', 0},   {u'シ', u'ジ', 0},   {u'ス', u'ズ', 0},   {u'セ', u'ゼ', 0},
    {u'ソ', u'ゾ', 0},   {u'タ', u'ダ', 0},   {u'チ', u'ヂ', 0},   {u'ツ', u'ヅ', 0},   {u'テ', u'デ', 0},
    {u'ト', u'ド', 0},   {u'ハ', u'バ', u'パ'}, {u'ヒ', u'ビ', u'ピ'}, {u'フ', u'ブ', u'プ'}, {u'ヘ', u'ベ', u'ペ'},
    {u'ホ', u'ボ', u'ポ'}, {u'ワ', u'ヷ', 0},   {u'ヲ', u'ヺ', 0},
};

// One 256-entry page of mappings per high byte that has any; other pages
// map every code unit to itself.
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

constexpr Page kana_page() {
  Page page = identity_page(0x30);
  page[0x00] = u' ';  // the ideographic space
  // Hiragana ぁ to ゖ and the iteration marks ゝ ゞ have katakana forms 0x60 further on.
  for (int c = 0x3041; c <= 0x3096; ++c) page[c & 0xFF] = static_cast<char16_t>(c + 0x60);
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

constexpr Page kAsciiPage = ascii_page();
constexpr Page kKanaPage = kana_page();
constexpr Page kFullWidthPage = full_width_page();

inline char16_t fold_unit(char16_t c) {
  switch (c >> 8) {
    case 0x00: return kAsciiPage[c & 0xFF];
    case 0x30: return kKanaPage[c & 0xFF];
    case 0xFF: return kFullWidthPage[c & 0xFF];
    default: return c;
  }
}

char16_t voiced_form(char16_t base, char16_t mark) {
  for (const VoicedForms& f : kVoicedForms) {
    if (f.base == base) return mark == kHalfWidthVoicedMark ? f.voiced : f.semi_voiced;
  }
  return 0;
}

bool is_half_width_kana(char16_t c) { return c >= kFirstHalfWidth && c <= kLastHalfWidth; }

}  // namespace

void fold_for_find(TextView text, Text& out) {
  out.reserve(out.size() + text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    char16_t folded = fold_unit(c);
    if (is_half_width_kana(c) && i + 1 < text.size() &&
        (text[i + 1] == kHalfWidthVoicedMark || text[i + 1] == kHalfWidthSemiVoicedMark)) {
      if (const char16_t combined = voiced_form(folded, text[i + 1])) {
        folded = combined;
        ++i;
      }
    }
    out.push_back(folded);
  }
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
