#pragma once
// Cells of a text in the fixed-pitch list font: a character that code page
// 932 encodes in two bytes fills two cells, every other character one.
#include <cstdint>

#include "text/text.h"

namespace vostrel {

int16_t display_width(TextView text);

// The beginning of the text that fills `limit` cells; a two-cell character
// that would cross the limit becomes one space.
Text truncate_to_width(TextView text, int16_t limit);

}  // namespace vostrel
