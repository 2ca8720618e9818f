#pragma once
// The settings file vostrel.ini read into the settings record.
#include <cstdint>
#include <optional>
#include <vector>

#include "text/text.h"

namespace vostrel {

inline constexpr TextView kSettingsFileName = u"vostrel.ini";

struct Settings {
  int16_t behaviour_flags = 0;        // "動作": bit 0 keeps delete enabled, bit 1 picks the default button
  int16_t title_width = 0;            // "列長": title column in cells
  int32_t status_interval = 0;        // "wait": milliseconds
  Text column_count = u"2";           // "列数": caption of the column button
  int16_t open_target = 0;            // "開く": 0 .gno, 1 .mpg, 2 folder
  Text recordfolder;                  // "Dir=", else the registry
  std::optional<Text> file_pattern;   // "FLDP:"; unset: every file
  int16_t select_last = 0;            // "last"
  int16_t history_columns = 5;        // "履歴"
  int16_t history_grow = 0;           // "履動"
  int16_t periodic_status = 0;        // "intrpt="
  int16_t use_recycle_bin = 0;        // "ゴミ箱="
  Text delete_legend;                 // "ゴミ箱=": three lines joined by CR
  std::vector<Text> fold_keys{u""};   // "FOLD:" keywords; the last position is always empty
  std::vector<Text> fold_paths{u""};  // "FOLD:" folders, same positions

  bool operator==(const Settings&) const = default;
};

// The lines of a settings file applied in order to the defaults. A value the
// program cannot use (no number, out of range, a "FOLD:" line without room
// for its keyword) is skipped and the field keeps what it had.
Settings parse_settings(const std::vector<Text>& lines);
// Reads the file; a missing file reads as an empty one.
Settings read_settings(const Text& path);

// The window caption once the record folder is known.
Text caption_with_record_folder(TextView caption, TextView recordfolder);

}  // namespace vostrel
