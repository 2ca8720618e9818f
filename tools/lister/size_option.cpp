#include "tools/lister/size_option.h"

#include <algorithm>
#include <climits>
#include <string>

#include "text/text.h"

namespace vostrel::tools {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The argument with full-width forms (U+FF01 to U+FF5E: ０, Ｇ, ．) as their
// ASCII characters. Any other character that is not ASCII becomes one that
// no number holds, so that it is still refused.
std::string ascii_forms(std::string_view utf8) {
  std::string out;
  for (char16_t c : from_utf8(utf8)) {
    if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<char16_t>(c - 0xFEE0);
    out += c < 0x80 ? static_cast<char>(c) : '\x7f';
  }
  return out;
}

// The length of a plain number at the start: digits, and a point with
// digits after it; 0 when there is none.
size_t number_length(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && is_digit(text[at])) ++at;
  if (at == 0) return 0;
  if (at < text.size() && text[at] == '.') {
    const size_t first = ++at;
    while (at < text.size() && is_digit(text[at])) ++at;
    if (at == first) return 0;
  }
  return at;
}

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

std::optional<uint64_t> parse_size(std::string_view typed) {
  const std::string ascii = ascii_forms(typed);
  const std::string_view text = ascii;
  const size_t number = number_length(text);
  if (number == 0 || number + 1 != text.size()) return std::nullopt;
  const auto shift = unit_shift(text[number]);
  if (!shift) return std::nullopt;
  const size_t point = std::min(text.find('.'), number);
  uint64_t whole = 0;
  for (const char c : text.substr(0, point)) {
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (whole > (UINT64_MAX - digit) / 10) return std::nullopt;
    whole = whole * 10 + digit;
  }
  const std::string fraction(point < number ? text.substr(point + 1, number - point - 1) : std::string_view());
  if (whole > (UINT64_MAX >> *shift)) return std::nullopt;
  const uint64_t bytes = whole << *shift;
  const uint64_t part = fraction_bytes(fraction, *shift);
  if (bytes > UINT64_MAX - part) return std::nullopt;
  return bytes + part;
}

std::optional<std::string> number_without_unit(std::string_view typed) {
  std::string ascii = ascii_forms(typed);
  if (ascii.empty() || number_length(ascii) != ascii.size()) return std::nullopt;
  return ascii;
}

std::optional<int> parse_count(std::string_view typed) {
  const std::string text = ascii_forms(typed);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return std::nullopt;
  }
  return static_cast<int>(value);
}

bool looks_like_number(std::string_view typed) {
  const std::string ascii = ascii_forms(typed);
  std::string_view text = ascii;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  return !text.empty() && is_digit(text[0]);
}

}  // namespace vostrel::tools
