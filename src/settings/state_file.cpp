/*
 * Reads and writes the window's state file. read_state_file reads its lines, drops a last line
 * that may be cut short, and passes each known one through read_line to the caller's apply as a
 * StateValue, stopping at the first refusal. StateHistory gathers the history values so that
 * finish can discard them when the counts of the two kinds differ. write_state_file writes the
 * geometry through format_state_number, whose output parse_state_number reads back.
 */
#include "settings/state_file.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "text/lines.h"

namespace vostrel {
namespace {

bool starts_with(TextView line, TextView prefix) { return line.substr(0, prefix.size()) == prefix; }

struct Geometry {
  TextView prefix;
  StateKey key;
};
constexpr Geometry kGeometry[] = {
    {u"top=", StateKey::top},
    {u"left=", StateKey::left},
    {u"widt=", StateKey::width},
    {u"heig=", StateKey::height},
};

// One value of a line, or nothing when the line is none of ours. Stops the
// reading (false) when a geometry value is no number or the window refuses it.
bool read_line(TextView line, const std::function<bool(const StateValue&)>& apply) {
  // The prefix test is case-sensitive, so "hr=" and "HR=" are told apart.
  if (starts_with(line, u"hr=")) return apply({StateKey::history_display, 0, Text(line.substr(3))});
  if (starts_with(line, u"HR=")) return apply({StateKey::history_key, 0, Text(line.substr(3))});
  for (const Geometry& g : kGeometry) {
    if (!starts_with(line, g.prefix)) continue;
    const std::optional<float> number = parse_state_number(line.substr(g.prefix.size()));
    // A geometry value that is no number returns false without calling apply, which ends the
    // reading.
    return number && apply({g.key, *number, {}});
  }
  // Lines with no known prefix are skipped and the reading goes on.
  return true;
}

bool is_blank(char16_t c) { return c == u' ' || c == u'\t'; }
bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

void read_state_file(const Text& path, const std::function<bool(const StateValue&)>& apply) {
  TextLines file = read_lines(path);
  // A file that cannot be opened applies nothing; one whose read failed applies the lines before
  // the break.
  if (file.status == ReadStatus::cannot_open) return;
  // A read that broke off part-way: its last line may be cut short.
  if (file.status == ReadStatus::read_failed && !file.lines.empty()) file.lines.pop_back();
  for (const Text& line : file.lines) {
    if (!read_line(line, apply)) return;
  }
}

bool StateHistory::add(const StateValue& value) {
  if (value.key == StateKey::history_display) {
    displays.push_back(value.text);
  } else if (value.key == StateKey::history_key) {
    keys.push_back(value.text);
  } else {
    return false;
  }
  return true;
}

void StateHistory::finish() {
  // Three displays and two keys leave neither list, since the pairs cannot be matched.
  if (displays.size() == keys.size()) return;
  displays.clear();
  keys.clear();
}

bool write_state_file(const Text& path, float top, float left, float width, float height,
                      const std::vector<Text>& displays, const std::vector<Text>& keys) {
  std::vector<Text> lines;
  lines.reserve(4 + 2 * displays.size());
  lines.push_back(u"top=" + format_state_number(top));
  lines.push_back(u"left=" + format_state_number(left));
  lines.push_back(u"widt=" + format_state_number(width));
  lines.push_back(u"heig=" + format_state_number(height));
  for (size_t i = 0; i < displays.size(); ++i) {
    lines.push_back(u"hr=" + displays[i]);
    // An empty key keeps the hr= and HR= counts equal, so finish keeps the history when it is read
    // back.
    lines.push_back(u"HR=" + (i < keys.size() ? keys[i] : Text()));
  }
  return write_lines(path, lines);
}

Text format_state_number(float value) {
  // The reader stops at a value that is no number, which would also cost the
  // history after it; such a value is never the window's, but write 0 then.
  if (!std::isfinite(value)) value = 0;
  // Rounded to 7 significant digits: "d.dddddde±x".
  char buffer[32];
  // Precision 6 in scientific form gives 7 significant digits: 1234.5f prints as "1.234500e+03".
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                     std::chars_format::scientific, 6);
  const std::string scientific(buffer, written.ptr);
  const bool negative = scientific[0] == '-';
  const size_t mantissa = negative ? 1 : 0;
  const size_t e = scientific.find('e');
  // The mantissa without its point, "1234500", with exponent 3.
  std::string digits = scientific.substr(mantissa, 1) + scientific.substr(mantissa + 2, e - mantissa - 2);
  const int exponent = std::stoi(scientific.substr(e + 1));
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  // Zero, whose seven digits are all stripped as trailing zeros, returns "0".
  if (digits.empty()) return u"0";

  // before_point is where the point falls: "12345" with 4 gives "1234.5", "15" with 4 gives
  // "1500", "25" with 0 gives "0.25".
  const int before_point = exponent + 1;
  const int count = static_cast<int>(digits.size());
  std::string plain = negative ? "-" : "";
  if (before_point <= 0) {
    plain += "0." + std::string(-before_point, '0') + digits;
  } else if (before_point >= count) {
    plain += digits + std::string(before_point - count, '0');
  } else {
    plain += digits.substr(0, before_point) + "." + digits.substr(before_point);
  }
  return Text(plain.begin(), plain.end());
}

std::optional<float> parse_state_number(TextView text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && is_blank(text[begin])) ++begin;
  while (end > begin && is_blank(text[end - 1])) --end;

  // Checked here, so that from_chars sees only plain decimal forms and never
  // "inf", "nan" or hexadecimal.
  std::string ascii;
  size_t i = begin;
  // A '+' is dropped, since from_chars accepts only '-'.
  if (i < end && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') ascii += '-';
    ++i;
  }
  size_t digit_count = 0;
  for (; i < end && is_digit(text[i]); ++i, ++digit_count) ascii += static_cast<char>(text[i]);
  if (i < end && text[i] == u'.') {
    ascii += '.';
    for (++i; i < end && is_digit(text[i]); ++i, ++digit_count) ascii += static_cast<char>(text[i]);
  }
  // Digits may stand on either side of the point, so "5." and ".5" both pass, but "." or "-" alone
  // gives nothing.
  if (digit_count == 0) return std::nullopt;
  if (i < end && (text[i] == u'e' || text[i] == u'E')) {
    ascii += 'e';
    ++i;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) ascii += static_cast<char>(text[i++]);
    const size_t exponent_start = i;
    for (; i < end && is_digit(text[i]); ++i) ascii += static_cast<char>(text[i]);
    // An exponent mark needs at least one digit: "1e" or "1e+" gives nothing.
    if (i == exponent_start) return std::nullopt;
  }
  if (i != end) return std::nullopt;

  float value = 0;
  const auto parsed = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // A value beyond the float range makes from_chars report out of range, giving nothing.
  if (parsed.ec != std::errc() || parsed.ptr != ascii.data() + ascii.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace vostrel
