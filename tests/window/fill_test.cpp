// The startup's one reading of the folder list, and the sorted list filled
// in one pass: the list shows exactly what it showed when the startup read
// the folders twice and added the lines one by one.
#include <random>
#include <string>

#include "text/codepage.h"
#include "text/wide.h"
#include "window/main_window/sorted_fill.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

class Fill : public WindowTest {};

TEST_F(Fill, AFolderMadeBetweenTheLoadAndTheFirstScanIsListed) {
  add_recording({u"12-03-01-10-00-00-A", u"Asa"});
  write_settings(u"");
  Form1& f = start_form(std::make_unique<Form1>(vostrela_config(), desktop), false, false);
  add_recording({u"12-03-02-10-00-00-B", u"Mado"});
  f.status_tick();
  ASSERT_EQ(f.list1.count(), 2);
  EXPECT_EQ(f.list1.line(1).substr(0, 4), u"Mado");
  EXPECT_EQ(f.dir1.count(), 2);
  EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(Fill, ARecordFolderThatDoesNotExistStillGetsTheScansMessage) {
  work.write(u"vostrel.ini", encode_cp932(u"Dir=" + record_folder() + u"\\missing\r\n"));
  Form1& f = start(vostrel_config());
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text.substr(0, 13), u"処理対象が見つかりません。");
  EXPECT_FALSE(f.list1.visible());
  // A folder made since is still not listed by a refresh: the scan tests
  // the reading it had before reading again.
  work.make_folder(u"rec\\missing\\12-03-01-10-00-00-A");
  f.refresh_command();
  EXPECT_EQ(desktop.shown.size(), 2u);
}

// Titles of every kind the collation meets: case, hyphens (which a word
// sort weighs almost nothing), digits as text, kana, kanji, full and half width.
Text made_up_title(std::mt19937& random) {
  static const char16_t* const kPieces[] = {
      u"Weekly", u"weekly", u"WEEKLY", u"-x", u"x", u"co-op", u"coop", u"10", u"9", u"ニュース", u"にゅーす",
      u"ﾆｭｰｽ", u"ＮＨＫ", u"NHK", u"相棒", u"[字]", u"{字]", u"映画「七人の侍」", u" ", u"ー", u"ａ", u"A"};
  Text title;
  const int n = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < n; ++i) title += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
  return title;
}

// Ten thousand recordings answered by a cache file, in both programs: the
// list holds what a sorted list box holds when every line is added to it
// one by one (vostrel), or the folder order (vostrela).
TEST_F(Fill, TenThousandLinesStandAsTheyAlwaysDid) {
  std::mt19937 random(7);
  std::string cache;
  std::vector<Text> expected_in_folder_order;
  for (int i = 0; i < 10000; ++i) {
    wchar_t name[32];
    swprintf(name, 32, L"12-03-05-10-43-%05d", i);
    const Text folder_name = from_wide(name);
    CreateDirectoryW(wide(record_folder() + u"\\" + folder_name), nullptr);
    Text title = made_up_title(random);
    title.resize(20, u' ');
    const Text status = i % 3 == 0 ? u"off" : i % 3 == 1 ? u"   " : u"gno";
    cache += encode_cp932(record_folder() + u"\\" + folder_name + u"," + title + u"12/03/05 10:43 ," + status + u"\r\n");
    wchar_t index[8];
    swprintf(index, 8, L"%04d ", i);
    expected_in_folder_order.push_back(title + u"12/03/05 10:43 " + from_wide(index) + status);
  }
  work.write(u"vostrel.tmp", cache);
  write_settings(u"");

  // One by one into a sorted list box, as the scan filled it before.
  const HWND sorted = CreateWindowExW(0, L"LISTBOX", L"", LBS_SORT | LBS_HASSTRINGS, 0, 0, 100, 100, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  for (const Text& line : expected_in_folder_order) {
    SendMessageW(sorted, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(line)));
  }
  std::vector<Text> expected_sorted;
  for (int i = 0; i < 10000; ++i) {
    wchar_t buffer[256] = {};
    const LRESULT n = SendMessageW(sorted, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
    expected_sorted.push_back(from_wide(buffer, static_cast<size_t>(n)));
  }
  DestroyWindow(sorted);

  start(vostrel_config());
  EXPECT_EQ(lines(), expected_sorted);
  end_form();
  start(vostrela_config());
  EXPECT_EQ(lines(), expected_in_folder_order);
}

TEST_F(Fill, LinesTheListHoldsEqualAreLeftToTheListItself) {
  const LCID locale = GetUserDefaultLCID();
  EXPECT_FALSE(in_list_order({u"weekly", u"Weekly"}, locale).has_value());
  EXPECT_FALSE(in_list_order({u"co-op", u"coop", u"coop"}, locale).has_value());
  EXPECT_EQ(in_list_order({u"b", u"-a", u"10", u"9"}, locale), (std::vector<Text>{u"10", u"9", u"-a", u"b"}));
  EXPECT_EQ(in_list_order({}, locale), std::vector<Text>{});
}

TEST_F(Fill, AnEqualPairAnywhereAmongThousandsLeavesThemToTheList) {
  // Every neighbour is checked, wherever the pair the list holds equal falls.
  const LCID locale = GetUserDefaultLCID();
  const auto numbered = [](int i) {
    const std::string digits = std::to_string(10000 + i).substr(1);
    return u"k" + Text(digits.begin(), digits.end());
  };
  std::vector<Text> lines;
  for (int i = 2999; i >= 0; --i) lines.push_back(numbered(i));
  std::vector<Text> sorted(lines.rbegin(), lines.rend());
  EXPECT_EQ(in_list_order(lines, locale), sorted);
  for (int equal_to : {0, 1499, 2500, 2998}) {
    std::vector<Text> with_equal_pair = lines;
    with_equal_pair[0] = u"K" + numbered(equal_to).substr(1);  // in place of k2999
    with_equal_pair.push_back(numbered(2999));
    EXPECT_FALSE(in_list_order(with_equal_pair, locale).has_value()) << equal_to;
  }
}

}  // namespace
}  // namespace vostrel::test
