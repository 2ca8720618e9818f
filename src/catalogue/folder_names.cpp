// What both platforms' folder lists share: the order of the names and the cap.
#include <algorithm>
#include <atomic>
#include <cstring>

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
  // Blocks of 32,768 units stay below the size for which the C runtime maps
  // fresh pages of its own, so a block freed by one reading serves the next.
  constexpr size_t kBlockRoom = 32768;
  if (blocks_.empty() || blocks_.back().room - blocks_.back().used < name.size()) {
    const size_t room = std::max(kBlockRoom, name.size());
    blocks_.push_back(Block{std::make_unique_for_overwrite<char16_t[]>(room), 0, room});
  }
  Block& block = blocks_.back();
  char16_t* const begin = block.text.get() + block.used;
  std::copy(name.begin(), name.end(), begin);
  block.used += name.size();
  views_.emplace_back(begin, name.size());
}

void FolderNames::clear() {
  blocks_.clear();
  views_.clear();
}

size_t FolderNames::sort_and_keep_first(size_t count) {
  if (views_.size() <= count) {
    std::sort(views_.begin(), views_.end(), folder_name_before);
    return 0;
  }
  // Only the first folders get a line: sort no further than needed.
  std::partial_sort(views_.begin(), views_.begin() + static_cast<std::ptrdiff_t>(count), views_.end(),
                    folder_name_before);
  const size_t left_out = views_.size() - count;
  views_.resize(count);
  return left_out;
}

void FolderList::point_at(const Text& folder) {
  folder_ = folder;
  refresh();
}

void FolderList::point_at_unread(const Text& folder) {
  folder_ = folder;
  names_.clear();
  omitted_ = 0;
  complete_ = false;
  longest_name_ = 0;
  reading_ = 0;
}

Text FolderList::entry(int index) const {
  const TextView folder_name = name(index);
  Text path;
  path.reserve(folder_.size() + 1 + folder_name.size());
  path.append(folder_).append(u"\\").append(folder_name);
  return path;
}

void FolderList::keep(FolderNames names) {
  reading_ = ++last_reading;
  omitted_ = static_cast<int>(names.sort_and_keep_first(static_cast<size_t>(std::max(max_folders_, 0))));
  names_ = std::move(names);
  longest_name_ = 0;
  for (size_t i = 0; i < names_.size(); ++i) longest_name_ = std::max(longest_name_, names_.at(i).size());
}

}  // namespace vostrel
