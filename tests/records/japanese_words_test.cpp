// The record folder window's words: a stuck recording's reason with the date
// as the main list writes it, a line of advice for every kind of finding the
// window shows, and the plan's summary, on a network path too.
#include "records/japanese_words.h"

#include <gtest/gtest.h>

#include "support/byte_sizes.h"

namespace vostrel {
namespace {

using test::kGiB;

// listed_date turns a start of the form YYYY-MM-DDTHH:MM into YY/MM/DD HH:MM, dropping the
// century, so 2099 shows as 99. It gives empty text when there is no start and returns any other
// text unchanged.
TEST(JapaneseWords, DatesAsTheMainListWritesThem) {
  const struct {
    std::optional<Text> start;
    Text shown;
  } cases[] = {
      {u"2013-01-17T03:10", u"13/01/17 03:10"},
      {u"2099-12-31T23:59", u"99/12/31 23:59"},
      {std::nullopt, u""},
      {u"2013-01-17", u"2013-01-17"}, // no such start: as it is
  };
  // The start, or "none", labels a failing case.
  for (const auto &c : cases)
    EXPECT_EQ(listed_date(c.start), c.shown)
        << to_utf8(c.start.value_or(u"none"));
}

// The reason shows the start as listed_date writes it, plus the days since. The protect value
// 65535 set on the finding does not appear.
TEST(JapaneseWords, AStuckRecordingSaysItsMarkNotItsProtectValue) {
  Finding f;
  f.kind = FindingKind::stuck_recording;
  f.start = u"2013-01-17T03:10";
  f.days = 5078;
  f.protect = 65535;
  EXPECT_EQ(japanese_reason(f),
            u"13/01/17 03:10 から録画中の印が残っています (5078 日前)");
}

// Each listed finding kind must have advice that is non-empty and fits on one line. kind_name
// labels a failure.
TEST(JapaneseWords, EveryKindTheWindowShowsHasAdvice) {
  for (const FindingKind kind :
       {FindingKind::no_metadata, FindingKind::bad_metadata,
        FindingKind::no_video, FindingKind::empty_video,
        FindingKind::video_unknown, FindingKind::stuck_recording,
        FindingKind::undeletable, FindingKind::duplicate}) {
    SCOPED_TRACE(kind_name(kind));
    const Text advice = japanese_advice(kind);
    EXPECT_FALSE(advice.empty());
    EXPECT_EQ(advice.find(u'\n'), Text::npos); // one line
  }
}

// Worked numbers: 58 GiB free plus the plan's 2 GiB gives 60.0 GB after deletion. A short_bytes of
// half a GiB adds a second line saying 0.5 GB is missing. With recycle set, a line says the space
// waits until the bin is emptied, and it names the bin's 3 GiB or, when recycle_bin_bytes is
// reset, says the bin cannot be measured.
TEST(JapaneseWords, ThePlansSummary) {
  Plan some;
  some.count = 3;
  some.bytes = 2 * kGiB;
  Plan short_of = some;
  short_of.short_bytes = kGiB / 2;
  const DriveSpace drive{500 * kGiB, 58 * kGiB, 3 * kGiB, 12};
  DriveSpace unknown_bin = drive;
  unknown_bin.recycle_bin_bytes.reset();
  const struct {
    const char *name;
    // plan and drive are references, so some, short_of, drive and unknown_bin must outlive cases.
    const Plan &plan;
    const DriveSpace &drive;
    bool recycle;
    bool local;
    Text summary;
  } cases[] = {
      {"enough", some, drive, false, true,
       u"提案 3 件、合計 2.0 GB。削除後の空き 60.0 GB (今 58.0 GB)。"},
      {"short", short_of, drive, false, true,
       u"提案 3 件、合計 2.0 GB。削除後の空き 60.0 GB (今 58.0 GB)。\r\n目標に "
       u"0.5 GB 足りません。"},
      {"recycle bin", some, drive, true, true,
       u"提案 3 件、合計 2.0 GB。削除後の空き 60.0 GB (今 58.0 "
       u"GB)。\r\nゴミ箱へ移動した録画の容量は、ゴミ箱を空に"
       u"するまで空きになりません。ゴミ箱には既に 3.0 GB あります。"},
      {"recycle bin unknown", some, unknown_bin, true, true,
       u"提案 3 件、合計 2.0 GB。削除後の空き 60.0 GB (今 58.0 "
       u"GB)。\r\nゴミ箱へ移動した録画の容量は、ゴミ箱を空に"
       u"するまで空きになりません。ゴミ箱の容量は調べられません。"},
      {"network path", Plan{{}, 0, 0, 2 * kGiB}, DriveSpace{}, true, false,
       u"録画フォルダがネットワーク上にあり、ここでは削除しないため、何も提案し"
       u"ません。\r\n目標に 2.0 GB 足りません。"},
  };
  // In the network-path case, local is false: the summary proposes nothing and reports the plan's
  // whole short_bytes of 2 GiB as missing.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(japanese_plan_summary(c.plan, c.drive, c.recycle, c.local),
              c.summary);
  }
}

} // namespace
} // namespace vostrel
