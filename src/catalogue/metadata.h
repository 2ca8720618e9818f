#pragma once
// A recording folder's metadata file: its path, its text read whole with the
// lines joined, the elements found between fixed markers, and the rewrite of
// the three elements the program edits.
#include <cstdint>
#include <optional>
#include <string>

#include "text/text.h"

namespace vostrel {

enum class Element { title, supplement, protect, file_name };

// Positions in a metadata text count from 1 and are 16-bit: a marker that
// begins beyond this one cannot be used.
inline constexpr size_t kMaxMarkerPosition = 32767;

// How an element lookup or replacement came out.
enum class Lookup {
  present,
  absent,   // a marker is missing: no value, and a replacement is refused
  failure,  // a marker begins beyond position 32767
};

struct ElementValue {
  Lookup lookup = Lookup::absent;
  Text value;
};

struct ReplacedText {
  Lookup lookup = Lookup::absent;
  Text text;  // the whole new metadata text when lookup is present
};

struct MetadataText {
  Text text;  // on failure, what was read before it (empty when nothing opened)
  bool ok = false;
};

// From a folder-list entry and the length R of the record folder's path.
Text metadata_path(TextView entry, size_t record_folder_length);
Text video_path(TextView entry, size_t record_folder_length);

// A metadata file is a few kilobytes, and markers beyond position 32767 are
// of no use: a larger file is no metadata file, and reading it fails without
// reading any of it.
inline constexpr size_t kMaxMetadataFileSize = 1 << 20;

// On failure, the text read before it; nothing from a file that is too large.
MetadataText read_metadata_text(const Text& path);
// The metadata text of a file's bytes: decoded from code page 932 and its lines joined.
Text metadata_text_of(std::string_view bytes);
// Absent also when the closing marker begins before the opening marker ends:
// such an element has no value between its markers.
ElementValue element_value(TextView text, Element element);
ReplacedText replace_element(TextView text, Element element, TextView value);
// Title, then supplement, then protect, each searched in the previous result.
ReplacedText rewrite_metadata_text(TextView text, TextView title, TextView supplement, TextView protect);
// Atomic: on failure the old file stays byte for byte.
bool write_metadata_text(const Text& path, TextView text);

// The two-character fields of the start date after "start_date>", views into
// the text; a field is shorter when the text ends inside it. Empty when the
// marker is missing or begins beyond kMaxMarkerPosition.
struct StartDateFields {
  TextView year, month, day, hour, minute;
};
std::optional<StartDateFields> start_date_fields(TextView text);

// The protect element's value as a number: leading blanks skipped, the leading
// decimal number (sign, digits, fraction) rounded half to even (0 when there
// is none); values beyond the 32-bit range give its nearest end.
int32_t protect_value(TextView value);

// What a protect value says. mAgicTV writes 0 and 1, and a value above 65530
// while it is still writing the recording; every other value (2 and up, and
// the negative ones) is shown as protected, and is treated as such wherever
// a recording might be deleted.
inline constexpr int32_t kRecordingProtectAbove = 65530;
enum class Protection { none, protected_recording, still_recording };
Protection protection_of(int32_t protect_value);

}  // namespace vostrel
