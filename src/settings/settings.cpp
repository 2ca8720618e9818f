#include "settings/settings.h"

#include <cstdint>
#include <limits>

#include "text/lines.h"

namespace vostrel {
namespace {

// The three lines that end the delete confirmation. The blanks inside them
// (ideographic U+3000 and ASCII) line the answers up in the message box.
constexpr TextView kLegendYesDelete = u"「はい」\u3000 \u3000\u3000ばっさり消去します。\u3000最後の確認です。";
constexpr TextView kLegendYesRecycle = u"「はい」\u3000 \u3000\u3000ゴミ箱へ移動します。\u3000最後の確認です。";
constexpr TextView kLegendNo = u"「いいえ」 \u3000\u3000エクスプローラで確認します。";
constexpr TextView kLegendCancel = u"「キャンセル」 やっぱり、止めます。";

Text delete_legend(bool recycle) {
  Text legend(recycle ? kLegendYesRecycle : kLegendYesDelete);
  legend += u'\r';
  legend += kLegendNo;
  legend += u'\r';
  legend += kLegendCancel;
  return legend;
}

// A whole-value integer: blanks around it, an optional sign, at least one
// digit and nothing else; out of [lowest, highest] it gives nothing. "40abc"
// is no number, so the field keeps its value rather than taking half of it.
std::optional<int64_t> parse_integer(TextView value, int64_t lowest, int64_t highest) {
  size_t i = 0;
  while (i < value.size() && value[i] == u' ') ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == u'+' || value[i] == u'-')) negative = value[i++] == u'-';
  const size_t first_digit = i;
  int64_t magnitude = 0;
  for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
    magnitude = magnitude * 10 + (value[i] - u'0');
    if (magnitude > highest + int64_t{1} - lowest) return std::nullopt;  // far out of range; stops overflow
  }
  if (i == first_digit) return std::nullopt;
  while (i < value.size() && value[i] == u' ') ++i;
  if (i != value.size()) return std::nullopt;
  const int64_t number = negative ? -magnitude : magnitude;
  if (number < lowest || number > highest) return std::nullopt;
  return number;
}

template <typename Int>
void set_integer(Int& field, TextView value) {
  if (auto n = parse_integer(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max())) {
    field = static_cast<Int>(*n);
  }
}

bool starts_with(TextView line, TextView key) { return line.substr(0, key.size()) == key; }

// The one character right after the key, as its digit. Anything else there
// (a letter, a blank, the end of the line) gives nothing, and the field keeps
// its value.
std::optional<int> digit_after(TextView line, TextView key) {
  if (line.size() <= key.size()) return std::nullopt;
  const char16_t c = line[key.size()];
  if (c < u'0' || c > u'9') return std::nullopt;
  return c - u'0';
}

void set_digit(int16_t& field, TextView line, TextView key, int lowest = 0, int highest = 9) {
  const std::optional<int> digit = digit_after(line, key);
  if (digit && *digit >= lowest && *digit <= highest) field = static_cast<int16_t>(*digit);
}

// "FOLD:" keyword, TAB, folder. The keyword is the text between the key and
// the first TAB less its last character, so the TAB must stand at least two
// characters after the key; a line without one adds nothing.
void add_fold(Settings& settings, TextView line) {
  constexpr size_t kKeyLength = 5;
  const size_t tab = line.find(u'\t');
  if (tab == TextView::npos || tab < kKeyLength + 1) return;
  const size_t last = settings.fold_keys.size() - 1;
  settings.fold_keys.insert(settings.fold_keys.begin() + last, Text(line.substr(kKeyLength, tab - kKeyLength - 1)));
  settings.fold_paths.insert(settings.fold_paths.begin() + last, Text(line.substr(tab + 1)));
}

void apply_line(Settings& s, TextView line) {
  if (starts_with(line, u"FOLD:")) add_fold(s, line);
  const size_t tab = line.find(u'\t');
  if (tab != TextView::npos) line = line.substr(0, tab);

  // Bits 0 to 3 are the only ones a digit can set.
  if (starts_with(line, u"動作")) set_digit(s.behaviour_flags, line, u"動作");
  if (starts_with(line, u"列長")) set_integer(s.title_width, line.substr(2));
  // Any 32-bit value is kept here; the window holds its timer to 0..65535.
  if (starts_with(line, u"wait")) set_integer(s.status_interval, line.substr(4));
  // Any digit: the layout copes with a count outside 1..4 and the column
  // button brings it back to 1.
  if (starts_with(line, u"列数") && digit_after(line, u"列数")) s.column_count = Text(1, line[2]);
  // Only the three positions of the open-target list.
  if (starts_with(line, u"開く")) set_digit(s.open_target, line, u"開く", 0, 2);
  if (starts_with(line, u"Dir=")) s.recordfolder = Text(line.substr(4));
  if (starts_with(line, u"FLDP:")) s.file_pattern = Text(line.substr(5));
  if (starts_with(line, u"last")) set_digit(s.select_last, line, u"last");
  // The history strip divides its width by this count, so never 0.
  if (starts_with(line, u"履歴")) set_digit(s.history_columns, line, u"履歴", 1, 9);
  if (starts_with(line, u"履動")) set_digit(s.history_grow, line, u"履動");
  if (starts_with(line, u"intrpt=")) set_digit(s.periodic_status, line, u"intrpt=");
  // "0" deletes for good; any other value, none included, recycles.
  if (starts_with(line, u"ゴミ箱=")) {
    const bool recycle = !(line.size() > 4 && line[4] == u'0');
    s.use_recycle_bin = recycle ? 1 : 0;
    s.delete_legend = delete_legend(recycle);
  }
}

}  // namespace

Settings parse_settings(const std::vector<Text>& lines) {
  Settings settings;
  for (const Text& line : lines) apply_line(settings, line);
  return settings;
}

Settings read_settings(const Text& path) {
  // A missing or unreadable file leaves every default; a read that broke off
  // keeps the lines before it, the last of which may be cut short.
  TextLines file = read_lines(path);
  if (file.status == ReadStatus::read_failed && !file.lines.empty()) file.lines.pop_back();
  return parse_settings(file.lines);
}

Text caption_with_record_folder(TextView caption, TextView recordfolder) {
  Text result(caption);
  result += u"        Recordfolder = ";
  result += recordfolder;
  return result;
}

}  // namespace vostrel
