#include "catalogue/cache_list.h"

#include <algorithm>

#include "catalogue/folder_list.h"
#include "catalogue/list_order.h"
#include "text/lines.h"

namespace vostrel {
namespace {

constexpr size_t kStatusLength = 3;

bool is_status_code(TextView status) {
  return status == u"off" || status == u"   " || status == u"Rec" || status == u"gno";
}

// No folder path is longer than Windows allows; longer prefixes of a line
// need no place in the index (and a garbage line of commas stays cheap).
constexpr size_t kLongestPath = 32767;

// FNV-1a, so that the hashes of all of a line's prefixes come from one pass.
constexpr uint64_t kHashStart = 14695981039346656037ull;
uint64_t hash_step(uint64_t hash, char16_t c) {
  hash = (hash ^ (c & 0xFF)) * 1099511628211ull;
  return (hash ^ (c >> 8)) * 1099511628211ull;
}

size_t prefix_hash(TextView prefix) {
  uint64_t hash = kHashStart;
  for (char16_t c : prefix) hash = hash_step(hash, c);
  return static_cast<size_t>(hash);
}

// Calls visit(hash) for each prefix of the line that ends before a comma.
template <typename Visit>
void for_each_comma_prefix(TextView line, Visit visit) {
  uint64_t hash = kHashStart;
  const size_t end = std::min(line.size(), kLongestPath + 1);
  for (size_t i = 0; i < end; ++i) {
    if (line[i] == u',') visit(static_cast<size_t>(hash));
    hash = hash_step(hash, line[i]);
  }
}

bool begins_with_folder(TextView line, TextView folder_path) {
  return line.size() > folder_path.size() && line[folder_path.size()] == u',' &&
         line.compare(0, folder_path.size(), folder_path) == 0;
}

}  // namespace

void CacheList::load(const Text& path) {
  clear();
  // A missing file is a first run; a read that fails part-way keeps the lines before it.
  TextLines file = read_lines(path);
  // After a failed read the last line may be cut short: it is left out, and
  // its folder is read again rather than shown from half a line.
  if (file.status == ReadStatus::read_failed && !file.lines.empty()) file.lines.pop_back();
  slots_.reserve(file.lines.size());
  by_prefix_.reserve(file.lines.size() * 2);
  for (Text& line : file.lines) add(std::move(line));
}

bool CacheList::save(const Text& path) const { return write_lines(path, sorted_lines()); }

void CacheList::clear() {
  slots_.clear();
  free_slots_.clear();
  by_prefix_.clear();
  next_added_ = 0;
  count_ = 0;
}

void CacheList::add(Text line) {
  int entry;
  if (free_slots_.empty()) {
    entry = static_cast<int>(slots_.size());
    slots_.emplace_back();
  } else {
    entry = free_slots_.back();
    free_slots_.pop_back();
  }
  Slot& slot = slots_[static_cast<size_t>(entry)];
  slot.line = std::move(line);
  slot.added = next_added_++;
  slot.used = true;
  ++count_;
  index_line(entry);
}

std::vector<Text> CacheList::sorted_lines() const {
  std::vector<Text> lines;
  lines.reserve(static_cast<size_t>(count_));
  for (const Slot& slot : slots_) {
    if (slot.used) lines.push_back(slot.line);
  }
  std::sort(lines.begin(), lines.end(), ListOrderLess());
  return lines;
}

int CacheList::find_cache_entry(int16_t n, const FolderList& folders) {
  const int index = n < 0 ? -static_cast<int>(n) : n;
  if (index >= folders.count()) return -1;
  const Text& folder_path = folders.entry(index);
  const int entry = first_line_of(folder_path);
  if (entry < 0) return -1;
  if (n < 0) {
    drop_lines_of(folder_path);
    return -1;
  }
  const auto parts = split_parts(slots_[static_cast<size_t>(entry)].line, folder_path);
  // Still being recorded when it was made, or not a line the scan could have
  // made: the folder is read again and gets a fresh line.
  if (!parts || parts->status == u"Rec") {
    drop_lines_of(folder_path);
    return -1;
  }
  return entry;
}

void CacheList::drop(int folder_index, const FolderList& folders) {
  if (folder_index < 0 || folder_index >= folders.count()) return;
  drop_lines_of(folders.entry(folder_index));
}

const Text& CacheList::line(int entry) const { return slots_[static_cast<size_t>(entry)].line; }

void CacheList::remove(int entry) {
  if (entry < 0 || static_cast<size_t>(entry) >= slots_.size() || !slots_[static_cast<size_t>(entry)].used) return;
  unindex_line(entry);
  Slot& slot = slots_[static_cast<size_t>(entry)];
  slot.line = Text();
  slot.used = false;
  free_slots_.push_back(entry);
  --count_;
}

std::optional<CacheList::Parts> CacheList::split_parts(TextView line, TextView folder_path) {
  // The path and its comma at the front, a comma and the status code at the
  // end; whatever lies between, commas included, is the title and date.
  if (line.size() < folder_path.size() + 2 + kStatusLength) return std::nullopt;
  if (!begins_with_folder(line, folder_path)) return std::nullopt;
  const size_t status_comma = line.size() - kStatusLength - 1;
  if (line[status_comma] != u',') return std::nullopt;
  const TextView status = line.substr(status_comma + 1);
  if (!is_status_code(status)) return std::nullopt;
  const size_t begin = folder_path.size() + 1;
  return Parts{line.substr(begin, status_comma - begin), status};
}

std::optional<RecordingText> CacheList::split(TextView line, TextView folder_path) {
  const auto parts = split_parts(line, folder_path);
  if (!parts) return std::nullopt;
  return RecordingText{Text(parts->title_and_date), Text(parts->status)};
}

int CacheList::first_line_of(TextView folder_path) const {
  int found = -1;
  const auto [begin, end] = by_prefix_.equal_range(prefix_hash(folder_path));
  for (auto it = begin; it != end; ++it) {
    const Slot& slot = slots_[static_cast<size_t>(it->second)];
    if (!begins_with_folder(slot.line, folder_path)) continue;
    if (found < 0 || slot.added < slots_[static_cast<size_t>(found)].added) found = it->second;
  }
  return found;
}

void CacheList::drop_lines_of(TextView folder_path) {
  for (;;) {
    const int entry = first_line_of(folder_path);
    if (entry < 0) return;
    remove(entry);
  }
}

void CacheList::index_line(int entry) {
  for_each_comma_prefix(slots_[static_cast<size_t>(entry)].line,
                        [&](size_t hash) { by_prefix_.emplace(hash, entry); });
}

void CacheList::unindex_line(int entry) {
  for_each_comma_prefix(slots_[static_cast<size_t>(entry)].line, [&](size_t hash) {
    auto [it, end] = by_prefix_.equal_range(hash);
    for (; it != end; ++it) {
      if (it->second == entry) {
        by_prefix_.erase(it);
        break;
      }
    }
  });
}

}  // namespace vostrel
