/*
 * Windows: only a path with a drive letter, as "D:\rec", is local.
 */
#include "catalogue/local_drive.h"

namespace vostrel {

bool is_local_drive(TextView recordfolder) { return recordfolder.size() >= 2 && recordfolder[1] == u':'; }

}  // namespace vostrel
