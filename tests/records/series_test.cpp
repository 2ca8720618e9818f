// Series rows and the space figures from records made in the test.
#include "records/series.h"

#include <gtest/gtest.h>

#include "records/space.h"

namespace vostrel {
namespace {

RecordingRecord record(int index, std::optional<Text> title, std::optional<Text> start, uint64_t bytes,
                       std::optional<int32_t> protect = 0) {
  RecordingRecord r;
  r.index = index;
  r.name = u"r" + Text(1, static_cast<char16_t>(u'0' + index));
  r.title = std::move(title);
  r.start = std::move(start);
  r.video_bytes = bytes;
  r.protect = protect;
  return r;
}

TEST(Series, RowsGroupTheEpisodesAndSortByBytes) {
  const std::vector<RecordingRecord> records = {
      record(0, u"[字]ニュースウオッチ９", u"2020-01-01T21:00", 10),
      record(1, u"ニュースウオッチ９［字］", u"2020-01-02T21:00", 10, 1),
      record(2, u"ＮＨＫ杯（男子）", u"2020-01-03T10:00", 5),
      record(3, u"NHK杯（女子）", u"2020-01-04T10:00", 5, 65535),
      record(4, std::nullopt, u"2020-01-05T10:00", 7),  // no metadata
      record(5, u"★", std::nullopt, 1),                // nothing but a mark: no key
      record(6, u"ｎｅｗｓ ＷＥＥＫＬＹ #2", u"2020-01-06T10:00", 30),
      record(7, u"News Weekly #3", std::nullopt, 1),  // no start: the newest
  };
  const std::vector<SeriesRow> rows = series_rows(records);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].title, u"News Weekly");  // width and case fold together; the newest names it
  EXPECT_EQ(rows[0].count, 2);
  EXPECT_EQ(rows[0].bytes, 31u);
  EXPECT_EQ(rows[0].oldest, u"2020-01-06T10:00");
  EXPECT_EQ(rows[0].newest, u"2020-01-06T10:00");
  EXPECT_EQ(rows[1].title, u"ニュースウオッチ９");
  EXPECT_EQ(rows[1].count, 2);
  EXPECT_EQ(rows[1].protected_count, 1);
  EXPECT_EQ(rows[1].folder_names, (std::vector<Text>{u"r0", u"r1"}));
  EXPECT_EQ(rows[2].title, kUntitledSeries);
  EXPECT_EQ(rows[2].count, 2);
  EXPECT_EQ(rows[2].bytes, 8u);
  // The two cups stay apart; equal bytes go by title.
  EXPECT_EQ(rows[3].title, u"NHK杯（女子）");
  EXPECT_EQ(rows[3].recording_count, 1);
  EXPECT_EQ(rows[4].title, u"ＮＨＫ杯（男子）");
}

TEST(Space, TheOtherUsedSpaceIsNeverNegative) {
  const uint64_t gib = uint64_t{1} << 30;
  SpaceFigures f = space_figures(3, 40 * gib, {100 * gib, 30 * gib, 10 * gib, 4});
  EXPECT_EQ(f.other_bytes, 20 * gib);
  EXPECT_FALSE(f.recordings_exceed_used);
  // Sparse videos: more than the drive uses.
  f = space_figures(1, 5 * gib, {100 * gib, 99 * gib, std::nullopt, std::nullopt});
  EXPECT_EQ(f.other_bytes, 0u);
  EXPECT_TRUE(f.recordings_exceed_used);
  EXPECT_EQ(f.recording_bytes, 5 * gib);  // 64-bit sums
  f = space_figures(1, 1, {std::nullopt, 5, std::nullopt, std::nullopt});
  EXPECT_FALSE(f.other_bytes);
}

}  // namespace
}  // namespace vostrel
