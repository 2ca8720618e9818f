#pragma once
// The numbers that the lister's options take: a size to free and a count.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vostrel::tools {

// "50G", "1.5T", "800M" (M, G and T in powers of 1024, either case) or a
// number of bytes ("1000000"). A fraction is rounded up to a whole byte.
// None for anything else: no digits, a sign, a second point, another unit,
// a fraction of a byte, or a size past 64 bits.
std::optional<uint64_t> parse_size(std::string_view text);

// Digits only, at most INT_MAX.
std::optional<int> parse_count(std::string_view text);

// Whether an argument is meant as a number, right or wrong: a digit, or a
// sign before one. After --largest such an argument is its count.
bool looks_like_number(std::string_view text);

}  // namespace vostrel::tools
