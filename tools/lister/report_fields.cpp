/*
 * Formats the disk reports' fields and TAB-separated lines, and encodes CSV blocks; only a block
 * marked first gets the UTF-8 byte-order mark.
 */
#include "tools/lister/report_fields.h"

#include "text/codepage.h"
#include "text/number_text.h"
#include "tools/lister/record_csv.h"

namespace vostrel::tools {

Text tab_field(TextView text) {
  Text out(text);
  for (char16_t& c : out) {
    // Adding 0x2400 turns each control character into its picture: TAB 0x09 becomes U+2409, LF
    // 0x0A becomes U+240A, and CR 0x0D becomes U+240D.
    if (c == u'\n' || c == u'\r' || c == u'\t') c = static_cast<char16_t>(0x2400 + c);
  }
  return out;
}

Text gb_text(uint64_t bytes) { return gigabytes_text(bytes) + u" GB"; }

Text decimal(uint64_t n) {
  const std::string digits = std::to_string(n);
  return Text(digits.begin(), digits.end());
}

Text tab_line(std::initializer_list<TextView> fields) {
  Text line;
  bool first = true;
  for (const TextView field : fields) {
    if (!first) line += u'\t';
    first = false;
    line += field;
  }
  return line;
}

Text start_field(const std::optional<Text>& start) { return start ? *start : Text(); }

std::string csv_bytes(const Text& rows, bool cp932, bool first) {
  if (cp932) return encode_cp932(rows);
  return first ? std::string(kUtf8ByteOrderMark) + to_utf8(rows) : to_utf8(rows);
}

}  // namespace vostrel::tools
