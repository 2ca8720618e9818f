#pragma once
// Whether the record folder lies on a drive of this computer, where deleting
// is offered and the free space is read: a path with a drive letter on
// Windows, an absolute path of the file system elsewhere. A network path
// ("\\server\share") is never local.
#include "text/text.h"

namespace vostrel {

bool is_local_drive(TextView recordfolder);

}  // namespace vostrel
