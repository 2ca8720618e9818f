/*
 * Checks the record folder before a disk report and words the reports' warnings. Each warning goes
 * to write_message with the caller's cp932 choice.
 */
#include "tools/lister/report_folder.h"

#include "catalogue/folder_entries.h"
#include "catalogue/scan.h"
#include "tools/lister/console.h"

namespace vostrel::tools {

bool read_report_folder(FolderList& folders, const Text& recordfolder, bool cp932) {
  folders.point_at(recordfolder);
  // An empty list is refused before completeness is checked, so a folder with no subfolders gets
  // the nothing-to-process message and not the could-not-be-read one.
  if (folders.count() == 0) {
    write_message(nothing_to_process_message(recordfolder), cp932);
    return false;
  }
  if (!folders.complete()) {
    write_message(u"vostrel-list: " + recordfolder + u" could not be read to its end, so there is no report", cp932);
    return false;
  }
  return true;
}

void tell_folders_left_out(const FolderList& folders, bool cp932) {
  if (folders.omitted() > 0) write_message(folders_left_out_message(folders.count(), folders.omitted()), cp932);
}

void tell_video_unknown(TextView folder_name, uint32_t error, bool cp932) {
  write_message(u"vostrel-list: the size of " + Text(folder_name) + u".mpg cannot be read (" +
                    system_error_text(error) + u"), so it is counted nowhere",
                cp932);
}

}  // namespace vostrel::tools
