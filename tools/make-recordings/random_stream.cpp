/*
 * Draws the generator's values, turns a minute count into a calendar start, and draws video sizes,
 * each depending only on its inputs and a stream's state.
 */
#include "tools/make-recordings/random_stream.h"

namespace vostrel::tools {
namespace {

constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

uint64_t RandomStream::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

StartTime start_time_after(int64_t minutes) {
  StartTime t;
  int64_t days = minutes / (24 * 60);
  t.hour = static_cast<int>(minutes / 60 % 24);
  t.minute = static_cast<int>(minutes % 60);
  t.year = 2012;
  while (days >= (leap(t.year) ? 366 : 365)) days -= leap(t.year++) ? 366 : 365;
  t.month = 1;
  for (;;) {
    const int length = kDaysInMonth[t.month - 1] + (t.month == 2 && leap(t.year) ? 1 : 0);
    if (days < length) break;
    days -= length;
    ++t.month;
  }
  t.day = static_cast<int>(days) + 1;
  return t;
}

uint64_t recorded_video_bytes(int minutes, RandomStream& sizes) {
  // One draw in forty gives an empty file and ends there, so that recording takes one value from
  // the stream instead of three.
  if (sizes.below(40) == 0) return 0;
  const uint64_t bytes_a_minute = (25 + static_cast<uint64_t>(sizes.below(36))) << 20;
  const uint64_t jitter = static_cast<uint64_t>(sizes.below(1 << 20));
  return static_cast<uint64_t>(minutes) * bytes_a_minute + jitter;
}

}  // namespace vostrel::tools
