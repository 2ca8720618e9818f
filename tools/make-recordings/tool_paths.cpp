// Linux: file-system names are UTF-8, and the program's backslashes are "/".
#include "tools/make-recordings/tool_paths.h"

namespace vostrel::tools {
namespace fs = std::filesystem;

fs::path to_fs_path(TextView path) {
  std::string s = to_utf8(path);
  for (char& c : s) {
    // Backslashes become the separator Linux takes, so "a\b" names a subfolder.
    if (c == '\\') c = '/';
  }
  return fs::path(s);
}

Text program_path(const fs::path& path) {
  Text text = from_utf8(fs::absolute(path).lexically_normal().string());
  for (char16_t& c : text) {
    if (c == u'/') c = u'\\';
  }
  while (text.size() > 1 && text.back() == u'\\') text.pop_back();
  return text;
}

fs::path path_argument(const char* argument) { return fs::path(argument); }

std::string display_path(const fs::path& path) { return path.string(); }

}  // namespace vostrel::tools
