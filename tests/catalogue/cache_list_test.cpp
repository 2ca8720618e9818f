/*
 * Checks CacheList against real folders: splitting one cache line for a given folder path, looking
 * lines up by folder index, dropping them, sorting them, and loading and saving the cache file in
 * cp932 with CRLF line ends. The lookup fixtures build folders in a TempFolder and point a
 * FolderList at them, so every index comes from a real reading. Each cache line is the folder's
 * entry, a comma, the title and date, a comma and a status. A lookup with a negative index drops
 * the lines of that folder, and a lookup may also remove lines of the wrong shape or still being
 * recorded.
 */
#include "catalogue/cache_list.h"

#include <gtest/gtest.h>

#include "catalogue/folder_list.h"
#include "support/temp_folder.h"
#include "text/codepage.h"

namespace vostrel {
namespace {

// A line is the folder's only if it starts with the folder path exactly and a comma follows. The
// status is the text after the last comma and must be one of the accepted spellings ("off" matches
// but "OFF" and "offx" do not). Whatever lies between may hold commas or be empty.
TEST(CacheLineSplit, TakesPathAndCommaInFrontAndCommaAndStatusAtTheEnd) {
  // A title_and_date of nullopt means split must refuse the line for that folder, and status is
  // then not checked.
  struct Case {
    const char* name;
    Text line;
    Text folder;
    std::optional<Text> title_and_date;
    Text status;
  };
  const Case cases[] = {
      {"plain", u"D:\\TV\\AB,Weekly 12/03/05 10:43 ,off", u"D:\\TV\\AB", u"Weekly 12/03/05 10:43 ", u"off"},
      {"comma in title", u"D:\\TV\\AB,a,b 12/03/05 10:43 ,   ", u"D:\\TV\\AB", u"a,b 12/03/05 10:43 ", u"   "},
      {"comma in path", u"D:\\T,V\\A,B,t,Rec", u"D:\\T,V\\A,B", u"t", u"Rec"},
      {"empty middle", u"D:\\AB,,gno", u"D:\\AB", u"", u"gno"},
      {"longer path", u"D:\\TV\\ABC,t,off", u"D:\\TV\\AB", std::nullopt, u""},
      {"other path", u"D:\\TV\\XY,t,off", u"D:\\TV\\AB", std::nullopt, u""},
      {"one comma", u"D:\\TV\\AB,t off", u"D:\\TV\\AB", std::nullopt, u""},
      {"no status comma", u"D:\\TV\\AB,t,,offx", u"D:\\TV\\AB", std::nullopt, u""},
      {"unknown status", u"D:\\TV\\AB,t,OFF", u"D:\\TV\\AB", std::nullopt, u""},
      {"too short", u"D:\\TV\\AB,off", u"D:\\TV\\AB", std::nullopt, u""},
      {"path only", u"D:\\TV\\AB", u"D:\\TV\\AB", std::nullopt, u""},
      {"other record folder", u"D:\\TW\\AB,t,off", u"D:\\TV\\AB", std::nullopt, u""},
      {"slash for backslash", u"D:\\TV/AB,t,off", u"D:\\TV\\AB", std::nullopt, u""},
      {"name split elsewhere", u"D:\\TVA\\B,t,off", u"D:\\TV\\AB", std::nullopt, u""},
  };
  // ASSERT stops the whole test at the first wrong refusal, so the value checks below never
  // dereference an empty optional.
  for (const Case& c : cases) {
    const auto parts = CacheList::split(c.line, c.folder);
    ASSERT_EQ(parts.has_value(), c.title_and_date.has_value()) << c.name;
    if (!parts) continue;
    EXPECT_EQ(parts->title_and_date, *c.title_and_date) << c.name;
    EXPECT_EQ(parts->status, c.status) << c.name;
  }
}

// The cap of 10 is above the six folders made, so every folder gets an index and none is omitted.
class CacheLookup : public ::testing::Test {
 protected:
  // Folders 0 to 5: AB, ABC, C, D, E, F under the record folder.
  CacheLookup() : folders_(10) {
    // Listed ignoring case, these take indexes 0 to 5 in the order written, so index 0 is AB and
    // index 1 is ABC.
    for (TextView name : {u"AB", u"ABC", u"C", u"D", u"E", u"F"}) dir.make_folder(name);
    folders_.point_at(dir.path());
  }
  Text line_of(int index, TextView rest) const { return folders_.entry(index) + u"," + Text(rest); }
  // Passes the index through as given, so a negative n asks to drop that folder's lines instead of
  // finding one.
  int find(int16_t n) { return cache.find_cache_entry(n, folders_); }

  test::TempFolder dir;
  FolderList folders_;
  CacheList cache;
};

// Both plain and negative indexes, including indexes past the six folders, return -1 when there
// are no lines.
TEST_F(CacheLookup, EmptyCacheFindsNothing) {
  for (int16_t n : {0, 1, 5, 6, -1, -6}) EXPECT_EQ(find(n), -1) << n;
}

TEST_F(CacheLookup, FindsTheLineOfTheFolderOnly) {
  cache.add(line_of(1, u"abc,off"));
  EXPECT_EQ(find(0), -1);  // D:\...\AB is the beginning of D:\...\ABC, but the comma is not there
  cache.add(line_of(0, u"ab,   "));
  const int ab = find(0);
  const int abc = find(1);
  ASSERT_GE(ab, 0);
  ASSERT_GE(abc, 0);
  EXPECT_EQ(cache.line(ab), line_of(0, u"ab,   "));
  EXPECT_EQ(cache.line(abc), line_of(1, u"abc,off"));
  EXPECT_EQ(find(6), -1);  // past the folder list
  EXPECT_EQ(cache.count(), 2);
}

// Lines with status Rec, with only one comma after the path, or with an unknown status are removed
// by the lookup, not just skipped.
TEST_F(CacheLookup, DropsRecordingInProgressAndLinesOfTheWrongShape) {
  cache.add(line_of(2, u"live,Rec"));
  cache.add(line_of(3, u"one comma"));
  cache.add(line_of(4, u"t,bad"));
  cache.add(folders_.entry(5));  // no comma: no line of the folder at all
  for (int16_t n : {2, 3, 4}) EXPECT_EQ(find(n), -1) << n;
  EXPECT_EQ(find(5), -1);
  // The bare path is not a line of folder 5, so the lookup leaves it in the list; the other three
  // lines are gone for good.
  EXPECT_EQ(cache.sorted_lines(), std::vector<Text>{folders_.entry(5)});
}

// find(-5) removes folder 5's line, so the next find(5) fails; n = 0 has no negative form and
// always looks up.
TEST_F(CacheLookup, NegativeDropsAndZeroLooksUp) {
  cache.add(line_of(0, u"zero,off"));
  cache.add(line_of(5, u"five,off"));
  EXPECT_EQ(find(-5), -1);
  EXPECT_EQ(find(5), -1);
  const int zero = find(0);
  ASSERT_GE(zero, 0);
  EXPECT_EQ(find(0), zero);  // a lookup drops nothing
  // After the drop above, only folder 0's line is left, so removing it by entry index empties the
  // list.
  cache.remove(zero);
  EXPECT_EQ(cache.count(), 0);
  EXPECT_EQ(find(0), -1);
}

// With two lines for one folder the earlier-added one is found; drop removes every line of the
// folder, leaving the count at zero.
TEST_F(CacheLookup, FirstAddedDuplicateWinsAndADropRemovesAll) {
  cache.add(line_of(3, u"first,off"));
  cache.add(line_of(3, u"second,off"));
  EXPECT_EQ(cache.line(find(3)), line_of(3, u"first,off"));
  cache.drop(3, folders_);
  EXPECT_EQ(find(3), -1);
  EXPECT_EQ(cache.count(), 0);
  cache.add(line_of(0, u"a,off"));
  cache.add(line_of(0, u"b,off"));
  cache.drop(0, folders_);
  EXPECT_EQ(cache.count(), 0);
}

// Five lines are added, the lookups at -2 and -4 drop two and one more is added, giving 4; the
// index found for folder 1 is still the same.
TEST_F(CacheLookup, EntriesStayValidWhileOthersComeAndGo) {
  cache.add(line_of(1, u"one,off"));
  const int one = find(1);
  for (int i : {0, 2, 3, 4}) cache.add(line_of(i, u"x,off"));
  for (int16_t n : {-2, -4}) find(n);
  cache.add(line_of(5, u"y,off"));
  EXPECT_EQ(find(1), one);
  EXPECT_EQ(cache.line(one), line_of(1, u"one,off"));
  EXPECT_EQ(cache.count(), 4);
}

// Lines are compared ignoring case, so A, b and c come first; "Weekly" and "weekly" tie, and
// "Weekly" still comes first even though it was added later.
TEST(CacheList, SortedLinesIgnoreCaseAndKeepAFixedOrderForEqualTexts) {
  CacheList cache;
  for (TextView line : {u"D:\\TV\\c,t,off", u"D:\\TV\\weekly,t,off", u"D:\\TV\\A,t,off", u"D:\\TV\\Weekly,t,off",
                        u"D:\\TV\\b,t,off"}) {
    cache.add(Text(line));
  }
  EXPECT_EQ(cache.sorted_lines(), (std::vector<Text>{u"D:\\TV\\A,t,off", u"D:\\TV\\b,t,off", u"D:\\TV\\c,t,off",
                                                     u"D:\\TV\\Weekly,t,off", u"D:\\TV\\weekly,t,off"}));
}

// load discards the lines already held even when the file is missing. save writes the lines
// sorted, each ended by CRLF and encoded in cp932.
TEST(CacheFile, LoadReplacesTheListAndSaveWritesItSorted) {
  test::TempFolder dir;
  const Text path = dir / u"vostrel.tmp";
  const Text titled = u"D:\\TV\\b,週刊,ニュース\n 12/03/05 10:43 ,   ";
  CacheList cache;
  cache.add(u"stale,line,off");
  cache.load(path);  // missing file: empty
  EXPECT_EQ(cache.count(), 0);
  cache.add(titled);
  cache.add(u"D:\\TV\\a,t,off");
  ASSERT_TRUE(cache.save(path));
  // The bare LF inside the title is written as it is, and only CRLF ends a line.
  EXPECT_EQ(dir.read(u"vostrel.tmp"), encode_cp932(u"D:\\TV\\a,t,off\r\n" + titled + u"\r\n"));

  CacheList again;
  again.add(u"stale,line,off");
  again.load(path);
  // Reading back gives the titled line whole, with its commas and LF, and again replaces the stale
  // line.
  EXPECT_EQ(again.sorted_lines(), (std::vector<Text>{u"D:\\TV\\a,t,off", titled}));
}

// A target that is a folder, or one whose parent folder is missing, makes save return false. The
// folder keeps its contents and nothing new is created.
TEST(CacheFile, FailedSaveReturnsFalseAndChangesNothing) {
  test::TempFolder dir;
  CacheList cache;
  cache.add(u"D:\\TV\\a,t,off");
  dir.make_folder(u"vostrel.tmp\\inside");
  EXPECT_FALSE(cache.save(dir / u"vostrel.tmp"));
  EXPECT_EQ(dir.entries(u"vostrel.tmp"), std::vector<Text>{u"inside"});
  EXPECT_FALSE(cache.save(dir / u"gone\\vostrel.tmp"));
  EXPECT_EQ(dir.entries(), std::vector<Text>{u"vostrel.tmp"});
}

}  // namespace
}  // namespace vostrel

namespace vostrel {
namespace {

// Lines of the cache file are matched against whatever reading of the
// folder list a lookup brings, and a line may belong to several folders.
class CacheFileLookup : public ::testing::Test {
 protected:
  // The record folder is made first, so that every later folder and cache line is built beneath
  // it.
  CacheFileLookup() : record_folder(dir.make_folder(u"rec")) {}
  void make_folders(std::initializer_list<TextView> names) {
    for (TextView name : names) dir.make_folder(u"rec\\" + Text(name));
  }
  // Each given name and rest is prefixed with the record folder and a backslash, then written in
  // cp932 with CRLF, the same form save writes.
  void load(std::initializer_list<TextView> names_and_rest) {
    std::string file;
    for (TextView line : names_and_rest) file += encode_cp932(record_folder + u"\\" + Text(line)) + "\r\n";
    dir.write(u"vostrel.tmp", file);
    cache.load(dir / u"vostrel.tmp");
  }
  int index_of(TextView name) const {
    for (int i = 0; i < folders.count(); ++i) {
      if (folders.name(i) == name) return i;
    }
    return -1;
  }
  // Looks the folder up by its current index, then splits the line found against that folder's
  // entry to get the title.
  std::optional<Text> title_of(TextView name) {
    const int entry = cache.find_cache_entry(static_cast<int16_t>(index_of(name)), folders);
    if (entry < 0) return std::nullopt;
    return Text(CacheList::split_parts(cache.line(entry), folders.entry(index_of(name)))->title_and_date);
  }

  test::TempFolder dir;
  Text record_folder;
  FolderList folders;
  CacheList cache;
};

// At first only B and D exist, so the lines of C and 録画 belong to no folder and are only found
// once those folders are made.
TEST_F(CacheFileLookup, EachReadingOfTheFolderListFindsItsOwnFolders) {
  make_folders({u"B", u"D"});
  folders.point_at(record_folder);
  load({u"B,b,off", u"C,c,off", u"D,d,off", u"録画,r,off"});
  EXPECT_EQ(title_of(u"B"), Text(u"b"));
  EXPECT_EQ(title_of(u"D"), Text(u"d"));
  // Folders made since: every index moves, and the lines follow their folders.
  make_folders({u"A", u"C", u"録画"});
  folders.refresh();
  // An empty title in this table stands for no line at all, which is how A is expected before its
  // line is added.
  for (auto [name, title] : {std::pair{u"A", u""}, {u"B", u"b"}, {u"C", u"c"}, {u"D", u"d"}, {u"録画", u"r"}}) {
    EXPECT_EQ(title_of(name), *title ? std::optional<Text>(title) : std::nullopt) << to_utf8(name);
  }
  // Lines added since the last lookup are found as well.
  cache.add(folders.entry(index_of(u"A")) + u",a,off");
  EXPECT_EQ(title_of(u"A"), Text(u"a"));
}

// The line "A,B,u,off" reads as folder A with title "B,u" and as folder "A,B" with title "u".
// "A,B,t,x,Rec" also reads as a line of all three folders.
TEST_F(CacheFileLookup, ALineOfFoldersWhosePathsBeginOneAnotherBelongsToEach) {
  make_folders({u"A", u"A,B", u"A,B,t"});
  folders.point_at(record_folder);
  load({u"A,B,u,off", u"A,B,t,x,Rec"});
  // A's title is "B,u", A,B's is "u": the first line belongs to both; the
  // second to all three, but comes after the first.
  EXPECT_EQ(title_of(u"A"), Text(u"B,u"));
  EXPECT_EQ(title_of(u"A,B"), Text(u"u"));
  // A,B,t's only line is still being recorded: it is dropped, and with it
  // the second line of the others.
  EXPECT_EQ(title_of(u"A,B,t"), std::nullopt);
  // Looking up "A,B,t" removed its Rec line, so the one line left is "A,B,u,off".
  EXPECT_EQ(cache.count(), 1);
  // Dropping A removes "A,B,u,off", which was also the only line left for "A,B".
  cache.drop(index_of(u"A"), folders);
  EXPECT_EQ(title_of(u"A,B"), std::nullopt);
  EXPECT_EQ(cache.count(), 0);
}

TEST_F(CacheFileLookup, NamesOfTwoByteCharactersAreMatchedInTheFilesBytes) {
  // The index reads a file line only as far as the longest folder name can
  // reach; here every character of the names takes two bytes.
  make_folders({u"録", u"録画,再", u"ＡＢＣＤＥＦ"});
  folders.point_at(record_folder);
  load({u"録画,再,u,off", u"録,画,off", u"ＡＢＣＤＥＦ,長い題名の番組 12/03/05 10:43 ,off", u"録画,x,off"});
  // In cp932 each of these characters takes two bytes, so "ＡＢＣＤＥＦ" reaches 12 bytes and is the
  // longest name to match against.
  EXPECT_EQ(title_of(u"録画,再"), Text(u"u"));
  // "録画,再,u,off" is not a line of 録, because 画 follows the name where a comma must be.
  EXPECT_EQ(title_of(u"録"), Text(u"画"));
  EXPECT_EQ(title_of(u"ＡＢＣＤＥＦ"), Text(u"長い題名の番組 12/03/05 10:43 "));
}

// The four lines are of another record folder, have an empty folder name, lack the separator
// before the name, or are a bare path with no comma.
TEST_F(CacheFileLookup, LinesOfAnotherRecordFolderOrWithoutAFolderNameAreNobodys) {
  make_folders({u"A"});
  folders.point_at(record_folder);
  std::string file = encode_cp932(record_folder + u"x\\A,t,off\r\n" + record_folder + u"\\,t,off\r\n");
  file += encode_cp932(record_folder + u",t,off\r\n" + record_folder + u"\\A") + "\r\n";
  dir.write(u"vostrel.tmp", file);
  cache.load(dir / u"vostrel.tmp");
  // None of the four is dropped, either by load or by the lookup below, because none is a line of
  // a folder.
  EXPECT_EQ(cache.count(), 4);
  EXPECT_EQ(title_of(u"A"), std::nullopt);
  EXPECT_EQ(cache.count(), 4);
}

}  // namespace
}  // namespace vostrel
