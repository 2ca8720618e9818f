/*
 * Builds the recordings' CSV as UTF-16 text: csv_row starts with the index and adds each further
 * field after a comma, and append_csv_field quotes a value only when it must. Encoding the text as
 * bytes is left to the caller.
 */
#include "tools/lister/record_csv.h"

#include <string>

namespace vostrel::tools {
namespace {

Text number(unsigned long long n) {
  const std::string digits = std::to_string(n);
  return Text(digits.begin(), digits.end());
}

Text signed_number(long long n) {
  const std::string digits = std::to_string(n);
  return Text(digits.begin(), digits.end());
}

}  // namespace

void append_csv_field(Text& row, TextView value) {
  // An empty value is quoted so that it reads as "" and stays apart from a missing value, which is
  // written as nothing at all.
  const bool quote = value.empty() || value.find_first_of(u",\"\r\n") != TextView::npos;
  if (!quote) {
    row.append(value);
    return;
  }
  row += u'"';
  for (char16_t c : value) {
    // A quote inside is doubled, so a"b is written as "a""b".
    if (c == u'"') row += u'"';
    row += c;
  }
  row += u'"';
}

Text csv_header() {
  return u"index,folder,name,title,supplement,protect,status,start,line,video_bytes,file_name\r\n";
}

Text csv_row(const RecordingRecord& r) {
  Text row = number(static_cast<unsigned long long>(r.index));
  // A missing value is an empty field with no quotes.
  const auto field = [&](const std::optional<Text>& value) {
    row += u',';
    if (value) append_csv_field(row, *value);
  };
  field(r.folder);
  field(r.name);
  field(r.title);
  field(r.supplement);
  field(r.protect ? std::optional<Text>(signed_number(*r.protect)) : std::nullopt);
  const std::string status = r.status;
  field(Text(status.begin(), status.end()));
  field(r.start);
  field(r.line);
  field(r.video_bytes ? std::optional<Text>(number(*r.video_bytes)) : std::nullopt);
  field(r.file_name);
  row += u"\r\n";
  return row;
}

}  // namespace vostrel::tools
