#pragma once
// The recording line (title column, date column, folder index, status code)
// and the cache line built from one recording folder.
#include <cstdint>
#include <optional>

#include "text/text.h"

namespace vostrel {

// Title and date columns together, and the three-character status code: what
// the scan builds for a folder and what the cache keeps of it.
struct RecordingText {
  Text title_and_date;
  Text status;
};

inline constexpr int kMaxFolderIndex = 9999;
inline constexpr TextView kNoDate = u"--/--/-- --:-- ";

// Built from the folder name (the entry after the record folder and its
// backslash), the metadata text and the title column's width in cells.
RecordingText build_recording_text(TextView folder_name, TextView metadata_text, int16_t title_width);

// The five two-character fields the date column is made of: the folder
// name's when they make a valid date and time, else the metadata text's start
// date as it stands (a field is shorter when the text ends inside it); empty
// when neither gives them.
struct DateFields {
  TextView year, month, day, hour, minute;
};
std::optional<DateFields> date_column_fields(TextView folder_name, TextView metadata_text);
// The date column built from those fields ("YY/MM/DD HH:MM "), or kNoDate.
Text date_column_of(TextView folder_name, TextView metadata_text);

// Title column, date column, "0007 ", status code. An index outside 0 to
// 9999 is written "----", so that the line names no folder.
Text recording_line(const RecordingText& recording, int folder_index);
Text recording_line(TextView title_and_date, TextView status, int folder_index);
// Folder path, ",", title and date columns, ",", status code.
Text cache_line(TextView folder_path, const RecordingText& recording);

// The folder index that a recording line names: the first four of its last
// eight characters. Empty when the line has no such digits.
std::optional<int> folder_index_of(TextView recording_line);
// A recording line without its last eight characters (folder index and
// status code): its title and date columns, which find searches, the batch
// deletion names and the history keeps as an entry's key.
TextView title_and_date_part(TextView recording_line);
inline Text history_key(TextView recording_line) { return Text(title_and_date_part(recording_line)); }

}  // namespace vostrel
