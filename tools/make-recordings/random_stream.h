#pragma once
// The made-up recordings' randomness and clock, the same on every platform
// and standard library for the same seed.
#include <cstddef>
#include <cstdint>

#include "tools/make-recordings/recording_files.h"

namespace vostrel::tools {

// SplitMix64.
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed) : state_(seed) {}
  uint64_t next();
  // From 0 to n - 1.
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  template <size_t N>
  const char16_t* pick(const char16_t* const (&pool)[N]) {
    return pool[below(static_cast<int>(N))];
  }

 private:
  uint64_t state_;
};

// The time that many minutes after 2012-01-01 00:00.
StartTime start_time_after(int64_t minutes);

// MPEG-2 as a recorder writes it, 25 to 60 MB a minute: a few hundred MB for
// a short programme, several GB for a film. A recording that failed at its
// start leaves an empty file now and then.
uint64_t recorded_video_bytes(int minutes, RandomStream& sizes);

}  // namespace vostrel::tools
