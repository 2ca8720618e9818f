#pragma once
// Folding of text for find: two texts that a Japanese reader takes for the
// same words fold to the same text. Case (ASCII and full-width Latin), width
// (full-width ASCII, half-width katakana, the ideographic space), kana type
// (hiragana against katakana), the form of a voiced or semi-voiced mark and
// whether it is written apart (カ゛, ｶﾞ, か゛ and カ with the combining U+3099
// are all ガ), and the characters that code page 932 and the web decode
// differently (〜～, −－, ‖∥, —―) are ignored; every other character stays
// as it is.
#include "text/text.h"

namespace vostrel {

// Appends the folded text to `out`. The result is never longer than the
// text: a kana and the mark after it fold to one character. Folding a
// folded text changes nothing.
void fold_for_find(TextView text, Text& out);
Text fold_for_find(TextView text);

// Whether the folded needle occurs in the text, which is folded into
// `scratch` first (its room is reused from call to call).
bool folded_contains(TextView text, TextView folded_needle, Text& scratch);

}  // namespace vostrel
