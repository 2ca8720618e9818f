#include "window/main_window/sorted_fill.h"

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
  constexpr size_t kMost = static_cast<size_t>(std::numeric_limits<int>::max());
  return static_cast<int>(text.size() < kMost ? text.size() : kMost);
}

// One call of LCMapStringW a line in most cases: the key is written into
// room that is nearly always enough, and only a line whose key does not fit
// asks for its size first. Under Wine the call costs about as much as the
// rest of the fill.
std::string sort_key(const Text& line, LCID locale, std::string& room) {
  const int length = win32_length(line);
  room.resize(std::min<size_t>(8 * line.size() + 64, std::numeric_limits<int>::max()));
  int n = LCMapStringW(locale, LCMAP_SORTKEY | kListCompareFlags, wide(line), length,
                       reinterpret_cast<wchar_t*>(room.data()), static_cast<int>(room.size()));
  if (n <= 0) {
    n = LCMapStringW(locale, LCMAP_SORTKEY | kListCompareFlags, wide(line), length, nullptr, 0);
    if (n <= 0) return std::string();
    room.resize(static_cast<size_t>(n));
    n = LCMapStringW(locale, LCMAP_SORTKEY | kListCompareFlags, wide(line), length,
                     reinterpret_cast<wchar_t*>(room.data()), n);
  }
  return room.substr(0, static_cast<size_t>(n > 0 ? n : 0));
}

}  // namespace

std::optional<std::vector<size_t>> list_order(const std::vector<Text>& lines, LCID locale) {
  struct Keyed {
    std::string key;
    size_t line;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(lines.size());
  std::string room;
  for (size_t i = 0; i < lines.size(); ++i) keyed.push_back({sort_key(lines[i], locale, room), i});
  // A sort key compares byte by byte as CompareStringW compares its texts.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::vector<size_t> order(keyed.size());
  for (size_t i = 0; i < keyed.size(); ++i) order[i] = keyed[i].line;
  for (size_t i = 1; i < order.size(); ++i) {
    const Text& a = lines[order[i - 1]];
    const Text& b = lines[order[i]];
    if (CompareStringW(locale, kListCompareFlags, wide(a), win32_length(a), wide(b), win32_length(b)) !=
        CSTR_LESS_THAN) {
      return std::nullopt;
    }
  }
  return order;
}

namespace {

std::vector<Text> take_in_order(std::vector<Text>& lines, const std::vector<size_t>& order) {
  std::vector<Text> ordered;
  ordered.reserve(order.size());
  for (size_t i : order) ordered.push_back(std::move(lines[i]));
  return ordered;
}

}  // namespace

std::optional<std::vector<Text>> in_list_order(std::vector<Text> lines, LCID locale) {
  const auto order = list_order(lines, locale);
  if (!order) return std::nullopt;
  return take_in_order(lines, *order);
}

void fill_sorted_list(ListBox& list, std::vector<Text>& lines) {
  // The positions are found first, so that the lines are still there to be
  // added one by one when their order is not strict.
  if (const auto order = list_order(lines, list.locale())) {
    list.fill_in_order(take_in_order(lines, *order));
  } else {
    for (const Text& line : lines) list.add(line);
  }
  lines.clear();
}

}  // namespace vostrel
