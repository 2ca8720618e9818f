#pragma once
// Folding of text for find: two texts that a Japanese reader takes for the
// same words fold to the same text. Case (ASCII and full-width Latin), width
// (full-width ASCII, half-width katakana with their voiced and semi-voiced
// marks, the ideographic space) and kana type (hiragana against katakana)
// are ignored; every other character stays as it is.
#include "text/text.h"

namespace vostrel {

// Appends the folded text to `out`. The result is never longer than the
// text: a half-width katakana and the voiced mark after it fold to one
// character.
void fold_for_find(TextView text, Text& out);
Text fold_for_find(TextView text);

// Whether the folded needle occurs in the text, which is folded into
// `scratch` first (its room is reused from call to call).
bool folded_contains(TextView text, TextView folded_needle, Text& scratch);

}  // namespace vostrel
