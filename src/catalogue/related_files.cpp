/*
 * Turns a recording line into the folder its "FOLD:" keyword leads to, and lists that folder's
 * files that pass a wildcard pattern. related_key_text cuts the line to its key text.
 * related_folder scans the keyword table for the first key found in that text. related_file_names
 * reads, filters and sorts the folder's names, and path_in_folder joins the folder and a name.
 */
#include "catalogue/related_files.h"

#include <algorithm>

#include "catalogue/list_order.h"

namespace vostrel {
namespace {

// Eleven date-column characters plus the eight of folder index and status code: 11 + 8 = 19, which
// leaves the date's first four characters.
constexpr size_t kCutForKeyText = 19;

char16_t fold(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// One wildcard pattern against the whole name, backtracking only to the last "*".
bool wildcard_matches(TextView name, TextView pattern) {
  size_t n = 0, p = 0;
  size_t star = TextView::npos, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || fold(pattern[p]) == fold(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      star_n = n;
    } else if (star != TextView::npos) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  // "name.*" takes "name" as well: a name without an extension has an empty one.
  if (pattern.size() - p == 2 && pattern.substr(p) == u".*") return true;
  return p == pattern.size();
}

TextView trimmed(TextView text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

}  // namespace

Text related_key_text(TextView recording_line) {
  if (recording_line.size() <= kCutForKeyText) return {};
  return Text(recording_line.substr(0, recording_line.size() - kCutForKeyText));
}

Text related_folder(TextView key_text, const std::vector<Text>& fold_keys, const std::vector<Text>& fold_paths) {
  const size_t n = std::min(fold_keys.size(), fold_paths.size());
  if (n == 0) return {};
  // The last position holds the folder for no keyword (the empty text).
  for (size_t i = 0; i + 1 < n; ++i) {
    // An empty key in an earlier position would match every text, since find of an empty text
    // returns 0.
    if (key_text.find(fold_keys[i]) != TextView::npos) return fold_paths[i];
  }
  return fold_paths[n - 1];
}

bool file_name_matches(TextView name, TextView pattern) {
  bool any = false;
  // Using "<=" gives a trailing ";" its own empty piece, which is skipped; a pattern of only
  // spaces and semicolons leaves any false and matches every name.
  for (size_t start = 0; start <= pattern.size();) {
    size_t end = pattern.find(u';', start);
    if (end == TextView::npos) end = pattern.size();
    const TextView one = trimmed(pattern.substr(start, end - start));
    if (!one.empty()) {
      any = true;
      if (wildcard_matches(name, one)) return true;
    }
    start = end + 1;
  }
  return !any;
}

std::vector<Text> related_file_names(const Text& folder, const std::optional<Text>& pattern) {
  if (folder.empty()) return {};
  std::vector<Text> names = file_names_in_folder(folder);
  if (pattern) {
    std::erase_if(names, [&](const Text& name) { return !file_name_matches(name, *pattern); });
  }
  std::sort(names.begin(), names.end(), ListOrderLess());
  return names;
}

Text path_in_folder(TextView folder, TextView name) {
  Text path(folder);
  // An empty folder gives the bare name.
  if (!path.empty() && path.back() != u'\\' && path.back() != u'/') path += u'\\';
  path += name;
  return path;
}

}  // namespace vostrel
