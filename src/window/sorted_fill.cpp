/*
 * Orders lines as a sorted list box would, case ignored under the list's locale, so the list can
 * be filled in one pass. When a neighbouring pair in the computed order does not compare strictly
 * less, the lines are added one at a time instead and the list box places each.
 */
#include "window/sorted_fill.h"

#include <windows.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "text/wide.h"

namespace vostrel {
namespace {

// The flags of the list box's own comparison (LBS_SORT): case ignored.
constexpr DWORD kListCompareFlags = NORM_IGNORECASE;

int win32_length(const Text& text) {
  // Win32 takes lengths as int: a longer text is passed cut to INT_MAX characters.
  constexpr size_t kMost = static_cast<size_t>(std::numeric_limits<int>::max());
  return static_cast<int>(text.size() < kMost ? text.size() : kMost);
}

std::string sort_key(const Text& line, LCID locale) {
  const int n = LCMapStringW(locale, LCMAP_SORTKEY | kListCompareFlags, wide(line), win32_length(line), nullptr, 0);
  // The first call asks only the key's size in bytes; when it fails (0) the key stays empty, which
  // compares below every other key.
  std::string key(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) {
    LCMapStringW(locale, LCMAP_SORTKEY | kListCompareFlags, wide(line), win32_length(line),
                 reinterpret_cast<wchar_t*>(key.data()), n);
  }
  return key;
}

}  // namespace

std::optional<std::vector<Text>> in_list_order(std::vector<Text> lines, LCID locale) {
  struct Keyed {
    std::string key;
    size_t line;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(lines.size());
  // The stable sort keeps lines with equal keys in their input order.
  for (size_t i = 0; i < lines.size(); ++i) keyed.push_back({sort_key(lines[i], locale), i});
  // A sort key compares byte by byte as CompareStringW compares its texts.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::vector<Text> ordered;
  ordered.reserve(lines.size());
  for (const Keyed& k : keyed) ordered.push_back(std::move(lines[k.line]));
  // Equal lines such as "abc" and "ABC", or any pair the sort key placed differently from
  // CompareStringW, give nullopt.
  for (size_t i = 1; i < ordered.size(); ++i) {
    const Text& a = ordered[i - 1];
    const Text& b = ordered[i];
    if (CompareStringW(locale, kListCompareFlags, wide(a), win32_length(a), wide(b), win32_length(b)) !=
        CSTR_LESS_THAN) {
      return std::nullopt;
    }
  }
  return ordered;
}

void fill_sorted_list(ListBox& list, std::vector<Text>& lines) {
  if (auto ordered = in_list_order(lines, list.locale())) {
    list.fill_in_order(*ordered);
  } else {
    for (const Text& line : lines) list.add(line);
  }
  lines.clear();
}

}  // namespace vostrel
