/*
 * Gives the record folder's drive figures for the space reports. When the test environment
 * variable is set and holds exactly four comma-separated fields of digits or nothing, those fields
 * are the figures. A value of any other form is told on standard error, and drive_space_of answers
 * as it does when the variable is unset.
 */
#include "tools/lister/drive_figures.h"

#include "records/drive_space.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "tools/lister/console.h"
#include "tools/lister/free_space.h"

namespace vostrel::tools {
namespace {

constexpr const char* kTestDriveVariable = "VOSTREL_LIST_TEST_DRIVE";

// An empty field: not known; digits: the figure; anything else: none at all.
bool read_figure(std::string_view field, std::optional<uint64_t>& figure) {
  // An empty field leaves the figure unset, meaning the system does not tell it. This is not a
  // failure.
  if (field.empty()) return true;
  uint64_t n = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<uint64_t>(c - '0');
    // The check comes before the multiplication. n*10+digit would pass UINT64_MAX exactly when n >
    // (UINT64_MAX - digit)/10, so a field too long for 64 bits is refused instead of wrapping
    // round.
    if (n > (UINT64_MAX - digit) / 10) return false;
    n = n * 10 + digit;
  }
  figure = n;
  return true;
}

std::optional<DriveSpace> test_drive(std::string_view value) {
  DriveSpace drive;
  std::optional<uint64_t>* figures[] = {&drive.total_bytes, &drive.free_bytes, &drive.recycle_bin_bytes,
                                        &drive.recycle_bin_items};
  for (size_t i = 0; i < std::size(figures); ++i) {
    const size_t comma = value.find(',');
    const bool last = i + 1 == std::size(figures);
    // Every field but the last must end in a comma, and the last must have none, so only four
    // fields pass. "1,2,,3" gives total 1, free 2, bin bytes unknown and bin items 3. "1,2,3"
    // fails at its third field, and "1,2,3,4,5" fails at its fourth.
    if (last != (comma == std::string_view::npos)) return std::nullopt;
    if (!read_figure(value.substr(0, comma), *figures[i])) return std::nullopt;
    if (!last) value.remove_prefix(comma + 1);
  }
  return drive;
}

}  // namespace

DriveSpace report_drive_space(const Text& recordfolder, bool cp932) {
  if (const char* value = std::getenv(kTestDriveVariable)) {
    // Only a well-formed value returns here; a malformed one falls through to the message and then
    // to the real figures.
    if (const auto drive = test_drive(value)) return *drive;
    write_message(u"vostrel-list: " + from_utf8(kTestDriveVariable) +
                      u" is not TOTAL,FREE,BIN_BYTES,BIN_ITEMS; "
                      u"the drive's own figures are shown",
                  cp932);
  }
  return drive_space_of(recordfolder);
}

}  // namespace vostrel::tools
