// The plan to make room, on real record folders: what is never proposed,
// the order, keeping the newest of each series, the shortfall and a size of 0.
#include "records/plan.h"

#include <gtest/gtest.h>

#include "catalogue/folder_list.h"
#include "catalogue/series_key.h"
#include "records/series.h"
#include "support/temp_folder.h"
#include "text/codepage.h"

namespace vostrel {
namespace {

using test::TempFolder;

class PlanTest : public ::testing::Test {
 protected:
  struct Made {
    const char16_t* name;     // the folder name (its date is the start)
    const char16_t* title;    // nullptr: no metadata file
    const char16_t* protect;  // nullptr: no protect element
    unsigned video;           // bytes; 0: no video file
  };
  void make(const Made& m) {
    const Text name(m.name);
    dir.make_folder(u"rec\\" + name + u"\\ChpBmp0000");
    if (m.title) {
      Text text = u"<title>" + Text(m.title) + u"</title>\r\n<supplement></supplement>\r\n";
      if (m.protect) text += u"<protect>" + Text(m.protect) + u"</protect>\r\n";
      dir.write(u"rec\\" + name + u"\\" + name + u"-0.gno", encode_cp932(text));
    }
    if (m.video) dir.write(u"rec\\" + name + u"\\" + name + u".mpg", std::string(m.video, 'v'));
  }
  std::vector<Text> proposed(uint64_t target, int keep = 0, Plan* out = nullptr) {
    FolderList folders;
    folders.point_at(dir / u"rec");
    const Plan plan = make_plan(folders, {target, keep}, 20);
    std::vector<Text> names;
    for (const PlannedRecording& p : plan.proposed) names.push_back(p.record.name);
    if (out) *out = plan;
    return names;
  }
  TempFolder dir;
};

TEST_F(PlanTest, OnlyWhatIsSurelyAFinishedUnprotectedRecordingIsProposed) {
  const Made made[] = {
      {u"20-01-01-10-00-00-1-protected", u"P", u"1", 100},
      {u"20-01-02-10-00-00-1-recording", u"R", u"65535", 100},
      {u"20-01-03-10-00-00-1-negative", u"N", u"-1", 100},
      {u"20-01-04-10-00-00-1-nometadata", nullptr, nullptr, 100},
      {u"20-01-05-10-00-00-1-noprotect", u"X", nullptr, 100},
      {u"20-01-06-10-00-00-1-emptyprotect", u"E", u"", 100},
      {u"20-01-07-10-00-00-1-foreign", u"F", u"0", 100},
      {u"20-01-08-10-00-00-1-novideo", u"V", u"0", 0},
      {u"20-01-09-10-00-00-1-ok", u"O", u" 0 ", 100},
      {u"20-01-10-10-00-00-1-ok2", u"O2", u"0", 100},
  };
  for (const Made& m : made) make(m);
  dir.make_folder(u"rec\\20-01-07-10-00-00-1-foreign\\編集");
  Plan plan;
  EXPECT_EQ(proposed(1000, 0, &plan), (std::vector<Text>{u"20-01-09-10-00-00-1-ok", u"20-01-10-10-00-00-1-ok2"}));
  EXPECT_EQ(plan.bytes, 200u);
  EXPECT_EQ(plan.short_bytes, 800u);
  EXPECT_FALSE(plan.reaches_target());
  EXPECT_EQ(plan.proposed[0].series, u"O");
  EXPECT_EQ(*plan.proposed[0].record.video_bytes, 100u);
}

TEST_F(PlanTest, OldestFirstUntilTheTargetIsReached) {
  make({u"20-03-01-10-00-00-1-c", u"C", u"0", 100});
  make({u"20-01-01-10-00-00-1-a", u"A", u"0", 100});
  make({u"xx-undated-b", u"B", u"0", 100});  // no start: after every dated one
  make({u"20-02-01-10-00-00-1-b", u"B2", u"0", 100});
  EXPECT_EQ(proposed(150), (std::vector<Text>{u"20-01-01-10-00-00-1-a", u"20-02-01-10-00-00-1-b"}));
  EXPECT_EQ(proposed(100).size(), 1u);
  EXPECT_EQ(proposed(1000).back(), u"xx-undated-b");
  Plan plan;
  EXPECT_TRUE(proposed(0, 0, &plan).empty());
  EXPECT_TRUE(plan.reaches_target());
}

TEST_F(PlanTest, AProtectionSetNowIsHonoured) {
  make({u"20-01-01-10-00-00-1-a", u"A", u"0", 100});
  make({u"20-01-02-10-00-00-1-b", u"B", u"0", 100});
  FolderList folders;
  folders.point_at(dir / u"rec");
  make({u"20-01-01-10-00-00-1-a", u"A", u"1", 100});  // after the folder list was read
  const Plan plan = make_plan(folders, {1000, 0}, 20);
  ASSERT_EQ(plan.proposed.size(), 1u);
  EXPECT_EQ(plan.proposed[0].record.name, u"20-01-02-10-00-00-1-b");
}

TEST_F(PlanTest, TheNewestOfEachSeriesAreKept) {
  // Four episodes of one series, the newest of them protected (it still
  // counts among the newest), two of another, one without a title.
  make({u"20-01-01-10-00-00-1-d1", u"ドラマ 第1話", u"0", 100});
  make({u"20-01-08-10-00-00-1-d2", u"ドラマ 第2話", u"0", 100});
  make({u"20-01-15-10-00-00-1-d3", u"ドラマ　第３話「嵐」", u"0", 100});
  make({u"20-01-22-10-00-00-1-d4", u"【新】ドラマ 第4話", u"1", 100});
  make({u"20-01-02-10-00-00-1-n1", u"ニュース", u"0", 100});
  make({u"20-01-03-10-00-00-1-n2", u"ニュース", u"0", 100});
  make({u"20-01-04-10-00-00-1-u", u"", u"0", 100});
  Plan plan;
  EXPECT_EQ(proposed(10000, 2, &plan), (std::vector<Text>{u"20-01-01-10-00-00-1-d1", u"20-01-08-10-00-00-1-d2"}));
  EXPECT_EQ(plan.proposed[0].series, u"ドラマ");
  EXPECT_EQ(proposed(10000, 1).size(), 4u);  // d1 d2 d3 n1; the untitled one is a series of its own
  EXPECT_EQ(proposed(10000, 0).size(), 6u);
}

TEST_F(PlanTest, ANetworkRecordFolderGetsNoProposal) {
  FolderList folders;
  folders.point_at(u"\\\\server\\share\\rec");
  const Plan plan = make_plan(folders, {100, 0}, 20);
  EXPECT_TRUE(plan.proposed.empty());
  EXPECT_EQ(plan.short_bytes, 100u);
}

}  // namespace
}  // namespace vostrel
