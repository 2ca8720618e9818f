#pragma once
// A record folder's worth of made-up recordings, the same for the same seed
// on every platform: realistic Japanese and ASCII programme titles, one
// recording after another in time, the newest still being recorded.
#include <cstdint>

#include "tools/make-recordings/recording_files.h"

namespace vostrel::tools {

class RandomRecordings {
 public:
  explicit RandomRecordings(uint64_t seed);
  // The next recording, later than the one before.
  Recording next(bool newest);

 private:
  static uint64_t next_number(uint64_t& state);
  int below(int n) { return below(n, state_); }
  static int below(int n, uint64_t& state);
  uint64_t video_bytes(int minutes);
  template <size_t N>
  const char16_t* pick(const char16_t* const (&pool)[N]) {
    return pool[below(static_cast<int>(N))];
  }
  Text title();
  Text supplement();

  uint64_t state_;
  // The video sizes come from a stream of their own, so that the titles and
  // times of a seed stay what they were before the videos had sizes.
  uint64_t size_state_;
  // Minutes since 2012-01-01 00:00.
  int64_t minutes_ = 0;
};

}  // namespace vostrel::tools
