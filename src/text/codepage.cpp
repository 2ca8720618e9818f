#include "text/codepage.h"

#include <bitset>
#include <memory>

#include "text/codepage_platform.h"

namespace vostrel {
namespace {

constexpr char16_t kNoMapping = 0xFFFF;
constexpr char16_t kReplacement = 0xFFFD;
constexpr int kFirstTrail = 0x40;
constexpr int kLastTrail = 0xFC;
constexpr int kTrailCount = kLastTrail - kFirstTrail + 1;

bool is_lead_byte(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool is_trail_byte(unsigned b) { return b >= kFirstTrail && b <= kLastTrail && b != 0x7F; }

// Built once from the platform converter, so decoding and width need no
// converter call per character.
struct Tables {
  char16_t single[256];
  char16_t pair[256][kTrailCount];
  std::bitset<65536> two_cell;

  Tables() {
    for (unsigned b = 0; b < 256; ++b) {
      single[b] = kNoMapping;
      const bool single_byte = b < 0x80 || (b >= 0xA1 && b <= 0xDF);
      const unsigned char byte = static_cast<unsigned char>(b);
      char16_t c;
      if (single_byte && detail::platform_decode_cp932(&byte, 1, c)) single[b] = c;
      for (int t = 0; t < kTrailCount; ++t) pair[b][t] = kNoMapping;
      if (!is_lead_byte(b)) continue;
      for (unsigned t = kFirstTrail; t <= kLastTrail; ++t) {
        if (!is_trail_byte(t)) continue;
        const unsigned char bytes[2] = {byte, static_cast<unsigned char>(t)};
        if (detail::platform_decode_cp932(bytes, 2, c) && c != kReplacement) {
          pair[b][t - kFirstTrail] = c;
          two_cell.set(c);
        }
      }
    }
    for (unsigned b = 0; b < 256; ++b) {
      if (single[b] != kNoMapping) two_cell.reset(single[b]);
    }
  }
};

const Tables& tables() {
  static const std::unique_ptr<Tables> instance = std::make_unique<Tables>();
  return *instance;
}

}  // namespace

Text decode_cp932(std::string_view bytes) {
  const Tables& t = tables();
  Text out;
  out.resize(bytes.size());
  size_t n = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  for (size_t i = 0; i < size;) {
    const unsigned b = p[i];
    if (b < 0x80) {  // ASCII: the common case in metadata files
      out[n++] = t.single[b] == kNoMapping ? kReplacement : t.single[b];
      ++i;
    } else if (is_lead_byte(b)) {
      if (i + 1 < size && is_trail_byte(p[i + 1])) {
        const char16_t c = t.pair[b][p[i + 1] - kFirstTrail];
        out[n++] = c == kNoMapping ? kReplacement : c;
        i += 2;
      } else {
        // A lead byte without its trail byte: the next byte (a CR, say) stays itself.
        out[n++] = kReplacement;
        ++i;
      }
    } else {
      out[n++] = t.single[b] == kNoMapping ? kReplacement : t.single[b];
      ++i;
    }
  }
  out.resize(n);
  return out;
}

std::string encode_cp932(TextView text) {
  bool ascii = true;
  for (char16_t c : text) {
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return std::string(text.begin(), text.end());
  return detail::platform_encode_cp932(text);
}

size_t first_unencodable_cp932(TextView text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) continue;
    if (c >= 0xD800 && c <= 0xDFFF) return i;  // half of a character beyond the code page
    if (detail::platform_encode_cp932(TextView(&c, 1)) == "?") return i;
  }
  return TextView::npos;
}

bool is_two_cell(char16_t c) { return tables().two_cell.test(c); }

}  // namespace vostrel
