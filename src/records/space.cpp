/*
 * Splits the drive's used space, total less free (0 when free exceeds total), into these
 * recordings, the recycle bin and the rest.
 */
#include "records/space.h"

namespace vostrel {

SpaceFigures space_figures(int recordings, uint64_t recording_bytes, const DriveSpace& drive) {
  SpaceFigures figures{recordings, recording_bytes, drive, std::nullopt, false};
  // Without total or free, other_bytes stays empty.
  if (!drive.total_bytes || !drive.free_bytes) return figures;
  const uint64_t used = *drive.total_bytes > *drive.free_bytes ? *drive.total_bytes - *drive.free_bytes : 0;
  const uint64_t accounted = recording_bytes + drive.recycle_bin_bytes.value_or(0);
  figures.recordings_exceed_used = accounted > used;
  figures.other_bytes = figures.recordings_exceed_used ? 0 : used - accounted;
  return figures;
}

}  // namespace vostrel
