#pragma once
// What fills the record folder's drive: this folder's recordings, the
// recycle bin, the rest of the used space and the free space.
#include <cstdint>
#include <optional>

namespace vostrel {

// The drive as the system reports it; each figure empty where it cannot be
// asked (the recycle bin of a network drive, a drive that does not answer).
struct DriveSpace {
  std::optional<uint64_t> total_bytes;
  std::optional<uint64_t> free_bytes;
  std::optional<uint64_t> recycle_bin_bytes;
  std::optional<uint64_t> recycle_bin_items;
};

struct SpaceFigures {
  int recordings = 0;
  uint64_t recording_bytes = 0;  // the sum of their videos' sizes
  DriveSpace drive;
  // The used space that is neither these recordings nor the bin; empty when
  // the total or the free space is unknown. Never negative: where the
  // recordings' sizes exceed the used space (sparse or compressed files),
  // it is 0 and `recordings_exceed_used` says so.
  std::optional<uint64_t> other_bytes;
  bool recordings_exceed_used = false;
};

SpaceFigures space_figures(int recordings, uint64_t recording_bytes, const DriveSpace& drive);

}  // namespace vostrel
