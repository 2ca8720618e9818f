// Windows: every file of a folder, hidden and system files included; the
// pattern is applied afterwards, so the short 8.3 names never match in
// place of the real ones ("*.mpg" would otherwise take "a.mpga").
#include <windows.h>

#include "catalogue/related_files.h"
#include "text/wide.h"

namespace vostrel {

std::vector<Text> file_names_in_folder(const Text& folder) {
  std::vector<Text> names;
  if (folder.empty()) return names;
  const Text pattern = path_in_folder(folder, u"*");
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileExW(wide(pattern), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                       FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(from_wide(data.cFileName));
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

}  // namespace vostrel
