// The cache list through its public interface: a cache file loaded, lines
// looked up, dropped and added, and the list saved and loaded again.
//
// The input is lines separated by LF bytes. A line's first byte chooses one
// of a few recording folders (whose paths are the beginnings of one another
// and hold commas) and whether the path and a comma come before the rest of
// the line, so that lines belong to real folders. The first 32 bytes of the
// last line are operations, each checked against the whole list.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "catalogue/cache_list.h"
#include "catalogue/folder_list.h"
#include "catalogue/list_order.h"
#include "fuzz/fuzz_support.h"
#include "text/codepage.h"
#include "text/lines.h"

namespace vostrel {
namespace {

const FolderList& folders() {
  static const FolderList list = [] {
    const Text record_folder = fuzz::scratch_file(u"rec");
    for (const char* name : {"A", "AB", "A,B", "A,B,off", "B", "\xE9\x8C\xB2\xE7\x94\xBB"}) {
      std::filesystem::create_directories(to_utf8(record_folder) + "/" + name);
    }
    FolderList made(16);
    made.point_at(record_folder);
    FUZZ_CHECK(made.count() == 6);
    return made;
  }();
  return list;
}

// Lines of the folder: those that begin with its path and a comma.
bool belongs(TextView line, TextView folder_path) {
  return line.size() > folder_path.size() && line.substr(0, folder_path.size()) == folder_path &&
         line[folder_path.size()] == u',';
}

size_t lines_of(const std::vector<Text>& lines, TextView folder_path) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const Text& l) {
    return belongs(l, folder_path);
  }));
}

std::vector<Text> sorted_by_code(std::vector<Text> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Looks up, drops or adds; the count and the folder's lines must follow.
void operate(CacheList& cache, uint8_t op) {
  const FolderList& list = folders();
  const int index = (op >> 2) % list.count();
  const Text& path = list.entry(index);
  const size_t before = lines_of(cache.sorted_lines(), path);
  const int count = cache.count();
  int expected_count = count;
  size_t expected_lines = 0;
  switch (op & 3) {
    case 0:
    case 1: {
      const int16_t n = (op & 1) ? static_cast<int16_t>(-index) : static_cast<int16_t>(index);
      const int entry = cache.find_cache_entry(n, list);
      if (entry >= 0) {
        // Only a lookup uses a line, one of the folder's that the scan could have made.
        FUZZ_CHECK(n >= 0);
        const TextView line = cache.line(entry);
        FUZZ_CHECK(belongs(line, path));
        const auto parts = CacheList::split_parts(line, path);
        FUZZ_CHECK(parts && parts->status != u"Rec");
        expected_lines = before;
      } else {
        // Dropped, or nothing there: no line of the folder is left.
        expected_count = count - static_cast<int>(before);
      }
      break;
    }
    case 2:
      cache.drop(index, list);
      expected_count = count - static_cast<int>(before);
      break;
    case 3:
      cache.add(path + ((op & 0x80) ? u",New 24/11/03 20:00 ,Rec" : u",New 24/11/03 20:00 ,off"));
      expected_count = count + 1;
      expected_lines = before + 1;
      break;
  }
  const std::vector<Text> after = cache.sorted_lines();
  FUZZ_CHECK(cache.count() == expected_count);
  FUZZ_CHECK(after.size() == static_cast<size_t>(expected_count));
  FUZZ_CHECK(lines_of(after, path) == expected_lines);
}

}  // namespace
}  // namespace vostrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  const FolderList& list = folders();
  std::string_view input = fuzz::as_bytes(data, size);
  const size_t last_break = input.rfind('\n');
  const std::string_view operations = last_break == std::string_view::npos ? input : input.substr(last_break + 1);
  input = last_break == std::string_view::npos ? std::string_view() : input.substr(0, last_break);

  std::string file;
  while (!input.empty()) {
    const size_t end = std::min(input.find('\n'), input.size());
    std::string_view line = input.substr(0, end);
    input.remove_prefix(std::min(end + 1, input.size()));
    if (line.empty()) continue;
    const unsigned choice = static_cast<uint8_t>(line[0]);
    line.remove_prefix(1);
    const int index = static_cast<int>(choice % (list.count() + 1));
    if (index < list.count()) file += encode_cp932(list.entry(index)) + ((choice & 0x80) ? "" : ",");
    file.append(line);
    file += "\r\n";
  }

  static const Text cache_file = fuzz::scratch_file(u"vostrel.tmp");
  fuzz::write_bytes(cache_file, file);
  CacheList cache;
  cache.load(cache_file);
  const std::vector<Text> expected = split_lines(decode_cp932(file));
  FUZZ_CHECK(cache.count() == static_cast<int>(expected.size()));
  std::vector<Text> lines = cache.sorted_lines();
  FUZZ_CHECK(std::is_sorted(lines.begin(), lines.end(), ListOrderLess()));
  FUZZ_CHECK(sorted_by_code(lines) == sorted_by_code(expected));

  // A few operations are enough; each one sorts the whole list twice to check it.
  for (const char op : operations.substr(0, 32)) operate(cache, static_cast<uint8_t>(op));

  // A saved cache loads again as the same lines (a byte without a mapping
  // reads back as "?").
  static const Text saved_file = fuzz::scratch_file(u"saved.tmp");
  FUZZ_CHECK(cache.save(saved_file));
  CacheList again;
  again.load(saved_file);
  lines = cache.sorted_lines();
  for (Text& line : lines) line = fuzz::as_read_back(line);
  FUZZ_CHECK(sorted_by_code(again.sorted_lines()) == sorted_by_code(lines));
  return 0;
}
