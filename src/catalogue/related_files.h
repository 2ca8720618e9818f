#pragma once
// The related-files view's contents without the window: which folder a
// recording line leads to through the "FOLD:" keywords, and which files of
// that folder the name pattern lets through, in the list box's order.
#include <optional>
#include <vector>

#include "text/text.h"

namespace vostrel {

// A recording line without its last 19 characters: the title column and the
// first four characters of the date column ("12/0").
Text related_key_text(TextView recording_line);

// The folder of the first keyword, in table order, that occurs in the key
// text; the tables end with an empty position, which is no keyword and whose
// empty folder is the answer when none occurs.
Text related_folder(TextView key_text, const std::vector<Text>& fold_keys, const std::vector<Text>& fold_paths);

// A file list's name pattern: one or more wildcard patterns separated by ";"
// ("*.mpg;*.ts"), "*" any run of characters, "?" one character, letters
// compared ignoring ASCII case; a final ".*" also matches a name without an
// extension, so "*.*" matches every name. An empty pattern matches every name.
bool file_name_matches(TextView name, TextView pattern);

// The names of the files in a folder (hidden and system files included, no
// folders), those that match the pattern, sorted as a sorted list box sorts
// them. No pattern: every file. An empty folder text names no folder and
// gives nothing; so does a folder that cannot be read.
std::vector<Text> related_file_names(const Text& folder, const std::optional<Text>& pattern);

// The folder's path, a backslash unless it ends in one, and the name.
Text path_in_folder(TextView folder, TextView name);

// Names of the files directly in a folder, unsorted (platform file).
std::vector<Text> file_names_in_folder(const Text& folder);

}  // namespace vostrel
