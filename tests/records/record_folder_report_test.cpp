// The record folder window's two rounds of reading, against what the lister
// makes of the same folder: the first round's records must be the lister's
// records, and the second round's findings its check's.
#include "records/record_folder_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "catalogue/folder_list.h"
#include "records/health_check.h"
#include "support/temp_folder.h"
#include "text/codepage.h"
#include "text/file_faults.h"

namespace vostrel {
namespace {

std::string metadata(TextView title, TextView protect) {
  return encode_cp932(u"<title>" + Text(title) + u"</title>\r\n<protect>" + Text(protect) + u"</protect>\r\n");
}

class RecordFolderReading : public ::testing::Test {
 protected:
  void SetUp() override {
    // A series of two with a duplicate of its first, a recording without
    // metadata, one with an empty video, one without a video, one whose
    // metadata the edit refuses and one whose video's size cannot be read.
    add(u"20-01-01-10-00-00-0-A", metadata(u"相棒 第1話", u"0"), 300);
    add(u"20-01-01-10-00-00-1-A", metadata(u"相棒 第1話", u"0"), 10);
    add(u"20-01-02-10-00-00-0-A", metadata(u"相棒 第2話", u"1"), 200);
    add(u"20-01-03-10-00-00-0-A", std::nullopt, 50);
    add(u"20-01-04-10-00-00-0-A", metadata(u"ニュース", u"0"), 0);
    add(u"20-01-05-10-00-00-0-A", metadata(u"天気", u"0"), std::nullopt);
    add(u"20-01-06-10-00-00-0-A", "<title>\x82",
        10);  // cut in the middle of a double-byte character
    add(u"20-01-07-10-00-00-0-A", metadata(u"映像の世紀", u"0"), 70);
    inject_unreadable_size(folder / u"rec\\20-01-07-10-00-00-0-A\\20-01-07-10-00-00-0-A.mpg");
    folders.point_at(folder / u"rec");
    snapshot.recordfolder = folders.folder();
    for (int i = 0; i < folders.count(); ++i) snapshot.folder_names.emplace_back(folders.name(i));
    snapshot.title_width = 20;
    snapshot.now = 1'700'000'000;
  }
  void TearDown() override { inject_unreadable_size({}); }

  void add(TextView name, std::optional<std::string> metadata_bytes, std::optional<size_t> video) {
    const Text at = u"rec\\" + Text(name);
    folder.make_folder(at);
    if (metadata_bytes) folder.write(at + u"\\" + Text(name) + u"-0.gno", *metadata_bytes);
    if (video) folder.write(at + u"\\" + Text(name) + u".mpg", std::string(*video, 'v'));
  }

  test::TempFolder folder;
  FolderList folders;
  RecordFolderSnapshot snapshot;
  std::atomic<bool> stop{false};
};

TEST_F(RecordFolderReading, FirstRoundMakesTheListersRecordsAndSeries) {
  std::vector<int> progress;
  const RecordFolderReport report = read_recordings(snapshot, stop, [&](int done, int total) {
    EXPECT_EQ(total, 8);
    progress.push_back(done);
  });
  ASSERT_TRUE(report.complete);
  EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  ASSERT_EQ(report.records.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const RecordingRecord &got = report.records[static_cast<size_t>(i)];
    const RecordingRecord want = read_recording_record(folders, i, snapshot.title_width);
    EXPECT_EQ(got.index, want.index);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.title, want.title);
    EXPECT_EQ(got.protect, want.protect);
    EXPECT_STREQ(got.status, want.status);
    EXPECT_EQ(got.line, want.line);
    EXPECT_EQ(got.video_bytes, want.video_bytes);
    EXPECT_EQ(got.video_error, want.video_error);
  }
  // No video and a size that cannot be read are told apart; neither counts.
  EXPECT_FALSE(report.records[5].video_bytes);
  EXPECT_FALSE(report.records[5].video_unknown());
  EXPECT_FALSE(report.records[7].video_bytes);
  EXPECT_TRUE(report.records[7].video_unknown());
  EXPECT_EQ(report.records[4].video_bytes, 0u);
  EXPECT_EQ(report.recording_bytes, 300u + 200 + 50 + 10 + 10);
  EXPECT_TRUE(report.findings.empty());  // the second round's
  ASSERT_FALSE(report.series.empty());
  EXPECT_EQ(report.series[0].title, u"相棒");
  EXPECT_EQ(report.series[0].count, 3);
}

TEST_F(RecordFolderReading, SecondRoundFindsWhatTheListersCheckFinds) {
  const RecordFolderHealth lister = check_record_folder_health(folders, snapshot.now);
  const auto kinds_and_folders = [](const std::vector<Finding>& list) {
    std::vector<std::tuple<FindingKind, Text, ReadStatus, EditRefusalKind, uint32_t, std::vector<Text>>> out;
    for (const Finding& f : list) {
      out.emplace_back(f.kind, f.folder, f.read, f.edit.kind, f.error, f.duplicate.select);
    }
    return out;
  };
  // The fixture shows every kind a recording folder can have but the stuck
  // and the undeletable ones, so that the comparison means something.
  std::vector<FindingKind> kinds;
  for (const Finding& f : lister.findings) kinds.push_back(f.kind);
  for (FindingKind kind : {FindingKind::no_metadata, FindingKind::bad_metadata, FindingKind::no_video,
                           FindingKind::empty_video, FindingKind::video_unknown, FindingKind::duplicate}) {
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind_name(kind);
  }
  // The duplicate's smaller copy is what it selects, in both.
  for (const Finding& f : lister.findings) {
    if (f.kind == FindingKind::duplicate) {
      EXPECT_EQ(f.duplicate.select, std::vector<Text>{u"20-01-01-10-00-00-1-A"});
    }
  }
  // A video whose size cannot be read is neither missing nor empty.
  std::vector<const Finding*> unknown;
  for (const Finding& f : lister.findings) {
    if (f.folder == u"20-01-07-10-00-00-0-A" && f.kind != FindingKind::bad_metadata) unknown.push_back(&f);
  }
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_EQ(unknown[0]->kind, FindingKind::video_unknown);
  EXPECT_EQ(unknown[0]->file, u"20-01-07-10-00-00-0-A.mpg");
  EXPECT_NE(unknown[0]->error, 0u);

  // Reading every metadata file itself; with those the first round kept; and
  // with some of them not kept (past the limit), read again.
  for (const int kept_from_first_round : {0, 1, 2}) {
    SCOPED_TRACE(kept_from_first_round);
    KeptMetadata kept;
    if (kept_from_first_round > 0) {
      ASSERT_TRUE(read_recordings(snapshot, stop, nullptr, &kept).complete);
      ASSERT_EQ(kept.size(), 8u);
      ASSERT_TRUE(kept[3]);  // it has no metadata file: its failure is kept
      EXPECT_FALSE(kept[3]->ok());
      if (kept_from_first_round == 2) {
        kept[0].reset();
        kept[6].reset();
      }
    }
    const std::optional<std::vector<Finding>> findings =
        check_recordings(snapshot, stop, nullptr, kept_from_first_round > 0 ? &kept : nullptr);
    ASSERT_TRUE(findings);
    EXPECT_EQ(kinds_and_folders(*findings), kinds_and_folders(lister.findings));
  }
}

TEST_F(RecordFolderReading, ARecordCarriesTheFolderIndexOfItsName) {
  // The main window leaves out the folders whose recordings have no line.
  RecordFolderSnapshot some = snapshot;
  some.folder_names = {Text(folders.name(0)), Text(folders.name(2)), Text(folders.name(5))};
  some.folder_indexes = {0, 2, 5};
  const RecordFolderReport report = read_recordings(some, stop, nullptr);
  ASSERT_EQ(report.records.size(), 3u);
  for (const RecordingRecord& r : report.records) {
    SCOPED_TRACE(to_utf8(r.name));
    ASSERT_LT(r.index, folders.count());
    EXPECT_EQ(folders.name(r.index), r.name);
  }
}

TEST_F(RecordFolderReading, AStoppedRoundGivesNothing) {
  stop = true;
  EXPECT_FALSE(read_recordings(snapshot, stop, nullptr).complete);
  EXPECT_TRUE(read_recordings(snapshot, stop, nullptr).records.empty());
  EXPECT_FALSE(check_recordings(snapshot, stop, nullptr));
}

}  // namespace
}  // namespace vostrel
