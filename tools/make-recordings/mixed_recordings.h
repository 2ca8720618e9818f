#pragma once
// A record folder's worth of recordings mixed as a real one is: many series
// of 2 to 30 episodes whose titles carry broadcast tags and episode markers,
// written in half and full width alike; many single programmes; a few
// recordings without a title. One after another in time, the newest still
// being recorded; the same for the same seed on every platform.
#include <cstdint>
#include <vector>

#include "tools/make-recordings/random_stream.h"
#include "tools/make-recordings/recording_files.h"

namespace vostrel::tools {

class MixedRecordings {
 public:
  // Plans all `count` recordings at once, so that every series gets its
  // episodes; next() then gives them in time order.
  MixedRecordings(uint64_t seed, long long count);
  Recording next();

 private:
  struct Series {
    Text name;
    Text channel;
    int episodes = 0;
    int aired = 0;  // episodes given so far
    int minutes = 30;
  };
  // A slot of the plan: an episode of a series, a single programme or an untitled recording.
  static constexpr int kSingle = -1;
  static constexpr int kUntitled = -2;

  Text episode_title(Series& series);
  Text single_title();
  Text tagged(Text title, bool first, bool last);

  RandomStream stream_;
  RandomStream sizes_;
  std::vector<Series> series_;
  std::vector<int> slots_;  // a series index, kSingle or kUntitled, in time order
  size_t given_ = 0;
  size_t singles_ = 0;   // single programmes given so far
  int64_t minutes_ = 0;  // since 2012-01-01 00:00
};

}  // namespace vostrel::tools
