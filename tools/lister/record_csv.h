#pragma once
// Recordings as CSV (RFC 4180): a header row, CR LF line ends, a field
// quoted when it holds a comma, a quote or a line break. A missing value is
// an empty field, an empty text "". UTF-8 output begins with a byte-order
// mark, so that a spreadsheet on Japanese Windows does not take it for
// code page 932; --cp932 gives code page 932 without one.
#include <string>

#include "records/recording_record.h"

namespace vostrel::tools {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The header row, then one row per record; each ends with CR LF.
Text csv_header();
Text csv_row(const RecordingRecord& record);

// One field as RFC 4180 writes it, without a separator.
void append_csv_field(Text& row, TextView value);

}  // namespace vostrel::tools
