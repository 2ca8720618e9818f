#pragma once
// The command line of vostrel-list.
#include <optional>

namespace vostrel::tools {

struct ListOptions {
  bool cp932 = false;       // code page 932 with CR LF instead of UTF-8 with LF
  bool save_cache = false;  // write the cache file afterwards
};

extern const char* const kListUsage;

// The options, or nothing when the program is done: `exit_status` then says
// how (0 after --help, 2 after a bad option; the text is printed here).
std::optional<ListOptions> parse_list_options(int argc, const char* const* argv, int& exit_status);

}  // namespace vostrel::tools
