#pragma once
// The state file vostrel.ini2: window position and size in twips, then the
// history entries as "hr=" (display text) and "HR=" (key) lines. GUI-free: the
// window applies what is read and hands over what is written.
#include <functional>
#include <optional>
#include <vector>

#include "text/text.h"

namespace vostrel {

inline constexpr TextView kStateFileName = u"vostrel.ini2";

enum class StateKey { top, left, width, height, history_display, history_key };

struct StateValue {
  StateKey key;
  float number = 0;  // top, left, width, height
  Text text;         // history_display, history_key
};

// Hands the file's values to `apply` in file order. Stops silently at a
// missing file, at a geometry value that is no number, or when `apply`
// returns false (the window refused the value). Lines with other prefixes,
// other letter case included, are skipped.
void read_state_file(const Text& path, const std::function<bool(const StateValue&)>& apply);

// Collects the history values of a reading. finish() empties both lists when
// their counts differ: "hr=" and "HR=" lines pair up by their order among
// lines of their own kind.
struct StateHistory {
  std::vector<Text> displays;
  std::vector<Text> keys;
  // Takes a history value; false for a geometry value, which it leaves alone.
  bool add(const StateValue& value);
  void finish();
};

// A window narrower than this is never recorded.
inline constexpr float kSmallestSavedWidth = 3000;
inline bool should_save_state(float width) { return width >= kSmallestSavedWidth; }

// Rewrites the file whole and atomically: four geometry lines, then one "hr="
// and one "HR=" line per display text (a missing key is written empty).
// False when it could not be written; the old file then stays as it was.
bool write_state_file(const Text& path, float top, float left, float width, float height,
                      const std::vector<Text>& displays, const std::vector<Text>& keys);

// At most 7 significant digits, never an exponent: 1500, -120, 1234.5, 0.25.
Text format_state_number(float value);

// Blanks around the number are allowed; an optional sign, digits with an
// optional "." and an optional exponent. Empty text, anything else, infinity,
// NaN and values beyond the float range give nothing.
std::optional<float> parse_state_number(TextView text);

}  // namespace vostrel
