// The cache file's check and the cut that --prune-cache makes from it, the
// one path that rewrites a file of the user's. The reported ranges must be
// whole lines in file order, the cut must keep every other byte as it was,
// the result must read back as exactly the lines not cut, and checking it
// again must find nothing more that can go.
//
// The input's first byte chooses the record folder (its low two bits) and
// which of six folder names exist in it (the other six bits). The rest is the
// cache file.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "records/cache_check.h"
#include "text/codepage.h"
#include "text/lines.h"

namespace vostrel {
namespace {

// Record folders whose paths begin one another's, one in code page 932 and
// one with a comma in it, so that a line's path can look like another's.
const Text kRecordFolders[] = {u"D:\\TV", u"D:\\TV\\a", u"D:\\\u9332\u753b", u"R,1"};
// Names with commas, so that a line's first comma need not end its folder.
const Text kNames[] = {u"a", u"A", u"a,b", u"a,b,off", u"\u9332\u753b", u"20-01-01-10-00-00-0-x"};

// The definition of a line end, kept apart from the check's own reading: a
// CR LF, or a CR that no LF follows. A LF alone is no line end.
bool line_starts_at(std::string_view bytes, size_t at) {
  if (at == 0) return true;
  if (bytes[at - 1] == '\r') return at == bytes.size() || bytes[at] != '\n';
  return bytes[at - 1] == '\n' && at >= 2 && bytes[at - 2] == '\r';
}

struct Line {
  size_t begin = 0;
  size_t content_end = 0;  // where its line end begins
  size_t end = 0;          // after its line end
};

std::vector<Line> lines_of(std::string_view bytes) {
  std::vector<Line> lines;
  for (size_t at = 1; at <= bytes.size(); ++at) {
    if (at < bytes.size() && !line_starts_at(bytes, at)) continue;
    const size_t begin = lines.empty() ? 0 : lines.back().end;
    if (at == bytes.size() && !line_starts_at(bytes, at)) {
      lines.push_back({begin, at, at});  // the last line, with no line end
      break;
    }
    const size_t ending = bytes[at - 1] == '\n' ? 2 : 1;
    lines.push_back({begin, at - ending, at});
  }
  return lines;
}

std::vector<std::string_view> contents_of(std::string_view bytes, const std::vector<Line>& lines) {
  std::vector<std::string_view> contents;
  for (const Line& line : lines) contents.push_back(bytes.substr(line.begin, line.content_end - line.begin));
  return contents;
}

// A line the scan made for a folder that exists: the check may never let it go.
bool line_of_existing_folder(TextView line, TextView record_folder, const std::unordered_set<TextView>& names) {
  if (std::count(line.begin(), line.end(), u',') < 2) return false;
  const Text prefix = Text(record_folder) + u"\\";
  if (line.substr(0, prefix.size()) != prefix) return false;
  for (const TextView name : names) {
    if (line.substr(prefix.size(), name.size() + 1) == Text(name) + u",") return true;
  }
  return false;
}

bool contains(const std::vector<size_t>& numbers, size_t number) {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

}  // namespace
}  // namespace vostrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  if (size == 0) return 0;
  const TextView record_folder = kRecordFolders[data[0] & 3];
  std::unordered_set<TextView> names;
  for (size_t i = 0; i < std::size(kNames); ++i) {
    if (data[0] & (4u << i)) names.insert(kNames[i]);
  }
  const std::string_view bytes = fuzz::as_bytes(data + 1, size - 1);
  const std::vector<Line> lines = lines_of(bytes);

  // Each finding is the whole line it names, in file order, none twice.
  const std::vector<CacheFinding> findings = check_cache_bytes(bytes, record_folder, names);
  size_t previous_end = 0;
  size_t previous_line = 0;
  size_t prunable = 0;
  for (const CacheFinding& f : findings) {
    FUZZ_CHECK(f.begin < f.end && f.end <= bytes.size());
    FUZZ_CHECK(line_starts_at(bytes, f.begin));
    FUZZ_CHECK(f.end == bytes.size() || line_starts_at(bytes, f.end));
    FUZZ_CHECK(f.begin >= previous_end);
    FUZZ_CHECK(f.finding.line > previous_line && f.finding.line <= lines.size());
    const Line& line = lines[f.finding.line - 1];
    FUZZ_CHECK(line.begin == f.begin && line.end == f.end);
    if (f.prunable()) {
      ++prunable;
      const Text text = decode_cp932(bytes.substr(line.begin, line.content_end - line.begin));
      FUZZ_CHECK(!line_of_existing_folder(text, record_folder, names));
    }
    previous_end = f.end;
    previous_line = f.finding.line;
  }

  // Every prunable line is cut or named as left in place, nothing else is cut.
  const PrunedCache pruned = pruned_cache_bytes(bytes, findings);
  FUZZ_CHECK(std::is_sorted(pruned.left_in_place.begin(), pruned.left_in_place.end()));
  FUZZ_CHECK(std::adjacent_find(pruned.left_in_place.begin(), pruned.left_in_place.end()) ==
             pruned.left_in_place.end());
  FUZZ_CHECK(pruned.removed + pruned.left_in_place.size() == prunable);
  std::vector<bool> cut(lines.size(), false);
  for (const CacheFinding& f : findings) {
    if (f.prunable()) cut[f.finding.line - 1] = !contains(pruned.left_in_place, f.finding.line);
  }
  for (const size_t number : pruned.left_in_place) {
    FUZZ_CHECK(number >= 1 && number <= lines.size());
    FUZZ_CHECK(std::any_of(findings.begin(), findings.end(),
                           [&](const CacheFinding& f) { return f.finding.line == number && f.prunable(); }));
  }

  // The bytes of the lines not cut, each with its own line end, in order.
  std::string kept_bytes;
  std::vector<std::string_view> kept_contents;
  std::vector<size_t> kept_numbers;  // the line numbers they had
  for (size_t i = 0; i < lines.size(); ++i) {
    if (cut[i]) continue;
    kept_bytes.append(bytes.substr(lines[i].begin, lines[i].end - lines[i].begin));
    kept_contents.push_back(bytes.substr(lines[i].begin, lines[i].content_end - lines[i].begin));
    kept_numbers.push_back(i + 1);
  }
  FUZZ_CHECK(pruned.bytes == kept_bytes);

  // Read back, by the definition and as the program reads a text file, the
  // result is exactly those lines.
  const std::vector<Line> pruned_lines = lines_of(pruned.bytes);
  FUZZ_CHECK(contents_of(pruned.bytes, pruned_lines) == kept_contents);
  std::vector<Text> decoded_kept;
  for (const std::string_view content : kept_contents) decoded_kept.push_back(decode_cp932(content));
  FUZZ_CHECK(split_lines(decode_cp932(pruned.bytes)) == decoded_kept);

  // Checked again, the kept lines give the same findings under their new
  // numbers: only the lines left in place can still go, and must stay again.
  const std::vector<CacheFinding> again = check_cache_bytes(pruned.bytes, record_folder, names);
  std::vector<size_t> expected_left;
  auto next = again.begin();
  for (const CacheFinding& f : findings) {
    if (cut[f.finding.line - 1]) continue;
    const size_t number = static_cast<size_t>(
        std::lower_bound(kept_numbers.begin(), kept_numbers.end(), f.finding.line) - kept_numbers.begin() + 1);
    FUZZ_CHECK(next != again.end());
    FUZZ_CHECK(next->finding.line == number);
    FUZZ_CHECK(next->finding.kind == f.finding.kind);
    FUZZ_CHECK(next->finding.folder == f.finding.folder);
    if (f.prunable()) expected_left.push_back(number);
    ++next;
  }
  FUZZ_CHECK(next == again.end());
  const PrunedCache pruned_again = pruned_cache_bytes(pruned.bytes, again);
  FUZZ_CHECK(pruned_again.removed == 0);
  FUZZ_CHECK(pruned_again.bytes == pruned.bytes);
  FUZZ_CHECK(pruned_again.left_in_place == expected_left);
  return 0;
}
