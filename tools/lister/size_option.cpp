#include "tools/lister/size_option.h"

#include <climits>
#include <string>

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

// The bytes of a fraction of a unit of 2^shift bytes, given as its decimal
// digits, rounded up: the digits are doubled `shift` times, and each carry out
// of the first is the next bit of the whole bytes.
uint64_t fraction_bytes(std::string digits, int shift) {
  uint64_t bytes = 0;
  for (int bit = 0; bit < shift; ++bit) {
    int carry = 0;
    for (size_t i = digits.size(); i-- > 0;) {
      const int doubled = (digits[i] - '0') * 2 + carry;
      digits[i] = static_cast<char>('0' + doubled % 10);
      carry = doubled / 10;
    }
    bytes = (bytes << 1) | static_cast<uint64_t>(carry);
  }
  return digits.find_first_not_of('0') == std::string::npos ? bytes : bytes + 1;
}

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
  std::string fraction;
  const bool has_point = at < text.size() && text[at] == '.';
  if (has_point) {
    const size_t first = ++at;
    while (at < text.size() && is_digit(text[at])) ++at;
    if (at == first) return std::nullopt;
    fraction = text.substr(first, at - first);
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
  const uint64_t bytes = whole << shift;
  const uint64_t part = fraction_bytes(std::move(fraction), shift);
  if (bytes > UINT64_MAX - part) return std::nullopt;
  return bytes + part;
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
