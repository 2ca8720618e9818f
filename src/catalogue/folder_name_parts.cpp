/*
 * Checks a folder name's fixed start of six two-digit fields with dashes; the results are views
 * into the caller's name, which must outlive them.
 */
#include "catalogue/folder_name_parts.h"

namespace vostrel {
namespace {

bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// "YY-MM-DD-HH-MM-SS-": two digits and a dash, six times.
constexpr size_t kStartLength = 18;

}  // namespace

std::optional<TextView> part_after_seconds(TextView folder_name) {
  // A name of exactly 18 units has nothing after the start.
  if (folder_name.size() <= kStartLength) return std::nullopt;
  for (size_t i = 0; i < kStartLength; ++i) {
    // Positions 2, 5, 8, 11, 14 and 17 hold dashes; the rest hold digits.
    const bool dash_here = i % 3 == 2;
    if (dash_here ? folder_name[i] != u'-' : !digit(folder_name[i])) return std::nullopt;
  }
  return folder_name.substr(kStartLength);
}

std::optional<TextView> channel_of(TextView folder_name) {
  const auto part = part_after_seconds(folder_name);
  if (!part || part->size() < 3 || !digit((*part)[0]) || (*part)[1] != u'-') return std::nullopt;
  return part->substr(2);
}

}  // namespace vostrel
