/*
 * Parses CSV text in one pass, tracking whether it is inside quotes, and returns rows of fields,
 * each marked with whether it was quoted.
 */
#include "tools/csv_reader.h"

#include <gtest/gtest.h>

namespace vostrel::test {

std::vector<std::vector<CsvField>> parse_csv(std::string_view text) {
  std::vector<std::vector<CsvField>> rows(1);
  CsvField field;
  bool in_quotes = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_quotes) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field.first += '"';
        ++i;
      } else if (c == '"') {
        in_quotes = false;
      } else {
        field.first += c;
      }
    } else if (c == '"') {
      in_quotes = field.second = true;
    } else if (c == ',') {
      rows.back().push_back(std::exchange(field, {}));
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      rows.back().push_back(std::exchange(field, {}));
      rows.emplace_back();
      ++i;
    } else {
      field.first += c;
    }
  }
  EXPECT_TRUE(rows.back().empty() && field.first.empty()) << "the last row ends with CR LF";
  // The row opened by the last CR LF is empty and dropped.
  rows.pop_back();
  return rows;
}

}  // namespace vostrel::test
