// Off Windows a program path is the file system's path with backslashes:
// absolute when it begins with one, and two begin no local path.
#include "catalogue/local_drive.h"

namespace vostrel {

bool is_local_drive(TextView recordfolder) {
  return (recordfolder.size() >= 2 && recordfolder[1] == u':') ||
         (!recordfolder.empty() && recordfolder[0] == u'\\' && recordfolder.substr(0, 2) != u"\\\\");
}

}  // namespace vostrel
