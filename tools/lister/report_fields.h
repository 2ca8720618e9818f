#pragma once
// The fields of the reports of what fills the disk, as their TAB-separated
// lines and CSV tables show them.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "text/text.h"

namespace vostrel::tools {

// A text as one field of a TAB-separated line: a line break or a TAB would
// split the line, so each shows as its control picture (U+240A, U+240D,
// U+2409), as the check's findings show a TAB.
Text tab_field(TextView text);

// "58.3 GB": 2^30 bytes a GB, one decimal, as the window shows sizes.
Text gb_text(uint64_t bytes);

Text decimal(uint64_t n);

// The fields joined by TABs, as one line.
Text tab_line(std::initializer_list<TextView> fields);

// A start, or an empty field when there is none.
Text start_field(const std::optional<Text>& start);

// A CSV table's bytes: UTF-8, the first block with a byte-order mark, or code
// page 932 without one, as the records' CSV is written.
std::string csv_bytes(const Text& rows, bool cp932, bool first);

}  // namespace vostrel::tools
