#pragma once
// Sizes the tests write their figures in, one definition for every file
// (a test program's files are compiled together).
#include <cstdint>

namespace vostrel::test {

inline constexpr uint64_t kMiB = uint64_t{1} << 20;
inline constexpr uint64_t kGiB = uint64_t{1} << 30;

}  // namespace vostrel::test
