#pragma once
// How far a long scan has come, on standard error when it is a terminal and
// the lines go elsewhere:
// "\r1234/10000", a few times a second, cleared at the end.
#include <chrono>
#include <cstddef>

namespace vostrel::tools {

class ScanProgress {
 public:
  ScanProgress();
  void start(int maximum);
  void update(int value);
  void end();

 private:
  using Clock = std::chrono::steady_clock;
  bool enabled_;
  int maximum_ = 0;
  Clock::time_point started_;
  Clock::time_point shown_at_;
  size_t shown_width_ = 0;
};

}  // namespace vostrel::tools
