#pragma once
// A small record folder written by hand for the check's tests, one recording
// folder per case, with the settings file that names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "text/codepage.h"
#include "text/lines.h"
#include "tools/tool_runs.h"

namespace vostrel::test {

class CheckFolder {
 public:
  CheckFolder() {
    EXPECT_TRUE(write_lines(runs.folder() / u"vostrel.ini", {u"Dir=" + runs.record_folder(), u"列長20"}));
  }

  static std::string metadata(TextView title, TextView protect = u"0") {
    return encode_cp932(u"<title>" + Text(title) + u"</title>\r\n<supplement>字幕</supplement>\r\n<protect>" +
                        Text(protect) + u"</protect>\r\n<filename>x.mpg</filename>\r\n");
  }

  // A recording with a metadata file (none when empty), a video of the given
  // size (none when empty) and ChpBmp0000 with one picture.
  Text add(TextView name, std::optional<std::string> metadata_bytes, std::optional<size_t> video = 4) const {
    const Text folder = u"rec\\" + Text(name);
    runs.folder().make_folder(folder + u"\\ChpBmp0000");
    runs.folder().write(folder + u"\\ChpBmp0000\\0000.bmp", "BM");
    if (metadata_bytes) runs.folder().write(folder + u"\\" + Text(name) + u"-0.gno", *metadata_bytes);
    if (video) runs.folder().write(folder + u"\\" + Text(name) + u".mpg", std::string(*video, 'v'));
    return runs.record_folder() + u"\\" + Text(name);
  }

  ToolRuns runs;
};

// The check opens vostrel.tmp by bare name, as the program does: a test that
// runs it in this process runs it in the working folder.
class InWorkingFolder {
 public:
  explicit InWorkingFolder(const Text& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(fs_path(folder));
  }
  ~InWorkingFolder() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

}  // namespace vostrel::test
