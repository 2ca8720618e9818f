// What both platforms' folder lists share: the order of the names and the cap.
#include <algorithm>

#include "catalogue/folder_list.h"

namespace vostrel {
namespace {

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

bool folder_name_before(TextView a, TextView b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t x = upper(a[i]);
    const char16_t y = upper(b[i]);
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

void FolderList::point_at(const Text& folder) {
  folder_ = folder;
  refresh();
}

void FolderList::keep(std::vector<Text>& names) {
  const size_t cap = static_cast<size_t>(std::max(max_folders_, 0));
  if (names.size() > cap) {
    // Only the first folders get a line: sort no further than needed.
    std::partial_sort(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(cap), names.end(),
                      folder_name_before);
    omitted_ = static_cast<int>(names.size() - cap);
    names.resize(cap);
  } else {
    std::sort(names.begin(), names.end(), folder_name_before);
  }
  entries_.reserve(names.size());
  for (const Text& name : names) {
    Text entry;
    entry.reserve(folder_.size() + 1 + name.size());
    entry.append(folder_).append(u"\\").append(name);
    entries_.push_back(std::move(entry));
  }
}

}  // namespace vostrel
