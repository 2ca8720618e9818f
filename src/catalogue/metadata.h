#pragma once
// A recording folder's metadata file: its path, its text read whole with the
// lines joined, the elements found between fixed markers, and the rewrite of
// the three elements the program edits.
#include <cstdint>
#include <string>

#include "text/text.h"

namespace vostrel {

enum class Element { title, supplement, protect, file_name };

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

MetadataText read_metadata_text(const Text& path);
ElementValue element_value(TextView text, Element element);
ReplacedText replace_element(TextView text, Element element, TextView value);
// Title, then supplement, then protect, each searched in the previous result.
ReplacedText rewrite_metadata_text(TextView text, TextView title, TextView supplement, TextView protect);
// Atomic: on failure the old file stays byte for byte.
bool write_metadata_text(const Text& path, TextView text);

// The protect element's value as a number: leading blanks skipped, the leading
// decimal number rounded to a whole number (0 when there is none).
int32_t protect_value(TextView value);

}  // namespace vostrel
