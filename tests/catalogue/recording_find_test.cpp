/*
 * Checks finding recordings among the list's lines. FoldedLines holds each line folded for
 * searching, together with the folder index read from it, and find_line or find_all_lines match
 * only the title and date part, never the index or status. find_line starts from a current line,
 * may keep it, moves forward or backward and wraps. RecordingBodies, keyed by folder index, add
 * each recording's full title and supplement so a match is not limited to the cut title column.
 */
#include "catalogue/recording_find.h"

#include <gtest/gtest.h>

#include "catalogue/recording_line.h"
#include "text/find_fold.h"

namespace vostrel {
namespace {

// Recording lines of title width 12 and their folder indexes.
const Text kLines[] = {
    u"ニュース７  12/03/05 10:43 0000 off",
    u"Weekly      12/03/06 10:43 0001    ",
    u"ﾆｭｰｽ ﾀﾞｲｼﾞ..12/03/07 10:43 0002 off",
    u"相棒        12/03/08 10:43 0003 Rec",
    u"NHKスペ..   12/03/09 10:43 0004 off",
};

// Folds every sample line; each line's folder index is read from the line itself.
FoldedLines folded_lines() {
  FoldedLines lines;
  for (const Text& line : kLines) lines.add(line);
  return lines;
}

TEST(RecordingFind, TheLineIsMatchedWithoutItsFolderIndexAndStatus) {
  // The last eight characters, the four-digit index, a space and the three-character status, are
  // dropped; a line shorter than that gives nothing.
  EXPECT_EQ(title_and_date_part(kLines[1]), u"Weekly      12/03/06 10:43 ");
  EXPECT_EQ(title_and_date_part(u"short"), u"");
  const FoldedLines lines = folded_lines();
  ASSERT_EQ(lines.count(), 5);
  EXPECT_EQ(lines.folder_index(3), 3);
  // The index and the status text are not searched, so these find no line.
  EXPECT_EQ(find_line(lines, nullptr, fold_for_find(u"0001"), -1, FindDirection::forward, true), -1);
  EXPECT_EQ(find_line(lines, nullptr, fold_for_find(u"off"), -1, FindDirection::forward, true), -1);
  EXPECT_EQ(find_line(lines, nullptr, fold_for_find(u"12/03/08"), -1, FindDirection::forward, true), 3);
}

TEST(RecordingFind, FindLineWalksFromTheStartAndWraps) {
  const FoldedLines lines = folded_lines();
  const Text news = fold_for_find(u"にゅーす");  // lines 0 and 2
  const struct {
    const char* name;
    int start;
    FindDirection direction;
    bool include_start;
    int found;
  } cases[] = {
      {"typing with no current line starts at line 0", -1, FindDirection::forward, true, 0},
      {"typing keeps a matching current line", 2, FindDirection::forward, true, 2},
      {"typing moves on from a line that does not match", 1, FindDirection::forward, true, 2},
      {"typing wraps to the top", 3, FindDirection::forward, true, 0},
      {"next leaves the current line", 0, FindDirection::forward, false, 2},
      {"next wraps", 2, FindDirection::forward, false, 0},
      {"previous", 2, FindDirection::backward, false, 0},
      {"previous wraps to the bottom", 0, FindDirection::backward, false, 2},
      {"previous with no current line starts at the last line", -1, FindDirection::backward, false, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find_line(lines, nullptr, news, c.start, c.direction, c.include_start), c.found) << c.name;
  }
  // The only match is found again from itself.
  EXPECT_EQ(find_line(lines, nullptr, fold_for_find(u"weekly"), 1, FindDirection::forward, false), 1);
  EXPECT_EQ(find_line(lines, nullptr, fold_for_find(u"なし"), 1, FindDirection::forward, false), -1);
  // An empty query and an empty list both find nothing.
  EXPECT_EQ(find_line(lines, nullptr, Text(), 1, FindDirection::forward, true), -1);
  EXPECT_EQ(find_line(FoldedLines(), nullptr, news, -1, FindDirection::forward, true), -1);
  EXPECT_EQ(find_all_lines(lines, nullptr, news), (std::vector<int>{0, 2}));
  EXPECT_TRUE(find_all_lines(lines, nullptr, Text()).empty());
}

TEST(RecordingFind, BodiesWidenTheMatchToTheFullTitleAndSupplement) {
  const FoldedLines lines = folded_lines();
  RecordingBodies bodies;
  // The title column cut "NHKスペシャル"; the supplement names a guest.
  bodies.hold(4, folded_body(u"<title>NHKスペシャル</title><supplement>ｹﾞｽﾄ：山田太郎</supplement>"));
  // An empty body still counts as held, so it is not read again, but matches nothing.
  bodies.hold(3, folded_body(u""));  // unreadable: read, and matches nothing
  EXPECT_TRUE(bodies.held(3));
  EXPECT_FALSE(bodies.held(0));
  EXPECT_EQ(bodies.count(), 2);
  const Text special = fold_for_find(u"すぺしゃる");
  EXPECT_TRUE(find_all_lines(lines, nullptr, special).empty());
  EXPECT_EQ(find_all_lines(lines, &bodies, special), std::vector<int>{4});
  EXPECT_EQ(find_all_lines(lines, &bodies, fold_for_find(u"げすと")), std::vector<int>{4});
  // The title's end and the supplement's start are not one text.
  EXPECT_TRUE(find_all_lines(lines, &bodies, fold_for_find(u"ルゲ")).empty());
  // A line still matches by its own columns.
  EXPECT_EQ(find_all_lines(lines, &bodies, fold_for_find(u"相棒")), std::vector<int>{3});
  // Clearing drops every body, and the search is back to the lines alone.
  bodies.clear();
  EXPECT_FALSE(bodies.held(4));
  EXPECT_TRUE(find_all_lines(lines, &bodies, special).empty());
}

TEST(RecordingFind, ABodyHoldsWhatTheMetadataTextHas) {
  // A body is the folded title, a NUL, then the folded supplement; a missing title leaves the NUL
  // first, a missing supplement leaves no NUL, and full-width letters fold to lower-case ASCII.
  const std::pair<Text, Text> cases[] = {
      {u"<title>Ａｂ</title><supplement>にゅーす</supplement>", Text(u"ab\0ニュース", 7)},
      {u"<title>T</title>", u"t"},
      {u"<supplement>S</supplement>", Text(u"\0s", 2)},
      {u"", u""},
  };
  for (const auto& [text, body] : cases) EXPECT_EQ(folded_body(text), body) << to_utf8(text);
}

}  // namespace
}  // namespace vostrel
