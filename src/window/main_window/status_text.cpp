#include "window/main_window/status_text.h"

#include <string>

#include "catalogue/local_drive.h"

namespace vostrel {
namespace {

Text ascii(const char* s) { return Text(s, s + std::char_traits<char>::length(s)); }

Text plain_number(int64_t value) { return ascii(std::to_string(value).c_str()); }

}  // namespace

Text build_status_text(const StatusCounts& c) {
  Text text = plain_number(c.folders) + u" 個のオブジェクト(空きディスク領域 ";
  if (!is_local_drive(c.recordfolder)) return text + u"NetWorkドライブ計測不可)";
  // A drive that cannot be asked (not ready, gone) shows no figure.
  text += c.free_bytes ? gigabytes_text(*c.free_bytes) : Text(u"--");
  text += u"GB)";
  text += u" 表示 " + group_thousands(c.lines);
  text += u" 履歴 " + group_thousands(c.history);
  text += u" Tmp " + group_thousands(c.cache_lines);
  return text;
}

}  // namespace vostrel
