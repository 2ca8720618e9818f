// The cache list's memory stays proportional to its file, whatever the
// file holds: lines of many commas once cost an index entry per comma.
#include <gtest/gtest.h>

#include "catalogue/cache_list.h"
#include "catalogue/folder_list.h"
#include "memory/heap_counter.h"
#include "support/temp_folder.h"
#include "text/codepage.h"

namespace vostrel {
namespace {

// The heap peak is taken from just before the load, through the lookups, to the drop. A cost that
// grows with the commas in any of those three steps would therefore break the bound below.
TEST(CacheMemory, LoadingLookingUpAndDroppingStayWithinAFewTimesTheFile) {
  test::TempFolder dir;
  const Text record_folder = dir.make_folder(u"rec");
  // The second folder's name holds a comma, so one folder's path followed by ",B" can spell the
  // other's path; the last case depends on this.
  for (TextView name : {u"A", u"A,B"}) dir.make_folder(u"rec\\" + Text(name));
  FolderList folders;
  folders.point_at(record_folder);
  ASSERT_EQ(folders.count(), 2);

  const std::string path_of_a = encode_cp932(folders.entry(0));
  const std::string commas(4000, ',');
  struct Case {
    const char* name;
    std::string line;
    int lines;
  };
  const Case cases[] = {
      {"commas alone", commas, 200},
      {"commas after a folder's path", path_of_a + commas + "off", 200},
      {"one folder's many lines", path_of_a + ",B,Rec", 40000},
      {"lines of two folders at once", path_of_a + ",B" + commas + "off", 200},
  };
  for (const Case& c : cases) {
    std::string file;
    // Each line ends in CRLF, so the commas-alone case makes 200 × 4002 = 800,400 bytes.
    for (int i = 0; i < c.lines; ++i) file += c.line + "\r\n";
    dir.write(u"vostrel.tmp", file);

    CacheList cache;
    const size_t before = test::heap_in_use();
    test::reset_heap_peak();
    cache.load(dir / u"vostrel.tmp");
    EXPECT_EQ(cache.count(), c.lines) << c.name;
    for (int16_t n = 0; n < folders.count(); ++n) cache.find_cache_entry(n, folders);
    cache.drop(0, folders);
    const size_t used = test::heap_peak() - before;
    // For that file the bound is 3 × 800,400 + 65,536 = 2,466,736 bytes. The 65,536 part is slack
    // that does not grow with the file.
    EXPECT_LE(used, 3 * file.size() + 65536) << c.name << ": " << used << " bytes for a file of " << file.size();
  }
}

}  // namespace
}  // namespace vostrel
