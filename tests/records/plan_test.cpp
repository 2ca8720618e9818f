// The plan to make room, on real record folders: what is never proposed,
// the order, keeping the newest of each series, the shortfall and a size of 0.
#include "records/plan.h"

#include <gtest/gtest.h>

#include "catalogue/folder_list.h"
#include <atomic>
#include <filesystem>

#include "records/record_folder_report.h"
#include "support/temp_folder.h"
#include "text/codepage.h"
#include "text/file_faults.h"

namespace vostrel {
namespace {

using test::TempFolder;

class PlanTest : public ::testing::Test {
 protected:
  static constexpr int kNoVideo = -1;
  struct Made {
    const char16_t* name;     // the folder name (its date is the start)
    const char16_t* title;    // nullptr: no metadata file
    const char16_t* protect;  // nullptr: no protect element
    int video;                // bytes; kNoVideo: no video file
  };
  void make(const Made& m) {
    const Text name(m.name);
    dir.make_folder(u"rec\\" + name + u"\\ChpBmp0000");
    if (m.title) {
      Text text = u"<title>" + Text(m.title) + u"</title>\r\n<supplement></supplement>\r\n";
      if (m.protect) text += u"<protect>" + Text(m.protect) + u"</protect>\r\n";
      dir.write(u"rec\\" + name + u"\\" + name + u"-0.gno", encode_cp932(text));
    }
    if (m.video != kNoVideo) dir.write(video_of(name), std::string(static_cast<size_t>(m.video), 'v'));
  }
  Text video_of(const Text& name) const { return u"rec\\" + name + u"\\" + name + u".mpg"; }
  std::vector<Text> proposed(uint64_t target, int keep = 0, Plan* out = nullptr) {
    FolderList folders;
    folders.point_at(dir / u"rec");
    const Plan plan = make_plan(folders, {target, keep}, 20);
    if (out) *out = plan;
    return names_of(plan);
  }
  // The same from the records that the record folder window reads first.
  std::vector<Text> proposed_from_records(uint64_t target, int keep) {
    FolderList folders;
    folders.point_at(dir / u"rec");
    RecordFolderSnapshot snapshot{folders.folder(), {}, {}, 20, 0};
    for (int i = 0; i < folders.count(); ++i) snapshot.folder_names.emplace_back(folders.name(i));
    const std::atomic<bool> stop{false};
    RecordFolderReport report = read_recordings(snapshot, stop, {});
    return names_of(make_plan(folders.folder(), std::move(report.records), {target, keep}, 20));
  }
  static std::vector<Text> names_of(const Plan& plan) {
    std::vector<Text> names;
    for (const PlannedRecording& p : plan.proposed) names.push_back(p.record.name);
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
      {u"20-01-08-10-00-00-1-novideo", u"V", u"0", kNoVideo},
      {u"20-01-08-11-00-00-1-emptyvideo", u"V", u"0", 0},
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
  make({u"20-01-01-10-00-00-1-d1", u"相棒 第1話", u"0", 100});
  make({u"20-01-08-10-00-00-1-d2", u"相棒 第2話", u"0", 100});
  make({u"20-01-15-10-00-00-1-d3", u"相棒　第３話「嵐」", u"0", 100});
  make({u"20-01-22-10-00-00-1-d4", u"【新】相棒 第4話", u"1", 100});
  make({u"20-01-02-10-00-00-1-n1", u"ニュース", u"0", 100});
  make({u"20-01-03-10-00-00-1-n2", u"ニュース", u"0", 100});
  make({u"20-01-04-10-00-00-1-u", u"", u"0", 100});
  Plan plan;
  EXPECT_EQ(proposed(10000, 2, &plan), (std::vector<Text>{u"20-01-01-10-00-00-1-d1", u"20-01-08-10-00-00-1-d2"}));
  EXPECT_EQ(plan.proposed[0].series, u"相棒");
  EXPECT_EQ(proposed(10000, 1).size(), 4u);  // d1 d2 d3 n1; the untitled one is a series of its own
  EXPECT_EQ(proposed(10000, 0).size(), 6u);
  EXPECT_EQ(proposed_from_records(10000, 2), proposed(10000, 2));
  EXPECT_EQ(proposed_from_records(10000, 1), proposed(10000, 1));
}

// Only a recording that holds a programme takes a place among the newest of
// its series: a failed newest episode must not leave every playable one to
// be proposed. Each case: the same series of three, its newest as given,
// kept the newest one; the plan read from the folders and from the records
// the window reads.
TEST_F(PlanTest, OnlyARecordingThatHoldsAProgrammeCountsAmongTheNewest) {
  const Text e1 = u"20-01-01-10-00-00-0-e1";
  const Text e2 = u"20-01-08-10-00-00-0-e2";
  const Text e3 = u"20-01-15-10-00-00-0-e3";
  struct Case {
    const char* what;
    Made newest;
    bool unreadable_size = false;
    std::vector<Text> expected;
  };
  const Case cases[] = {
      {"a playable newest", {u"20-01-22-10-00-00-0-e4", u"相棒 第4話", u"0", 100}, false, {e1, e2, e3}},
      {"a protected newest still counts", {u"20-01-22-10-00-00-0-e4", u"相棒 第4話", u"1", 100}, false, {e1, e2, e3}},
      {"an empty video", {u"20-01-22-10-00-00-0-e4", u"相棒 第4話", u"0", 0}, false, {e1, e2}},
      {"no video", {u"20-01-22-10-00-00-0-e4", u"相棒 第4話", u"0", kNoVideo}, false, {e1, e2}},
      {"still recording", {u"20-01-22-10-00-00-0-e4", u"相棒 第4話", u"65535", 100}, false, {e1, e2}},
      {"a video whose size cannot be read", {u"20-01-22-10-00-00-0-e4", u"相棒 第4話", u"0", 100}, true, {e1, e2}},
      // With no start it cannot be ranked: it stays, and so does the newest dated one.
      {"no start", {u"xx-undated-e4", u"相棒 第4話", u"0", 100}, false, {e1, e2}},
  };
  make({e1.c_str(), u"相棒 第1話", u"0", 100});
  make({e2.c_str(), u"相棒 第2話", u"0", 100});
  make({e3.c_str(), u"相棒 第3話", u"0", 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.newest);
    if (c.unreadable_size) inject_unreadable_size(dir / video_of(c.newest.name));
    EXPECT_EQ(proposed(10000, 1), c.expected);
    EXPECT_EQ(proposed_from_records(10000, 1), c.expected);
    inject_unreadable_size({});
    std::filesystem::remove_all(test::fs_path(dir / (u"rec\\" + Text(c.newest.name))));
  }
}

// As a user met it: three episodes, and a second, failed recording of the
// third at the same start on another tuner, whose folder comes later.
TEST_F(PlanTest, AFailedCopyOfTheNewestEpisodeDoesNotLetTheGoodOneBeProposed) {
  make({u"24-05-01-21-00-00-0-NHK", u"相棒 第1話", u"0", 200});
  make({u"24-05-08-21-00-00-0-NHK", u"相棒 第2話", u"0", 200});
  make({u"24-05-15-21-00-00-0-NHK", u"相棒 第3話", u"0", 200});
  make({u"24-05-15-21-00-00-1-BS", u"相棒 第3話", u"0", 0});
  const std::vector<Text> expected = {u"24-05-01-21-00-00-0-NHK", u"24-05-08-21-00-00-0-NHK"};
  Plan plan;
  EXPECT_EQ(proposed(1000, 1, &plan), expected);
  EXPECT_EQ(plan.short_bytes, 600u);
  EXPECT_EQ(proposed_from_records(1000, 1), expected);
}

// Of equal starts the higher folder index is the newer; a later start is
// newer whatever the folder index.
TEST_F(PlanTest, TheNewerOfTwoIsTheLaterStartThenTheHigherFolderIndex) {
  make({u"20-02-01-10-00-00-0-a", u"相棒 #2", u"0", 100});  // index 0, the later start
  make({u"20-01-01-10-00-00-1-b", u"相棒 #1", u"0", 100});  // index 1
  make({u"20-01-01-10-00-00-2-c", u"相棒 #1", u"0", 100});  // index 2, the same start as b
  EXPECT_EQ(proposed(1000, 2), (std::vector<Text>{u"20-01-01-10-00-00-1-b"}));
  EXPECT_EQ(proposed(1000, 1), (std::vector<Text>{u"20-01-01-10-00-00-1-b", u"20-01-01-10-00-00-2-c"}));
  EXPECT_EQ(proposed_from_records(1000, 2), proposed(1000, 2));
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
