#include "catalogue/cache_list.h"

#include <algorithm>

#include "catalogue/folder_list.h"
#include "catalogue/list_order.h"
#include "text/codepage.h"
#include "text/lines.h"

namespace vostrel {
namespace {

constexpr size_t kStatusLength = 3;

bool is_status_code(TextView status) {
  return status == u"off" || status == u"   " || status == u"Rec" || status == u"gno";
}

// No folder path is longer than Windows allows: a line's comma further on
// ends no folder's path (and a garbage line of commas stays cheap).
constexpr size_t kLongestPath = 32767;

// FNV-1a over whole 16-bit units, so that the hashes of all of a name's
// beginnings come from one pass. Its low 32 bits are what is kept.
constexpr uint64_t kHashStart = 14695981039346656037ull;
uint64_t hash_step(uint64_t hash, char16_t c) { return (hash ^ c) * 1099511628211ull; }

uint64_t name_hash(TextView name) {
  uint64_t hash = kHashStart;
  for (char16_t c : name) hash = hash_step(hash, c);
  return hash;
}

bool begins_with_folder(TextView line, TextView folder_path) {
  return line.size() > folder_path.size() && line[folder_path.size()] == u',' &&
         same_text(line.substr(0, folder_path.size()), folder_path);
}

// Removed lines leave their text behind until there is more of it than of
// the lines still there.
constexpr size_t kDeadTextKept = 65536;

// Positions and lengths are kept in 32 bits: a cache file of 4 GiB or more
// is no cache the program wrote, and is not used.
constexpr size_t kLargestFile = 0xFFFFFFFF;
constexpr size_t kLongestLine = (size_t{1} << 30) - 1;

// The parts of a line that begins with a folder path of path_length units and its comma.
std::optional<CacheList::Parts> parts_after_path(TextView line, size_t path_length) {
  // The path and its comma at the front, a comma and the status code at the
  // end; whatever lies between, commas included, is the title and date.
  if (line.size() < path_length + 2 + kStatusLength) return std::nullopt;
  const size_t status_comma = line.size() - kStatusLength - 1;
  if (line[status_comma] != u',') return std::nullopt;
  const TextView status = line.substr(status_comma + 1);
  if (!is_status_code(status)) return std::nullopt;
  const size_t begin = path_length + 1;
  return CacheList::Parts{line.substr(begin, status_comma - begin), status};
}

size_t folder_path_length(const FolderList& folders, int index) {
  return folders.folder().size() + 1 + folders.name(index).size();
}

}  // namespace

void CacheList::load(const Text& path) {
  clear();
  // A missing file is a first run; a read that fails part-way keeps the lines before it.
  FileBytes file = read_file(path, kLargestFile);
  file_ = std::move(file.bytes);
  // A line ends at CR LF or at a CR alone, as the decoded text would: byte
  // 0x0D is never the second byte of a character.
  const size_t size = file_.size();
  slots_.reserve(static_cast<size_t>(std::count(file_.begin(), file_.end(), '\r')) + 1);
  size_t start = 0;
  for (size_t i = file_.find('\r'); i != std::string::npos; i = file_.find('\r', start)) {
    add_file_line(start, i - start);
    if (i + 1 < size && file_[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < size) add_file_line(start, size - start);
  // After a failed read the last line may be cut short: it is left out, and
  // its folder is read again rather than shown from half a line.
  if (file.status == ReadStatus::read_failed && !slots_.empty()) {
    slots_.pop_back();
    --count_;
  }
}

void CacheList::add_file_line(size_t begin, size_t length) {
  if (length > kLongestLine) return;
  slots_.push_back(Slot{static_cast<uint32_t>(begin), static_cast<uint32_t>(length), 1, 1});
  ++count_;
}

bool CacheList::save(const Text& path) const { return write_lines(path, sorted_lines()); }

void CacheList::clear() {
  std::string().swap(file_);
  Text().swap(added_);
  added_dead_ = 0;
  slots_.clear();
  count_ = 0;
  indexed_reading_ = 0;
  indexed_slots_ = 0;
  folder_table_.clear();
  name_hashes_.clear();
  first_link_.clear();
  last_link_.clear();
  links_.clear();
  decoded_slot_ = -1;
}

void CacheList::add(TextView line) {
  if (line.size() > kLongestLine) return;
  if (added_.size() + line.size() > kLargestFile) compact_added_text();
  // Only a cache: a line it has no room for leaves its folder to be read again.
  if (added_.size() + line.size() > kLargestFile) return;
  slots_.push_back(Slot{static_cast<uint32_t>(added_.size()), static_cast<uint32_t>(line.size()), 0, 1});
  added_.append(line);
  ++count_;
}

std::vector<Text> CacheList::sorted_lines() const {
  std::vector<Text> lines;
  lines.reserve(static_cast<size_t>(count_));
  for (size_t slot = 0; slot < slots_.size(); ++slot) {
    if (slots_[slot].used) lines.emplace_back(line(static_cast<int>(slot)));
  }
  std::sort(lines.begin(), lines.end(), ListOrderLess());
  return lines;
}

int CacheList::find_cache_entry(int16_t n, const FolderList& folders) {
  const int index = n < 0 ? -static_cast<int>(n) : n;
  if (index >= folders.count()) return -1;
  update_index(folders);
  const int entry = first_line_of(index);
  if (entry < 0) return -1;
  if (n < 0) {
    drop_lines_of(index);
    return -1;
  }
  // The index put the line here because it begins with the folder's path.
  const auto parts = parts_after_path(line(entry), folder_path_length(folders, index));
  // Still being recorded when it was made, or not a line the scan could have
  // made: the folder is read again and gets a fresh line.
  if (!parts || parts->status == u"Rec") {
    drop_lines_of(index);
    return -1;
  }
  return entry;
}

std::optional<CacheList::Parts> CacheList::parts(int entry, const FolderList& folders, int n) const {
  return parts_after_path(line(entry), folder_path_length(folders, n));
}

void CacheList::drop(int folder_index, const FolderList& folders) {
  if (folder_index < 0 || folder_index >= folders.count()) return;
  update_index(folders);
  drop_lines_of(folder_index);
}

TextView CacheList::line(int entry) const {
  const Slot& slot = slots_[static_cast<size_t>(entry)];
  if (!slot.in_file) return TextView(added_).substr(slot.begin, slot.length);
  if (decoded_slot_ != entry) {
    decode_cp932(std::string_view(file_).substr(slot.begin, slot.length), decoded_);
    decoded_slot_ = entry;
  }
  return decoded_;
}

TextView CacheList::line_beginning(int entry, size_t units) const {
  const Slot& slot = slots_[static_cast<size_t>(entry)];
  if (!slot.in_file) return TextView(added_).substr(slot.begin, std::min<size_t>(slot.length, units));
  // A unit takes one or two bytes, so twice as many bytes give at least the
  // units asked for, each as the whole line would give it: a lead byte cut
  // off from its trail byte can only give a unit past them.
  const size_t bytes = units > slot.length / 2 ? slot.length : 2 * units;
  decode_cp932(std::string_view(file_).substr(slot.begin, bytes), beginning_);
  return TextView(beginning_).substr(0, std::min(beginning_.size(), units));
}

void CacheList::remove(int entry) {
  if (entry < 0 || static_cast<size_t>(entry) >= slots_.size() || !slots_[static_cast<size_t>(entry)].used) return;
  Slot& slot = slots_[static_cast<size_t>(entry)];
  slot.used = false;
  --count_;
  // Its links stay until a walk along them passes by.
  if (!slot.in_file) {
    added_dead_ += slot.length;
    if (added_dead_ > kDeadTextKept && added_dead_ > added_.size() / 2) compact_added_text();
  }
}

void CacheList::compact_added_text() {
  Text kept;
  kept.reserve(added_.size() - added_dead_);
  for (Slot& slot : slots_) {
    if (slot.in_file || !slot.used) continue;
    const size_t begin = kept.size();
    kept.append(added_, slot.begin, slot.length);
    slot.begin = static_cast<uint32_t>(begin);
  }
  added_.swap(kept);
  added_dead_ = 0;
}

std::optional<CacheList::Parts> CacheList::split_parts(TextView line, TextView folder_path) {
  if (!begins_with_folder(line, folder_path)) return std::nullopt;
  return parts_after_path(line, folder_path.size());
}

std::optional<RecordingText> CacheList::split(TextView line, TextView folder_path) {
  const auto parts = split_parts(line, folder_path);
  if (!parts) return std::nullopt;
  return RecordingText{Text(parts->title_and_date), Text(parts->status)};
}

void CacheList::update_index(const FolderList& folders) {
  if (indexed_reading_ != folders.reading()) {
    indexed_reading_ = folders.reading();
    indexed_slots_ = 0;
    links_.clear();
    links_.reserve(static_cast<size_t>(count_));  // mostly one folder per line
    const auto count = static_cast<size_t>(folders.count());
    first_link_.assign(count, -1);
    last_link_.assign(count, -1);
    name_hashes_.resize(count);
    size_t table_size = 16;
    while (table_size < count + count / 2) table_size *= 2;
    folder_table_.assign(table_size, 0);
    for (size_t folder = 0; folder < count; ++folder) {
      const auto hash = static_cast<uint32_t>(name_hash(folders.name(static_cast<int>(folder))));
      name_hashes_[folder] = hash;
      size_t at = static_cast<size_t>(hash) & (table_size - 1);
      while (folder_table_[at] != 0) at = (at + 1) & (table_size - 1);
      folder_table_[at] = static_cast<int>(folder) + 1;
    }
  }
  for (; indexed_slots_ < slots_.size(); ++indexed_slots_) {
    if (slots_[indexed_slots_].used) index_slot(static_cast<int>(indexed_slots_), folders);
  }
}

void CacheList::index_slot(int slot, const FolderList& folders) {
  // Only the names of this reading's folders are looked up, one look per
  // comma: the index holds one link per folder that a line belongs to.
  const TextView record_folder = folders.folder();
  const size_t name_begin = record_folder.size() + 1;
  // No comma past the longest name's can end a folder's path: only the
  // line's beginning up to there is read.
  const TextView text = line_beginning(slot, name_begin + folders.longest_name() + 1);
  if (text.size() <= name_begin || text[record_folder.size()] != u'\\' ||
      !same_text(text.substr(0, record_folder.size()), record_folder)) {
    return;
  }
  const size_t mask = folder_table_.size() - 1;
  const size_t end = std::min(text.size(), kLongestPath + 1);
  uint64_t hash = kHashStart;
  for (size_t i = name_begin; i < end; ++i) {
    if (text[i] == u',' && i > name_begin) {
      const TextView name = text.substr(name_begin, i - name_begin);
      for (size_t at = static_cast<size_t>(hash) & mask; folder_table_[at] != 0; at = (at + 1) & mask) {
        const int folder = folder_table_[at] - 1;
        if (name_hashes_[static_cast<size_t>(folder)] != static_cast<uint32_t>(hash) ||
            !same_text(folders.name(folder), name)) {
          continue;
        }
        const int link = static_cast<int>(links_.size());
        links_.push_back(Link{slot, -1});
        int& last = last_link_[static_cast<size_t>(folder)];
        if (last < 0) first_link_[static_cast<size_t>(folder)] = link;
        else links_[static_cast<size_t>(last)].next = link;
        last = link;
        break;  // folder names are unique
      }
    }
    hash = hash_step(hash, text[i]);
  }
}

int CacheList::first_line_of(int folder_index) {
  int& first = first_link_[static_cast<size_t>(folder_index)];
  // Links of removed lines are passed over once and then forgotten.
  while (first >= 0 && !slots_[static_cast<size_t>(links_[static_cast<size_t>(first)].slot)].used) {
    first = links_[static_cast<size_t>(first)].next;
  }
  if (first < 0) {
    last_link_[static_cast<size_t>(folder_index)] = -1;
    return -1;
  }
  return links_[static_cast<size_t>(first)].slot;
}

void CacheList::drop_lines_of(int folder_index) {
  for (int link = first_link_[static_cast<size_t>(folder_index)]; link >= 0;
       link = links_[static_cast<size_t>(link)].next) {
    remove(links_[static_cast<size_t>(link)].slot);
  }
  first_link_[static_cast<size_t>(folder_index)] = -1;
  last_link_[static_cast<size_t>(folder_index)] = -1;
}

}  // namespace vostrel
