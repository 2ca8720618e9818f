#pragma once
// A record folder written by hand for the reports of what fills the disk:
// recordings with the metadata files and video sizes a case needs (videos
// are sparse, so gigabytes of them take no disk space), and the settings
// file that names it.
#include <cstdint>
#include <optional>
#include <string>

#include "tools/check_folder.h"
#include "tools/make-recordings/sparse_file.h"
#include "tools/make-recordings/tool_paths.h"

namespace vostrel::test {

inline constexpr uint64_t kMiB = uint64_t{1} << 20;
inline constexpr uint64_t kGiB = uint64_t{1} << 30;

class SpaceFolder {
 public:
  // With recycle_bin, the settings say ゴミ箱=1: deleted recordings go to the recycle bin.
  explicit SpaceFolder(bool recycle_bin = false) {
    write_settings(recycle_bin);
    runs.folder().make_folder(u"rec");
  }

  void write_settings(bool recycle_bin) const {
    std::vector<Text> settings = {u"Dir=" + runs.record_folder(), u"列長20"};
    if (recycle_bin) settings.push_back(u"ゴミ箱=1");
    EXPECT_TRUE(write_lines(runs.folder() / u"vostrel.ini", settings));
  }

  // The metadata file of the check's tests: a title, a supplement, a protect value, a file name.
  static std::string metadata(TextView title, TextView protect = u"0") { return CheckFolder::metadata(title, protect); }

  // A recording folder with ChpBmp0000, the metadata file when there is one
  // and a video of that many bytes when there is one.
  Text add(TextView name, std::optional<std::string> metadata_bytes, std::optional<uint64_t> video) const {
    runs.folder().make_folder(u"rec\\" + Text(name) + u"\\ChpBmp0000");
    const Text recording = runs.record_folder() + u"\\" + Text(name);
    if (metadata_bytes) runs.folder().write(u"rec\\" + Text(name) + u"\\" + Text(name) + u"-0.gno", *metadata_bytes);
    if (video) tools::write_sparse_file(tools::to_fs_path(recording + u"\\" + Text(name) + u".mpg"), *video);
    return recording;
  }

  ToolRuns runs;
};

}  // namespace vostrel::test
