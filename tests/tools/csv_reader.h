#pragma once
// A small CSV reader for the lister's tables (RFC 4180): fields split at
// commas outside quotes, "" inside quotes is a quote, rows end with CR LF.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vostrel::test {

// A field's text, and whether it was quoted, so that an empty field and ""
// can be told.
using CsvField = std::pair<std::string, bool>;

// The rows; a test fails unless the last row ends with CR LF.
std::vector<std::vector<CsvField>> parse_csv(std::string_view text);

}  // namespace vostrel::test
