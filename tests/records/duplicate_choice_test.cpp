// Which copies of a duplicate "一覧で選択" selects: the rule on groups of
// copies, then the health check's groups on real folders.
#include "records/duplicate_choice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/folder_list.h"
#include "records/duplicate_words.h"
#include "records/health_check.h"
#include "support/temp_folder.h"
#include "text/codepage.h"

namespace vostrel {
namespace {

constexpr uint64_t kGB = 1ull << 30;
constexpr Protection kOff = Protection::none;
constexpr Protection kProtected = Protection::protected_recording;
constexpr Protection kRecording = Protection::still_recording;

std::vector<Text> folders_of(const std::vector<DuplicateCopy>& copies) {
  std::vector<Text> names;
  for (const DuplicateCopy& c : copies) names.push_back(c.folder);
  return names;
}

// Copies a, b, c... in folder order; a size of 0 stands for a video that is
// missing, empty or of unknown size. The folder's order never decides.
TEST(DuplicateChoice, WhatIsSelectedAndWhatIsKept) {
  const struct {
    const char* name;
    std::vector<DuplicateCopy> copies;
    DuplicateRule rule;
    std::vector<Text> select;
    std::vector<Text> keep;
    int held_back;
  } cases[] = {
      {"the empty copy goes, first in folder order",
       {{u"a", 0, kOff}, {u"b", 3 * kGB, kOff}}, DuplicateRule::keeps_those_with_a_video, {u"a"}, {u"b"}, 0},
      {"the empty copy goes, last in folder order",
       {{u"a", 3 * kGB, kOff}, {u"b", 0, kOff}}, DuplicateRule::keeps_those_with_a_video, {u"b"}, {u"a"}, 0},
      {"every copy with a video stays, whatever its size",
       {{u"a", 1 * kGB, kOff}, {u"b", 0, kOff}, {u"c", 3 * kGB, kOff}}, DuplicateRule::keeps_those_with_a_video,
       {u"b"}, {u"a", u"c"}, 0},
      {"the strictly largest stays",
       {{u"a", 1 * kGB, kOff}, {u"b", 3 * kGB, kOff}, {u"c", 2 * kGB, kOff}}, DuplicateRule::keeps_the_largest,
       {u"a", u"c"}, {u"b"}, 0},
      {"one byte is enough", {{u"a", 3 * kGB + 1, kOff}, {u"b", 3 * kGB, kOff}}, DuplicateRule::keeps_the_largest,
       {u"b"}, {u"a"}, 0},
      {"a tie for the largest selects none",
       {{u"a", 3 * kGB, kOff}, {u"b", 3 * kGB, kOff}, {u"c", 1 * kGB, kOff}}, DuplicateRule::largest_tie, {},
       {u"a", u"b"}, 0},
      {"no copy has a video", {{u"a", 0, kOff}, {u"b", 0, kOff}}, DuplicateRule::no_copy_has_a_video, {}, {}, 0},
      {"a protected empty copy stays", {{u"a", 0, kProtected}, {u"b", 0, kOff}, {u"c", 3 * kGB, kOff}},
       DuplicateRule::keeps_those_with_a_video, {u"b"}, {u"c"}, 1},
      {"a protected smaller copy stays", {{u"a", 1 * kGB, kProtected}, {u"b", 3 * kGB, kOff}},
       DuplicateRule::keeps_the_largest, {}, {u"b"}, 1},
      {"a protected largest copy is kept", {{u"a", 3 * kGB, kProtected}, {u"b", 1 * kGB, kOff}},
       DuplicateRule::keeps_the_largest, {u"b"}, {u"a"}, 0},
      {"every copy protected", {{u"a", 1 * kGB, kProtected}, {u"b", 3 * kGB, kProtected}},
       DuplicateRule::keeps_the_largest, {}, {u"b"}, 1},
      {"a copy still recording is never selected", {{u"a", 0, kRecording}, {u"b", 3 * kGB, kOff}},
       DuplicateRule::keeps_those_with_a_video, {}, {u"b"}, 1},
      {"nor a smaller one", {{u"a", 1 * kGB, kRecording}, {u"b", 3 * kGB, kOff}}, DuplicateRule::keeps_the_largest,
       {}, {u"b"}, 1},
      // A video still being written may yet end short or broken.
      {"the largest is still recording", {{u"a", 1 * kGB, kOff}, {u"b", 3 * kGB, kRecording}},
       DuplicateRule::kept_still_recording, {}, {u"b"}, 0},
      {"the only copy with a video is still recording", {{u"a", 0, kOff}, {u"b", 3 * kGB, kRecording}},
       DuplicateRule::kept_still_recording, {}, {u"b"}, 0},
      {"another copy with a video is finished", {{u"a", 0, kOff}, {u"b", 3 * kGB, kRecording}, {u"c", 2 * kGB, kOff}},
       DuplicateRule::keeps_those_with_a_video, {u"a"}, {u"b", u"c"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DuplicateChoice choice = choose_duplicate_copies(c.copies);
    EXPECT_EQ(choice.rule, c.rule);
    EXPECT_EQ(choice.select, c.select);
    EXPECT_EQ(folders_of(choice.keep), c.keep);
    EXPECT_EQ(choice.held_back, c.held_back);
  }
}

// The window's state line after "一覧で選択" on a group: nothing when it
// selected some, else why, naming the copies by their part after the seconds.
TEST(DuplicateChoice, TheWindowSaysWhyAGroupSelectsNone) {
  const Text a = u"24-11-02-21-00-00-0-BS1";
  const Text b = u"24-11-02-21-00-00-1-BS1";
  const struct {
    const char* name;
    std::vector<DuplicateCopy> copies;
    Text said;
  } cases[] = {
      {"some selected", {{a, 0, kOff}, {b, 3 * kGB, kOff}}, u""},
      {"no video", {{a, 0, kOff}, {b, 0, kOff}},
       u"重複を選びませんでした。残すものを決められません: どのコピーも動画がないか空か大きさ不明です。"},
      {"the one to keep is recording", {{a, 1 * kGB, kOff}, {b, 3 * kGB, kRecording}},
       u"重複を選びませんでした。残すものを決められません: 残すはずの …-1-BS1 (3.0 GB) がまだ録画中です。"},
      {"the others are protected", {{a, 1 * kGB, kProtected}, {b, 3 * kGB, kOff}},
       u"重複を選びませんでした。残す …-1-BS1 (3.0 GB) のほかはプロテクトか録画中です。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(japanese_duplicate_not_selected(choose_duplicate_copies(c.copies)), c.said);
  }
}

// Real folders through the health check: the duplicate key needs the same
// channel, and the finding carries what to select.
class DuplicateFolders : public ::testing::Test {
 protected:
  struct Made {
    const char16_t* name;
    const char16_t* title;
    std::optional<size_t> video;  // none: no video file
    const char16_t* protect = u"0";
  };
  void make(const Made& m) {
    const Text name(m.name);
    dir.make_folder(rec + u"\\" + name + u"\\ChpBmp0000");
    dir.write(rec + u"\\" + name + u"\\" + name + u"-0.gno",
              encode_cp932(u"<title>" + Text(m.title) + u"</title>\r\n<supplement></supplement>\r\n<protect>" +
                           Text(m.protect) + u"</protect>\r\n"));
    if (m.video) dir.write(rec + u"\\" + name + u"\\" + name + u".mpg", std::string(*m.video, 'v'));
  }
  std::vector<Finding> duplicates() {
    FolderList folders;
    folders.point_at(dir / rec);
    std::vector<Finding> found;
    for (Finding& f : check_record_folder_health(folders, 1'700'000'000).findings) {
      if (f.kind == FindingKind::duplicate) found.push_back(std::move(f));
    }
    return found;
  }
  test::TempFolder dir;
  Text rec = u"rec";  // the record folder below dir
};

// The same title at the same minute on two channels is two broadcasts, and a
// failed copy on one of them is no copy of the other.
TEST_F(DuplicateFolders, TwoChannelsAreTwoProgrammes) {
  make({u"24-11-02-21-00-00-0-NHK総合", u"ニュース", 0});
  make({u"24-11-02-21-00-00-1-BS1", u"ニュース", 3000});
  EXPECT_TRUE(duplicates().empty());
}

TEST_F(DuplicateFolders, OnOneChannelTheFailedCopyIsSelectedAndTheGoodOneKept) {
  make({u"24-11-02-21-00-00-0-BS1", u"ニュース", 3000});
  make({u"24-11-02-21-00-00-1-BS1", u"ニュース", 0});
  make({u"24-11-02-21-00-00-2-BS1", u"ニュース", std::nullopt});
  const std::vector<Finding> found = duplicates();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].folder, u"24-11-02-21-00-00-0-BS1");
  EXPECT_EQ(found[0].duplicate.rule, DuplicateRule::keeps_those_with_a_video);
  EXPECT_EQ(found[0].duplicate.select, (std::vector<Text>{u"24-11-02-21-00-00-1-BS1", u"24-11-02-21-00-00-2-BS1"}));
  ASSERT_EQ(found[0].duplicate.keep.size(), 1u);
  EXPECT_EQ(found[0].duplicate.keep[0].folder, u"24-11-02-21-00-00-0-BS1");
  EXPECT_EQ(found[0].duplicate.keep[0].video_bytes, 3000u);
}

TEST_F(DuplicateFolders, WhatMakesAGroup) {
  const struct {
    const char* name;
    std::vector<Made> made;
    size_t groups;
  } cases[] = {
      {"the same channel on two tuners",
       {{u"24-11-02-21-00-00-0-BS1", u"映画", 10}, {u"24-11-02-21-00-00-1-BS1", u"映画", 20}}, 1},
      {"another minute", {{u"24-11-02-21-00-00-0-BS1", u"映画", 10}, {u"24-11-02-21-01-00-0-BS1", u"映画", 20}}, 0},
      {"another title", {{u"24-11-02-21-00-00-0-BS1", u"映画", 10}, {u"24-11-02-21-00-00-1-BS1", u"映画２", 20}}, 0},
      // A name that does not say its channel is never a duplicate of anything.
      {"no channel in the names", {{u"24-11-02-21-00-00-A", u"映画", 10}, {u"24-11-02-21-00-00-B", u"映画", 20}}, 0},
      {"one name without a channel",
       {{u"24-11-02-21-00-00-0-BS1", u"映画", 10}, {u"24-11-02-21-00-00-1-", u"映画", 20}}, 0},
  };
  char16_t n = u'a';
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rec = u"rec-" + Text(1, n++);  // a record folder of its own
    for (const Made& m : c.made) make(m);
    EXPECT_EQ(duplicates().size(), c.groups);
  }
}

TEST_F(DuplicateFolders, AProtectedOrRecordingCopyIsNeverSelected) {
  make({u"24-11-02-21-00-00-0-BS1", u"ニュース", 0, u"1"});
  make({u"24-11-02-21-00-00-1-BS1", u"ニュース", 0, u"65535"});
  make({u"24-11-02-21-00-00-2-BS1", u"ニュース", 3000});
  const std::vector<Finding> found = duplicates();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].duplicate.select.empty());
  EXPECT_EQ(found[0].duplicate.held_back, 2);
}

}  // namespace
}  // namespace vostrel
