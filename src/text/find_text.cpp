#include <bit>

#include "text/text.h"

namespace vostrel {

size_t find_text(TextView text, TextView needle) {
  if (needle.empty()) return 0;
  if (needle.size() > text.size()) return TextView::npos;
  // memchr looks for one byte of the needle's first unit, the one at this
  // offset within a unit in memory; a hit at the other offset, or of a unit
  // whose other byte differs, is passed over.
  const char16_t first = needle[0];
  const size_t offset = std::endian::native == std::endian::little ? 0 : 1;
  const auto byte = static_cast<unsigned char>(first & 0xFF);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t last = text.size() - needle.size();  // the last unit a match can begin at
  const size_t end = (last + 1) * sizeof(char16_t);
  for (size_t from = offset; from < end;) {
    const void* hit = std::memchr(bytes + from, byte, end - from);
    if (!hit) break;
    const auto at = static_cast<size_t>(static_cast<const unsigned char*>(hit) - bytes);
    from = at + 1;
    if (at % 2 != offset) continue;
    const size_t unit = at / 2;
    // The second unit first: markers begin with "<", which a metadata file
    // holds at every tag.
    if (text[unit] == first && (needle.size() == 1 || text[unit + 1] == needle[1]) &&
        same_text(text.substr(unit, needle.size()), needle)) {
      return unit;
    }
    from = at + 2;
  }
  return TextView::npos;
}

}  // namespace vostrel
