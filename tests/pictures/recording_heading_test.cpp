// The pictures window's top line: what each part of it comes from, and what
// it says when a part is not known.
#include "pictures/recording_heading.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vostrel {
namespace {

// The heading joins the title, the start as YY/MM/DD HH:MM, the channel and the video size,
// separated by ideographic spaces. Each part that is not known is dropped, except a missing or
// empty title, which becomes (タイトルなし).
TEST(RecordingHeading, PartsAndWhatIsLeftOut) {
  struct Case {
    const char* what;
    TextView folder;
    TextView metadata;
    std::optional<uint64_t> video;
    TextView expected;
  };
  // Worked sizes: uint64_t{3} << 30 is 3 GiB and shows as 3.0 GB, and 1 << 29 shows as 0.5 GB.
  // std::nullopt leaves the size out, while 0 still shows 0.0 GB. When the folder name holds no
  // start, the metadata's start_date gives it.
  const Case cases[] = {
      {"every part", u"24-11-02-21-00-00-0-NHK総合", u"<title>大河ドラマ</title>", uint64_t{3} << 30,
       u"大河ドラマ　24/11/02 21:00　NHK総合　3.0 GB"},
      {"no title element", u"24-11-02-21-00-00-0-NHK総合", u"", uint64_t{1} << 29,
       u"(タイトルなし)　24/11/02 21:00　NHK総合　0.5 GB"},
      {"an empty title", u"24-11-02-21-00-00-0-NHK総合", u"<title></title>", std::nullopt,
       u"(タイトルなし)　24/11/02 21:00　NHK総合"},
      {"a name without a channel", u"24-11-02-21-00-00", u"<title>t</title>", std::nullopt, u"t　24/11/02 21:00"},
      {"a name that is no start: the metadata's", u"録画",
       u"<title>t</title><start_date>20241102...........................2100</start_date>", std::nullopt,
       u"t　24/11/02 21:00"},
      {"no start anywhere", u"録画", u"<title>t</title>", uint64_t{0}, u"t　0.0 GB"},
  };
  // c.what names the failing case in the test output.
  for (const Case& c : cases) {
    EXPECT_EQ(recording_heading(c.folder, c.metadata, c.video), c.expected) << c.what;
  }
}

// Reads the heading from a real folder: the title comes from the -0.gno file beside the .mpg,
// whose size is measured. The call is given the full folder path and the record folder's length.
TEST(RecordingHeading, ReadFromTheFolder) {
  test::TempFolder dir;
  const Text name = u"24-11-02-21-00-00-0-BS1";
  dir.make_folder(u"rec\\" + name);
  dir.write(u"rec\\" + name + u"\\" + name + u"-0.gno", "<title>news</title>");
  // 1024 bytes is about a millionth of a GiB, so the heading rounds it to 0.0 GB.
  dir.write(u"rec\\" + name + u"\\" + name + u".mpg", std::string(1024, 'v'));
  const Text record_folder = dir / u"rec";
  EXPECT_EQ(read_recording_heading(record_folder + u"\\" + name, record_folder.size()),
            u"news　24/11/02 21:00　BS1　0.0 GB");
  // A folder that has gone: what its name says.
  EXPECT_EQ(read_recording_heading(record_folder + u"\\24-11-03-21-00-00-0-BS1", record_folder.size()),
            u"(タイトルなし)　24/11/03 21:00　BS1");
}

}  // namespace
}  // namespace vostrel
