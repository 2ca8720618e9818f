/*
 * Builds the status bar's text: the folder count, the free gigabytes of the record folder's drive
 * or a network-drive note, and three line counts with thousands separators.
 */
#include "window/status_text.h"

#include <cmath>
#include <cstdio>

namespace vostrel {
namespace {

Text ascii(const char* s) { return Text(s, s + std::char_traits<char>::length(s)); }

Text plain_number(int64_t value) { return ascii(std::to_string(value).c_str()); }

Text gigabytes(uint64_t bytes) {
  // One decimal, a half rounded away from zero.
  const double tenths = std::floor(static_cast<double>(bytes) / 1073741824.0 * 10.0 + 0.5);
  // For example 1610612736 bytes is 15 tenths, printed "1.5".
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", tenths / 10.0);
  return ascii(buffer);
}

}  // namespace

// "D:\rec" counts as local; a path like "\\server\rec" does not.
bool is_local_drive(TextView recordfolder) { return recordfolder.size() >= 2 && recordfolder[1] == u':'; }

Text group_thousands(int64_t value) {
  const Text digits = plain_number(value < 0 ? -value : value);
  Text out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // For 1234567 a comma goes where three or six digits remain: "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
    out += digits[i];
  }
  return value < 0 ? u"-" + out : out;
}

Text build_status_text(const StatusCounts& c) {
  Text text = plain_number(c.folders) + u" 個のオブジェクト(空きディスク領域 ";
  if (!is_local_drive(c.recordfolder)) return text + u"NetWorkドライブ計測不可)";
  // A drive that cannot be asked (not ready, gone) shows no figure.
  text += c.free_bytes ? gigabytes(*c.free_bytes) : Text(u"--");
  text += u"GB)";
  text += u" 表示 " + group_thousands(c.lines);
  text += u" 履歴 " + group_thousands(c.history);
  text += u" Tmp " + group_thousands(c.cache_lines);
  return text;
}

}  // namespace vostrel
