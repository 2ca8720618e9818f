#pragma once
// The numbers that the lister's options take: a size to free and a count.
// Full-width digits, point and letters count as their ASCII forms, as the
// window's fields take them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vostrel::tools {

// "50G", "1.5T", "800M" (M, G and T in powers of 1024, either case). A
// fraction is rounded up to a whole byte. None for anything else: no digits,
// no unit, a sign, a second point, another unit, or a size past 64 bits.
std::optional<uint64_t> parse_size(std::string_view text);

// The number in ASCII when the text is a number without a unit ("10",
// "１．５"): the window takes that as GB, and bytes would be a surprise, so
// such a size is refused with a unit shown. None for anything else.
std::optional<std::string> number_without_unit(std::string_view text);

// Digits only, at most INT_MAX.
std::optional<int> parse_count(std::string_view text);

// Whether an argument is meant as a number, right or wrong: a digit, or a
// sign before one. After --largest such an argument is its count.
bool looks_like_number(std::string_view text);

}  // namespace vostrel::tools
