#include "text/number_text.h"

#include <cstdio>
#include <string>

namespace vostrel {
namespace {

Text ascii(const std::string& s) { return Text(s.begin(), s.end()); }

}  // namespace

Text group_thousands(int64_t value) {
  // Through the unsigned magnitude, so that the most negative value has one too.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const Text digits = ascii(std::to_string(magnitude));
  Text out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
    out += digits[i];
  }
  return value < 0 ? u"-" + out : out;
}

Text gigabytes_text(uint64_t bytes) {
  // In integers: a double loses bytes beyond 2^53.
  const uint64_t whole = bytes >> 30;
  const uint64_t rest = bytes & ((uint64_t{1} << 30) - 1);
  // rest / 2^30 in tenths, a half rounded up: (rest * 10 + 2^29) / 2^30, without overflow.
  uint64_t tenths = (rest * 10 + (uint64_t{1} << 29)) >> 30;
  uint64_t units = whole;
  if (tenths == 10) {
    ++units;
    tenths = 0;
  }
  return ascii(std::to_string(units) + "." + std::to_string(tenths));
}

}  // namespace vostrel
