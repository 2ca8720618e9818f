// The state file: read in file order, written again from what was read, and
// read back as the same values; a second writing gives the same bytes. The
// input's first byte is the window's: from 0x80 on, the window refuses value
// number (byte - 0x7F) and the reading must stop there; below it, the window
// takes every value. The rest is the file.
#include <cmath>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "settings/state_file.h"

namespace vostrel {
namespace {

struct State {
  float geometry[4] = {0, 0, 0, 0};  // top, left, width, height: the last line of each wins
  StateHistory history;
  size_t values = 0;
};

State read_state(const Text& path, size_t refuse_at) {
  State state;
  read_state_file(path, [&](const StateValue& value) {
    FUZZ_CHECK(state.values < refuse_at);  // nothing comes after a refusal
    if (++state.values == refuse_at) return false;
    if (state.history.add(value)) {
      FUZZ_CHECK(value.text.find(u'\r') == Text::npos);
      return true;
    }
    FUZZ_CHECK(std::isfinite(value.number));
    state.geometry[static_cast<int>(value.key)] = value.number;
    return true;
  });
  state.history.finish();
  return state;
}

bool write_state(const Text& path, const State& s) {
  const float* g = s.geometry;
  return write_state_file(path, g[0], g[1], g[2], g[3], s.history.displays, s.history.keys);
}

}  // namespace
}  // namespace vostrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  if (size == 0) return 0;
  static const Text path = fuzz::scratch_file(u"vostrel.ini2");
  static const Text written_path = fuzz::scratch_file(u"written.ini2");
  fuzz::write_bytes(path, fuzz::as_bytes(data + 1, size - 1));
  const size_t refuse_at = data[0] < 0x80 ? static_cast<size_t>(-1) : data[0] - 0x80u + 1;
  const State read = read_state(path, refuse_at);
  FUZZ_CHECK(read.history.displays.size() == read.history.keys.size());

  FUZZ_CHECK(write_state(written_path, read));
  const std::string written = fuzz::read_bytes(written_path);
  const State again = read_state(written_path, static_cast<size_t>(-1));
  FUZZ_CHECK(again.values == 4 + 2 * read.history.displays.size());
  for (int i = 0; i < 4; ++i) {
    // At most 7 significant digits: whole numbers below a million come back exactly.
    const float before = read.geometry[i];
    const float after = again.geometry[i];
    if (std::fabs(before) < 1e6f && before == std::trunc(before)) FUZZ_CHECK(after == before);
    FUZZ_CHECK(std::fabs(after - before) <= std::fabs(before) * 1e-6f);
  }
  for (size_t i = 0; i < read.history.displays.size(); ++i) {
    FUZZ_CHECK(again.history.displays[i] == fuzz::as_read_back(read.history.displays[i]));
    FUZZ_CHECK(again.history.keys[i] == fuzz::as_read_back(read.history.keys[i]));
  }
  FUZZ_CHECK(write_state(written_path, again));
  FUZZ_CHECK(fuzz::read_bytes(written_path) == written);
  return 0;
}
