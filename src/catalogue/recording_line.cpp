/*
 * Builds a recording's list line from its folder name and metadata text. The line is a title
 * column fitted to a display width, then a date from the folder name when valid, else from the
 * metadata start date. After these come a four-digit folder index, a blank and a three-character
 * status. folder_index_of and title_and_date_part read a line back by those last eight characters.
 */
#include "catalogue/recording_line.h"

#include <algorithm>
#include <limits>

#include "catalogue/display_width.h"
#include "catalogue/metadata.h"

namespace vostrel {
namespace {

// Folder-name characters from position 17 on give the fallback title.
constexpr size_t kFallbackTitleStart = 16;

// Up to two characters from `at`: a short folder name gives short fields.
TextView field(TextView text, size_t at) { return at >= text.size() ? TextView() : text.substr(at, 2); }

// Gives "YY/MM/DD HH:MM " with a trailing blank; short fields make the column shorter, not padded.
void append_date_column(Text& out, TextView year, TextView month, TextView day, TextView hour,
                        TextView minute) {
  out.append(year).append(u"/").append(month).append(u"/").append(day).append(u" ");
  out.append(hour).append(u":").append(minute).append(u" ");
}

// Returns -1 when fewer than two characters remain or either is not an ASCII digit; "07" gives 7.
int two_digits(TextView text, size_t at) {
  if (at + 2 > text.size()) return -1;
  const char16_t tens = text[at];
  const char16_t ones = text[at + 1];
  if (tens < u'0' || tens > u'9' || ones < u'0' || ones > u'9') return -1;
  return (tens - u'0') * 10 + (ones - u'0');
}

// Years below 30 fall in the 2000s and the rest in the 1900s: 29 is 2029, and 30 is 1930.
int full_year(int two_digit_year) { return two_digit_year < 30 ? 2000 + two_digit_year : 1900 + two_digit_year; }

int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 00 maps to 2000, a leap year, so 00-02-29 passes, while 01-02-29 does not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// YY-MM-DD-HH-MM at the start of the folder name (the separators are not read).
bool folder_name_has_valid_date(TextView name) {
  const int year = two_digits(name, 0);
  const int month = two_digits(name, 3);
  const int day = two_digits(name, 6);
  const int hour = two_digits(name, 9);
  const int minute = two_digits(name, 12);
  // year < 0 only rejects a non-digit year. The month range is checked here before days_in_month
  // indexes kDays with it.
  if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
    return false;
  }
  return day <= days_in_month(full_year(year), month);
}

void append_date_column(Text& out, TextView folder_name, TextView metadata_text) {
  if (const auto f = date_column_fields(folder_name, metadata_text)) {
    append_date_column(out, f->year, f->month, f->day, f->hour, f->minute);
  } else {
    out.append(kNoDate);
  }
}

Text title_text(TextView folder_name, TextView metadata_text) {
  ElementValue title = element_value(metadata_text, Element::title);
  if (title.lookup == Lookup::present) {
    // A title that begins with "[" is shown with "{" in its place.
    if (!title.value.empty() && title.value.front() == u'[') title.value.front() = u'{';
    return std::move(title.value);
  }
  // Without a title, the text from folder-name position 17 is used, after its first '-' if any,
  // prefixed with "."; "abc-Show" gives ".Show", and a short name gives ".".
  const TextView rest = folder_name.substr(std::min(kFallbackTitleStart, folder_name.size()));
  const size_t dash = rest.find(u'-');
  Text fallback(u".");
  fallback.append(dash == TextView::npos ? rest : rest.substr(dash + 1));
  return fallback;
}

void append_title_column(Text& out, TextView title, int16_t title_width) {
  const int width = display_width(title);
  // A narrower title is padded with blanks to the width. One as wide or wider is cut to width - 2,
  // leaving room for "..".
  if (width < title_width) {
    out.append(title).append(static_cast<size_t>(title_width - width), u' ');
  } else {
    // The clamp keeps title_width - 2 from wrapping when narrowed to int16_t, as -32768 - 2 would.
    const int limit = std::max<int>(title_width - 2, std::numeric_limits<int16_t>::min());
    out.append(truncate_to_width(title, static_cast<int16_t>(limit))).append(u"..");
  }
}

TextView status_code(TextView metadata_text) {
  const ElementValue protect = element_value(metadata_text, Element::protect);
  // "gno" stands for an absent protect marker or one beyond reach.
  if (protect.lookup != Lookup::present) return u"gno";
  switch (protection_of(protect_value(protect.value))) {
    case Protection::none: return u"off";
    case Protection::still_recording: return u"Rec";
    case Protection::protected_recording: break;  // 1 and every other value, as the detail pane shows them
  }
  // Three blanks for protected keep the status three characters wide like the others.
  return u"   ";
}

}  // namespace

std::optional<DateFields> date_column_fields(TextView folder_name, TextView metadata_text) {
  if (folder_name_has_valid_date(folder_name)) {
    return DateFields{field(folder_name, 0), field(folder_name, 3), field(folder_name, 6), field(folder_name, 9),
                      field(folder_name, 12)};
  }
  if (const auto start = start_date_fields(metadata_text)) {
    // Taken as they stand, unchecked, as recordings have always been listed.
    return DateFields{start->year, start->month, start->day, start->hour, start->minute};
  }
  return std::nullopt;
}

Text date_column_of(TextView folder_name, TextView metadata_text) {
  Text column;
  append_date_column(column, folder_name, metadata_text);
  return column;
}

RecordingText build_recording_text(TextView folder_name, TextView metadata_text, int16_t title_width) {
  RecordingText recording;
  const Text title = title_text(folder_name, metadata_text);
  // A negative width counts as 0 padding; 16 covers the 15-character date column.
  recording.title_and_date.reserve(title.size() + static_cast<size_t>(std::max<int>(title_width, 0)) + 16);
  append_title_column(recording.title_and_date, title, title_width);
  append_date_column(recording.title_and_date, folder_name, metadata_text);
  recording.status = status_code(metadata_text);
  return recording;
}

Text recording_line(TextView title_and_date, TextView status, int folder_index) {
  Text line;
  line.reserve(title_and_date.size() + 5 + status.size());
  line.append(title_and_date);
  if (folder_index < 0 || folder_index > kMaxFolderIndex) {
    // The folder list keeps no more folders than four digits can number; an
    // index beyond them must not pass for another folder's.
    line.append(u"----");
  } else {
    // Each digit is written with leading zeros, so 42 gives "0042".
    line.push_back(static_cast<char16_t>(u'0' + folder_index / 1000));
    line.push_back(static_cast<char16_t>(u'0' + folder_index / 100 % 10));
    line.push_back(static_cast<char16_t>(u'0' + folder_index / 10 % 10));
    line.push_back(static_cast<char16_t>(u'0' + folder_index % 10));
  }
  line.push_back(u' ');
  line.append(status);
  return line;
}

Text recording_line(const RecordingText& recording, int folder_index) {
  return recording_line(recording.title_and_date, recording.status, folder_index);
}

Text cache_line(TextView folder_path, const RecordingText& recording) {
  Text line;
  line.reserve(folder_path.size() + recording.title_and_date.size() + recording.status.size() + 2);
  line.append(folder_path).append(u",").append(recording.title_and_date).append(u",").append(recording.status);
  return line;
}

// Reads the four characters before the blank and the three-character status. A "----" index, or a
// line under eight characters, gives none.
std::optional<int> folder_index_of(TextView recording_line) {
  if (recording_line.size() < 8) return std::nullopt;
  int index = 0;
  for (size_t i = recording_line.size() - 8; i < recording_line.size() - 4; ++i) {
    const char16_t c = recording_line[i];
    if (c < u'0' || c > u'9') return std::nullopt;
    index = index * 10 + (c - u'0');
  }
  return index;
}

TextView title_and_date_part(TextView recording_line) {
  constexpr size_t kIndexAndStatus = 8;
  // A line shorter than eight characters gives an empty part rather than an underflowing length.
  return recording_line.substr(0, recording_line.size() < kIndexAndStatus ? 0 : recording_line.size() - kIndexAndStatus);
}

}  // namespace vostrel
