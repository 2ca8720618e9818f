#pragma once
// The program's text type: UTF-16, lengths and positions in 16-bit units.
#include <cstring>
#include <string>
#include <string_view>

namespace vostrel {

using Text = std::u16string;
using TextView = std::u16string_view;

// Equal texts, compared a block at a time (TextView's own comparison goes
// unit by unit, since it must also tell which text is less).
inline bool same_text(TextView a, TextView b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

// The first position of `needle` in `text`, as TextView::find gives it,
// but found by scanning bytes with memchr: TextView's search goes unit by
// unit, and it is what every element lookup of a metadata file spends its time on.
size_t find_text(TextView text, TextView needle);

// UTF-8 is used only at the edges: console output and Linux file names.
std::string to_utf8(TextView text);
Text from_utf8(std::string_view utf8);

}  // namespace vostrel
