#pragma once
// A record folder's worth of made-up recordings, the same for the same seed
// on every platform: realistic Japanese and ASCII programme titles, one
// recording after another in time, the newest still being recorded.
#include <cstdint>

#include "tools/make-recordings/random_stream.h"
#include "tools/make-recordings/recording_files.h"

namespace vostrel::tools {

class RandomRecordings {
 public:
  explicit RandomRecordings(uint64_t seed);
  // The next recording, later than the one before.
  Recording next(bool newest);

 private:
  Text title();
  Text supplement();

  RandomStream stream_;
  // The video sizes come from a stream of their own, so that the titles and
  // times of a seed stay what they were before the videos had sizes.
  RandomStream sizes_;
  // Minutes since 2012-01-01 00:00.
  int64_t minutes_ = 0;
};

}  // namespace vostrel::tools
