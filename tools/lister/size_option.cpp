#include "tools/lister/size_option.h"

#include <climits>

namespace vostrel::tools {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The power of two of a unit letter; none for another character.
std::optional<int> unit_shift(char c) {
  switch (c) {
    case 'M':
    case 'm':
      return 20;
    case 'G':
    case 'g':
      return 30;
    case 'T':
    case 't':
      return 40;
    default:
      return std::nullopt;
  }
}

// Ten decimals are finer than a byte of a tebibyte (2^40 / 10^10 < 1), and
// keep the sum below in 64 bits: 10^10 << 30 is below 2^64.
constexpr int kUsedDecimals = 10;

}  // namespace

std::optional<uint64_t> parse_size(std::string_view text) {
  size_t at = 0;
  uint64_t whole = 0;
  for (; at < text.size() && is_digit(text[at]); ++at) {
    const unsigned digit = static_cast<unsigned>(text[at] - '0');
    if (whole > (UINT64_MAX - digit) / 10) return std::nullopt;
    whole = whole * 10 + digit;
  }
  if (at == 0) return std::nullopt;
  // The fraction as digits over 10^decimals, and whether digits past those used are not all 0.
  uint64_t fraction = 0;
  uint64_t five_to_decimals = 1;
  int decimals = 0;
  bool finer = false;
  const bool has_point = at < text.size() && text[at] == '.';
  if (has_point) {
    const size_t first = ++at;
    for (; at < text.size() && is_digit(text[at]); ++at) {
      if (decimals == kUsedDecimals) {
        finer = finer || text[at] != '0';
        continue;
      }
      fraction = fraction * 10 + static_cast<unsigned>(text[at] - '0');
      five_to_decimals *= 5;
      ++decimals;
    }
    if (at == first) return std::nullopt;
  }
  int shift = 0;
  if (at < text.size()) {
    const auto unit = unit_shift(text[at]);
    if (!unit || at + 1 != text.size()) return std::nullopt;
    shift = *unit;
  } else if (has_point) {
    return std::nullopt;  // a fraction of a byte
  }
  if (whole > (UINT64_MAX >> shift)) return std::nullopt;
  // fraction / 10^d * 2^s = (fraction << (s - d)) / 5^d, rounded up.
  const uint64_t scaled = fraction << (shift - decimals);
  uint64_t fraction_bytes = scaled / five_to_decimals;
  if (scaled % five_to_decimals != 0 || finer) ++fraction_bytes;
  const uint64_t bytes = whole << shift;
  if (bytes > UINT64_MAX - fraction_bytes) return std::nullopt;
  return bytes + fraction_bytes;
}

std::optional<int> parse_count(std::string_view text) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return std::nullopt;
  }
  return static_cast<int>(value);
}

bool looks_like_number(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  return !text.empty() && is_digit(text[0]);
}

}  // namespace vostrel::tools
