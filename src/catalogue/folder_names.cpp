// What both platforms' folder lists share: the order of the names and the cap.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <numeric>

#include "catalogue/folder_list.h"

namespace vostrel {
namespace {

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

std::atomic<uint64_t> last_reading{0};

}  // namespace

bool folder_name_before(TextView a, TextView b) {
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  // Names mostly share long equal beginnings: those are passed over four
  // units at a time, and letters are folded only where the codes differ.
  for (uint64_t x, y; i + 4 <= n; i += 4) {
    std::memcpy(&x, a.data() + i, sizeof x);
    std::memcpy(&y, b.data() + i, sizeof y);
    if (x != y) break;
  }
  for (; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const char16_t x = upper(a[i]);
    const char16_t y = upper(b[i]);
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

void FolderNames::add(TextView name) {
  text_.append(name);
  ends_.push_back(text_.size());
}

TextView FolderNames::at(size_t index) const {
  const size_t begin = index == 0 ? 0 : ends_[index - 1];
  return TextView(text_).substr(begin, ends_[index] - begin);
}

void FolderNames::reserve(size_t names, size_t characters) {
  ends_.reserve(names);
  text_.reserve(characters);
}

void FolderNames::clear() {
  text_.clear();
  ends_.clear();
}

void FolderList::point_at(const Text& folder) {
  folder_ = folder;
  refresh();
}

void FolderList::point_at_unread(const Text& folder) {
  folder_ = folder;
  names_.clear();
  omitted_ = 0;
  reading_ = 0;
}

Text FolderList::entry(int index) const {
  const TextView folder_name = name(index);
  Text path;
  path.reserve(folder_.size() + 1 + folder_name.size());
  path.append(folder_).append(u"\\").append(folder_name);
  return path;
}

void FolderList::keep(const FolderNames& names) {
  reading_ = ++last_reading;
  std::vector<size_t> order(names.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const auto before = [&](size_t a, size_t b) { return folder_name_before(names.at(a), names.at(b)); };
  const size_t cap = static_cast<size_t>(std::max(max_folders_, 0));
  if (order.size() > cap) {
    // Only the first folders get a line: sort no further than needed.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(cap), order.end(), before);
    omitted_ = static_cast<int>(order.size() - cap);
    order.resize(cap);
  } else {
    std::sort(order.begin(), order.end(), before);
  }
  size_t characters = 0;
  for (size_t index : order) characters += names.at(index).size();
  names_ = FolderNames();
  names_.reserve(order.size(), characters);
  for (size_t index : order) names_.add(names.at(index));
}

}  // namespace vostrel
