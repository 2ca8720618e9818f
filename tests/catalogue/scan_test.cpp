/*
 * Drives scan_recordings against a temporary record folder whose recording subfolders hold
 * CP932-encoded "-0.gno" metadata files. A FakeView logs every view call in order, so the tests
 * can check both the built lines and the exact sequence of progress, selection and enabling steps.
 * FolderList and CacheList persist across scans within a test, which lets them show which
 * recordings are read again and which come from the cache, including through a save and load of
 * the cache file.
 */
#include "catalogue/scan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/cache_list.h"
#include "catalogue/folder_list.h"
#include "support/temp_folder.h"
#include "text/codepage.h"
#include "text/native_path.h"

namespace vostrel {
namespace {

void remove_folder(TextView program_path) {
#ifdef _WIN32
  // Under Windows the program's UTF-16 path is used directly as a wide path; elsewhere native_path
  // converts it first.
  std::filesystem::remove_all(std::filesystem::path(std::wstring(program_path.begin(), program_path.end())));
#else
  std::filesystem::remove_all(native_path(program_path));
#endif
}

// Records every call in order, and the lines as the list would hold them.
class FakeView : public ScanView {
 public:
  void nothing_to_process(const Text& message) override { calls.push_back(u"nothing:" + message); }
  void folders_left_out(const Text& message) override { calls.push_back(u"left out:" + message); }
  void set_controls_enabled(bool enabled) override { calls.push_back(enabled ? u"enable" : u"disable"); }
  void clear_lines() override {
    calls.push_back(u"clear");
    lines.clear();
  }
  void add_line(const Text& line) override {
    calls.push_back(u"add");
    lines.push_back(line);
  }
  // The scan can read back how many lines the view holds, so this count must track add_line and
  // clear_lines.
  int line_count() const override { return static_cast<int>(lines.size()); }
  void progress_start(int maximum) override { calls.push_back(u"start " + number(maximum)); }
  void progress_value(int value) override { calls.push_back(u"value " + number(value)); }
  void progress_end() override { calls.push_back(u"end"); }
  void pump_events() override { calls.push_back(u"pump"); }
  void select_line(int index) override { calls.push_back(u"select " + number(index)); }
  void show_lines() override { calls.push_back(u"show"); }

  static Text number(int n) { return from_utf8(std::to_string(n)); }

  std::vector<Text> calls;
  std::vector<Text> lines;
};

class Scan : public ::testing::Test {
 protected:
  // The record folder is created under the temporary folder before the body runs, and a title
  // width of 10 sets the title column the expected lines assume.
  explicit Scan(TextView record_folder_name = u"rec") : record(dir.make_folder(record_folder_name)) {
    input.recordfolder = record;
    input.title_width = 10;
  }

  // A recording folder with its metadata file.
  void recording(TextView name, TextView metadata) const {
    dir.make_folder(Text(record_name()) + u"\\" + Text(name));
    // The metadata file is named after its folder plus "-0.gno" and written as CP932 bytes.
    dir.write(Text(record_name()) + u"\\" + Text(name) + u"\\" + Text(name) + u"-0.gno", encode_cp932(metadata));
  }
  // Strips the temporary folder's path and one separator, giving the relative name that dir's
  // helpers take.
  TextView record_name() const { return TextView(record).substr(dir.path().size() + 1); }

  std::vector<Text> scan() {
    // Resetting the view leaves only this scan's calls and lines. The folder list is pointed at
    // the record folder just once, so later scans reuse the entries read then, while the cache
    // keeps what earlier scans stored.
    view = FakeView();
    if (folders.folder().empty()) folders.point_at(record);
    scan_recordings(input, folders, cache, view);
    return view.lines;
  }

  test::TempFolder dir;
  Text record;
  ScanInput input;
  FolderList folders;
  CacheList cache;
  FakeView view;
};

constexpr TextView kNews = u"12-03-05-10-43-00-News";
constexpr TextView kDrama = u"12-03-06-21-00-00-Drama";

TEST_F(Scan, EmptyFolderListShowsTheMessageAndNothingElse) {
  folders.point_at(record);
  // The list was read before this recording existed, so it stays empty: only the message naming
  // the record folder appears, with no disable, clear or progress calls.
  recording(kNews, u"<title>t</title>");  // appears after the list was read: not seen
  scan_recordings(input, folders, cache, view);
  EXPECT_EQ(view.calls, std::vector<Text>{u"nothing:処理対象が見つかりません。\r" + record +
                                          u"\r録画フォルダーを指定してください。"});
  EXPECT_EQ(folders.count(), 0);
  EXPECT_EQ(cache.count(), 0);
}

TEST_F(Scan, BuildsLinesInOrderAndReportsEachStep) {
  recording(kNews, u"<title>Weekly</title><protect>1</protect>");
  recording(kDrama, u"<title>[新]ドラマ</title><protect>0</protect>");
  EXPECT_EQ(scan(), (std::vector<Text>{u"Weekly    12/03/05 10:43 0000    ", u"{新]ドラ..12/03/06 21:00 0001 off"}));
  EXPECT_EQ(view.calls, (std::vector<Text>{u"disable", u"clear", u"start 2", u"value 0", u"add", u"pump",
                                           u"value 1", u"add", u"pump", u"end", u"select 0", u"show", u"enable"}));
  // Cache lines hold the folder path, the title and date columns with their trailing space, and
  // the protect column, all joined by commas; the index column is not stored.
  EXPECT_EQ(cache.sorted_lines(), (std::vector<Text>{record + u"\\" + Text(kNews) + u",Weekly    12/03/05 10:43 ,   ",
                                                     record + u"\\" + Text(kDrama) + u",{新]ドラ..12/03/06 21:00 ,off"}));
}

TEST_F(Scan, MissingMetadataGivesPlaceholders) {
  dir.make_folder(Text(record_name()) + u"\\" + Text(kNews));
  dir.make_folder(Text(record_name()) + u"\\no date-x");
  // Without metadata the title is "." plus the name after the date, and a folder name with no date
  // gives dashes.
  EXPECT_EQ(scan(), (std::vector<Text>{u".News     12/03/05 10:43 0000 gno", u".         --/--/-- --:-- 0001 gno"}));
}

TEST_F(Scan, SecondScanTakesLinesFromTheCacheAndAddsNone) {
  recording(kNews, u"<title>Weekly</title><protect>0</protect>");
  const std::vector<Text> first = scan();
  const std::vector<Text> cached = cache.sorted_lines();
  recording(kNews, u"<title>Changed</title><protect>1</protect>");  // not read again while cached
  input.title_width = 20;
  // A cached folder keeps its old title and its old 10-wide column even though both changed since.
  EXPECT_EQ(scan(), first);
  EXPECT_EQ(cache.sorted_lines(), cached);
  // A newly read folder gets the new width.
  recording(kDrama, u"<title>Drama</title><protect>0</protect>");
  EXPECT_EQ(scan().back(), u"Drama               12/03/06 21:00 0001 off");
}

TEST_F(Scan, RecordingInProgressIsReadAgain) {
  recording(kNews, u"<title>Live</title><protect>65535</protect>");
  // A protect value of 65535 shows "Rec", and the line is rebuilt on the next scan; the count of 1
  // shows the cache entry is replaced, not duplicated.
  EXPECT_EQ(scan(), std::vector<Text>{u"Live      12/03/05 10:43 0000 Rec"});
  recording(kNews, u"<title>Live</title><protect>1</protect>");
  EXPECT_EQ(scan(), std::vector<Text>{u"Live      12/03/05 10:43 0000    "});
  EXPECT_EQ(cache.count(), 1);
}

TEST_F(Scan, MalformedCacheLineIsReadAgainNotHidden) {
  recording(kNews, u"<title>Weekly</title><protect>0</protect>");
  folders.point_at(record);
  // A cache line lacking its second comma is not used; the folder is read and the entry stored
  // afresh.
  cache.add(folders.entry(0) + u",no second comma");
  EXPECT_EQ(scan(), std::vector<Text>{u"Weekly    12/03/05 10:43 0000 off"});
  EXPECT_EQ(cache.sorted_lines(), std::vector<Text>{folders.entry(0) + u",Weekly    12/03/05 10:43 ,off"});
}

TEST_F(Scan, SelectsTheRememberedPositionOnlyWhenInRange) {
  recording(kNews, u"");
  recording(kDrama, u"");
  const std::pair<int16_t, const char16_t*> cases[] = {{1, u"select 1"}, {2, nullptr}, {-1, nullptr}};
  for (const auto& [index, call] : cases) {
    input.selected_index = index;
    scan();
    // The last three calls are select, show and enable, or end, show and enable when no line is
    // selected. Index 2 equals the line count and is therefore out of range.
    const Text selected = view.calls[view.calls.size() - 3];
    EXPECT_EQ(selected, call ? Text(call) : Text(u"end")) << index;
  }
}

TEST_F(Scan, FolderListEmptiedSinceItsLastReadingEndsWithAnEmptyList) {
  recording(kNews, u"");
  folders.point_at(record);
  remove_folder(folders.entry(0));
  input.selected_index = 0;
  EXPECT_EQ(scan(), std::vector<Text>{});
  // With every folder gone, progress starts at 0 and no select is issued even though index 0 is
  // remembered.
  EXPECT_EQ(view.calls, (std::vector<Text>{u"disable", u"clear", u"start 0", u"end", u"show", u"enable"}));
}

TEST_F(Scan, TellsHowManyFoldersWereLeftOut) {
  // A list capped at 2 keeps the first two of three folders, and the left-out message comes before
  // progress starts.
  FolderList two(2);
  for (TextView name : {kNews, kDrama, TextView(u"13-01-01-00-00-00-Late")}) recording(name, u"");
  two.point_at(record);
  scan_recordings(input, two, cache, view);
  EXPECT_EQ(view.lines.size(), 2u);
  ASSERT_GE(view.calls.size(), 4u);
  EXPECT_EQ(view.calls[3], u"start 2");
  EXPECT_EQ(view.calls[2],
            u"left out:録画フォルダーが多すぎます。\r先頭の 2 件だけを表示し、残りの 1 件は表示していません。");
}

TEST_F(Scan, CachedLinesSurviveASaveAndLoad) {
  recording(kNews, u"<title>Weekly</title><protect>1</protect>");
  recording(kDrama, u"<protect>65535</protect>");
  const std::vector<Text> first = scan();
  ASSERT_TRUE(cache.save(dir / u"vostrel.tmp"));
  remove_folder(folders.entry(0) + u"\\" + Text(kNews) + u"-0.gno");
  remove_folder(folders.entry(1) + u"\\" + Text(kDrama) + u"-0.gno");

  cache = CacheList();
  cache.load(dir / u"vostrel.tmp");
  // The recording in progress is read again: its metadata file is gone now.
  EXPECT_EQ(scan(), (std::vector<Text>{first[0], u".Drama    12/03/06 21:00 0001 gno"}));
}

// Commas in the record folder's path and in titles, which the cache line also
// separates with commas: the line taken from the cache is the line the scan built.
class ScanWithCommas : public Scan {
 protected:
  ScanWithCommas() : Scan(u"rec,1") {}
};

TEST_F(ScanWithCommas, CachedLinesAreTheLinesTheScanBuilt) {
  recording(u"12-03-05-10-43-00-A,B", u"<title>a,b,c</title><protect>0</protect>");
  recording(u"12-03-05-10-43-00-A", u"<title>,</title><protect>1</protect>");
  // Here the folder name does not begin with a date, and the metadata's text fills the date column
  // with commas.
  recording(u"xx-03-06-10-43-00-x", u"start_date>2012,3,5" + Text(27, u',') + u",,,</a>");
  const std::vector<Text> built = scan();
  EXPECT_EQ(built[0], u",         12/03/05 10:43 0000    ");
  EXPECT_EQ(built[1], u"a,b,c     12/03/05 10:43 0001 off");
  EXPECT_EQ(built[2], u".x        12/,3/,5 ,,:,< 0002 gno");
  for (int i = 0; i < folders.count(); ++i) remove_folder(folders.entry(i));
  // Recreating each folder empty removes every metadata file, so the next scan can only reproduce
  // the built lines by splitting the cached lines correctly despite the commas.
  for (int i = 0; i < folders.count(); ++i) dir.make_folder(folders.entry(i).substr(dir.path().size() + 1));
  EXPECT_EQ(scan(), built);
  EXPECT_EQ(cache.count(), 3);
}

}  // namespace
}  // namespace vostrel
