// vostrel-list on Windows. The arguments are taken as UTF-16 (wmain): main's
// arguments come in the ANSI code page, which loses every character outside
// it, and on a Windows whose code page is not 932 every Japanese one.
#include <string>
#include <vector>

#include "text/text.h"
#include "tools/lister/list_recordings.h"

int wmain(int argc, wchar_t** argv) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  std::vector<std::string> utf8;
  for (int i = 0; i < argc; ++i) {
    utf8.push_back(vostrel::to_utf8(std::u16string_view(reinterpret_cast<const char16_t*>(argv[i]))));
  }
  std::vector<const char*> arguments;
  for (const std::string& a : utf8) arguments.push_back(a.c_str());
  return vostrel::tools::list_main(argc, arguments.data());
}
