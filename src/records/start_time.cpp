/*
 * Converts a recording's start between three forms: text built from the date column's two-digit
 * fields, a YYYYMMDDHHMM number used for ordering and tallying, and a local time_t.
 */
#include "records/start_time.h"

#include <string>

#include "catalogue/recording_line.h"

namespace vostrel {
namespace {

bool two_digits(TextView field) {
  return field.size() == 2 && field[0] >= u'0' && field[0] <= u'9' && field[1] >= u'0' && field[1] <= u'9';
}

}  // namespace

std::optional<Text> start_text(TextView folder_name, TextView metadata_text) {
  const auto f = date_column_fields(folder_name, metadata_text);
  if (!f || !two_digits(f->year) || !two_digits(f->month) || !two_digits(f->day) || !two_digits(f->hour) ||
      !two_digits(f->minute)) {
    return std::nullopt;
  }
  Text text = u"20";
  text.append(f->year).append(u"-").append(f->month).append(u"-").append(f->day);
  text.append(u"T").append(f->hour).append(u":").append(f->minute);
  return text;
}

int64_t start_number(TextView start) {
  int64_t n = 0;
  // Every non-digit is skipped, so "2023-05-01T20:00" gives 202305012000; empty text gives 0.
  for (const char16_t c : start) {
    if (c >= u'0' && c <= u'9') n = n * 10 + (c - u'0');
  }
  return n;
}

std::optional<Text> start_of_number(int64_t number) {
  if (number == 0) return std::nullopt;
  const std::string digits = std::to_string(number);  // YYYYMMDDHHMM
  // Any number not of exactly 12 digits, such as one with a year below 1000, gives none.
  if (digits.size() != 12) return std::nullopt;
  Text text(digits.begin(), digits.end());
  // Each insert shifts the later positions by one: 202305012000 becomes "2023-05-01T20:00".
  text.insert(4, u"-").insert(7, u"-").insert(10, u"T").insert(13, u":");
  return text;
}

std::optional<std::time_t> local_time(TextView start) {
  // YYYY-MM-DDTHH:MM
  if (start.size() != 16) return std::nullopt;
  int values[5];
  const size_t at[5] = {0, 5, 8, 11, 14};
  const size_t width[5] = {4, 2, 2, 2, 2};
  for (int i = 0; i < 5; ++i) {
    values[i] = 0;
    for (size_t k = at[i]; k < at[i] + width[i]; ++k) {
      if (start[k] < u'0' || start[k] > u'9') return std::nullopt;
      values[i] = values[i] * 10 + (start[k] - u'0');
    }
  }
  // Days above 31 or past the month's end are not refused here; mktime moves them on and the check
  // after it catches them.
  if (values[1] < 1 || values[1] > 12 || values[2] < 1 || values[3] > 23 || values[4] > 59) return std::nullopt;
  std::tm tm{};
  tm.tm_year = values[0] - 1900;
  tm.tm_mon = values[1] - 1;
  tm.tm_mday = values[2];
  tm.tm_hour = values[3];
  tm.tm_min = values[4];
  // -1 lets mktime decide whether daylight saving applies.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  // mktime would take 31 February for 3 March: no such day is a time.
  if (tm.tm_mon != values[1] - 1 || tm.tm_mday != values[2]) return std::nullopt;
  return t;
}

}  // namespace vostrel
