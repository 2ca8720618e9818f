#pragma once
// The record folder as the reports of what fills the disk read it: whole, or
// not at all.
#include <cstdint>

#include "catalogue/folder_list.h"
#include "text/text.h"

namespace vostrel::tools {

// Points the list at the record folder. False, with the message printed,
// when it has no subfolders or could not be read to its end: figures of a
// part of the folder would pass for the whole, and a plan would propose
// newer recordings than the ones it did not see.
bool read_report_folder(FolderList& folders, const Text& recordfolder, bool cp932);

// After the report: the folders past the 10,000th, which no report counts.
void tell_folders_left_out(const FolderList& folders, bool cp932);

// A video whose size could not be had (the system's error): not missing, not
// empty, and in no figure; said on standard error as it is met.
void tell_video_unknown(TextView folder_name, uint32_t error, bool cp932);

}  // namespace vostrel::tools
