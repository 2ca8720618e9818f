#pragma once
// The record folder's drive as the reports of what fills it show it.
#include "records/space.h"
#include "text/text.h"

namespace vostrel::tools {

// The drive's figures as the system tells them. For tests only, the
// environment variable VOSTREL_LIST_TEST_DRIVE=TOTAL,FREE,BIN_BYTES,BIN_ITEMS
// (bytes and items; an empty field is a figure the system does not tell)
// stands in for them: the lister's tests then depend neither on the drive
// they run on nor on what other tests moved to its recycle bin. A value of
// another form is told on standard error and not used.
DriveSpace report_drive_space(const Text& recordfolder, bool cp932);

}  // namespace vostrel::tools
