// Windows: file-system names are UTF-16, like the program's texts.
#include <windows.h>

#include "tools/make-recordings/tool_paths.h"

namespace vostrel::tools {
namespace fs = std::filesystem;

fs::path to_fs_path(TextView path) { return fs::path(std::wstring(path.begin(), path.end())); }

Text program_path(const fs::path& path) {
  const std::wstring native = fs::absolute(path).lexically_normal().make_preferred().wstring();
  Text text(native.begin(), native.end());
  // "C:\" keeps its backslash: without it the path would name the drive's current folder.
  while (text.size() > 1 && text.back() == u'\\' && !(text.size() == 3 && text[1] == u':')) text.pop_back();
  return text;
}

// Arguments arrive in the ANSI code page.
fs::path path_argument(const char* argument) {
  const int n = MultiByteToWideChar(CP_ACP, 0, argument, -1, nullptr, 0);
  std::wstring wide(n > 0 ? static_cast<size_t>(n) : 0, L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, argument, -1, wide.data(), n);
  if (!wide.empty()) wide.pop_back();  // the terminating NUL
  return fs::path(wide);
}

std::string display_path(const fs::path& path) {
  const std::wstring native = path.wstring();
  return to_utf8(Text(native.begin(), native.end()));
}

}  // namespace vostrel::tools
