#pragma once
// The command line of vostrel-list.
#include <cstdint>
#include <ctime>
#include <optional>

#include "text/text.h"

namespace vostrel::tools {

struct ListOptions {
  bool cp932 = false;       // code page 932 with CR LF instead of UTF-8 with LF
  bool save_cache = false;  // write the cache file afterwards
  // Only the lines whose title and date columns hold the text, folded as the
  // window's find folds it; with find_in_body also those whose metadata
  // file's full title or supplement holds it.
  std::optional<Text> find;
  bool find_in_body = false;
  // Full records instead of recording lines (or the check's findings as JSON).
  enum class Format { lines, json, csv };
  Format format = Format::lines;
  bool check = false;        // the record folder's health check
  bool prune_cache = false;  // the check, then its stale and bad cache lines cut out of vostrel.tmp
  std::optional<std::time_t> now;  // the check's "now", for tests; else the clock
  // The reports of what fills the disk, at most one of them.
  bool space = false;                  // the drive's figures and the series
  std::optional<int> largest;          // the largest recordings, this many
  std::optional<uint64_t> plan_free;   // the plan to make room: the bytes to free
  std::optional<int> keep_newest;      // with plan_free: the newest of each series that stay
  bool any_report() const { return space || largest || plan_free; }
};

// --largest without a number.
inline constexpr int kDefaultLargest = 20;

extern const char* const kListUsage;

// The options, or nothing when the program is done: `exit_status` then says
// how (0 after --help, 2 after a bad option; the text is printed here). The
// arguments are UTF-8.
std::optional<ListOptions> parse_list_options(int argc, const char* const* argv, int& exit_status);

}  // namespace vostrel::tools
