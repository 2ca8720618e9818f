#include "catalogue/display_width.h"

#include <limits>

#include "text/codepage.h"

namespace vostrel {

int16_t display_width(TextView text) {
  size_t width = text.size();
  for (char16_t c : text) {
    if (is_two_cell(c)) ++width;
  }
  // Texts this wide are far beyond any column; the count stays at its 16-bit end.
  constexpr size_t kMax = std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(width < kMax ? width : kMax);
}

Text truncate_to_width(TextView text, int16_t limit) {
  int cells = 0;
  for (size_t j = 0; j < text.size(); ++j) {
    if (is_two_cell(text[j])) {
      cells += 2;
      if (cells > limit) {
        // The character would cross the limit: a space takes its place and ends the text.
        Text out(text.substr(0, j));
        out += u' ';
        return out;
      }
    } else {
      cells += 1;
    }
    if (cells >= limit) return Text(text.substr(0, j + 1));
  }
  return Text(text);
}

}  // namespace vostrel
