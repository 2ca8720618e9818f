// Off Windows a program path is the file system's path, with backslashes
// or slashes: absolute when it begins with one, and local as the folder
// list reads it. Two at the start are a network path's form, never local;
// a drive letter stands for a local drive as on Windows.
#include "catalogue/local_drive.h"

namespace vostrel {
namespace {

bool is_separator(char16_t c) { return c == u'\\' || c == u'/'; }

}  // namespace

bool is_local_drive(TextView recordfolder) {
  if (recordfolder.size() >= 2 && recordfolder[1] == u':') return true;
  return !recordfolder.empty() && is_separator(recordfolder[0]) &&
         !(recordfolder.size() >= 2 && is_separator(recordfolder[1]));
}

}  // namespace vostrel
