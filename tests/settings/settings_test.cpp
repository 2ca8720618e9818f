/*
 * Tests parse_settings and read_settings, which turn ini lines into a Settings value. Each key is
 * matched case-sensitively at the very start of a line, its value ends at the first TAB, and a
 * later line of the same key overwrites an earlier one. A number that cannot be used leaves the
 * earlier value in place. FOLD lines append keyword and folder pairs ahead of a trailing empty
 * pair, and the ゴミ箱 line picks deleting or recycling along with its confirmation legend. Whole
 * Settings values are compared, with PrintTo making a failure readable.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "support/temp_folder.h"

namespace vostrel {

// Lets gtest print a whole Settings when an EXPECT_EQ on two of them fails. A fold key without a
// matching path prints "?" instead of indexing past fold_paths.
void PrintTo(const Settings& s, std::ostream* os) {
  *os << "{flags " << s.behaviour_flags << ", title_width " << s.title_width << ", wait "
      << s.status_interval << ", columns " << to_utf8(s.column_count) << ", open " << s.open_target
      << ", dir '" << to_utf8(s.recordfolder) << "', pattern "
      << (s.file_pattern ? "'" + to_utf8(*s.file_pattern) + "'" : "unset") << ", last " << s.select_last
      << ", history " << s.history_columns << "/" << s.history_grow << ", intrpt " << s.periodic_status
      << ", recycle " << s.use_recycle_bin << ", legend '" << to_utf8(s.delete_legend) << "', fold";
  for (size_t i = 0; i < s.fold_keys.size(); ++i) {
    *os << " [" << to_utf8(s.fold_keys[i]) << " -> " << (i < s.fold_paths.size() ? to_utf8(s.fold_paths[i]) : "?")
        << "]";
  }
  *os << "}";
}

namespace {

// The expected delete legend is one of these two "yes" lines followed by kRest; the CR characters
// inside kRest separate its lines.
const Text kYesDelete = u"「はい」\u3000 \u3000\u3000ばっさり消去します。\u3000最後の確認です。";
const Text kYesRecycle = u"「はい」\u3000 \u3000\u3000ゴミ箱へ移動します。\u3000最後の確認です。";
const Text kRest = u"\r「いいえ」 \u3000\u3000エクスプローラで確認します。\r「キャンセル」 やっぱり、止めます。";

// Starts from a default Settings and applies only the case's change, so each expectation names
// just the fields its lines set.
Settings defaults_with(const std::function<void(Settings&)>& change) {
  Settings s;
  change(s);
  return s;
}

struct Case {
  const char* name;
  std::vector<Text> lines;
  Settings expected;
};

void run(const std::vector<Case>& cases) {
  // Comparing whole Settings values makes a case fail if any other field changes too; the case
  // name identifies which line set failed.
  for (const Case& c : cases) EXPECT_EQ(parse_settings(c.lines), c.expected) << c.name;
}

// Lines with a leading blank, the wrong case, a missing "=", or FOLD: without a TAB are not
// recognised. Defaults include the column count as the text "2", history_columns 5, and one empty
// entry in each fold list.
TEST(Settings, NoRecognisedLineKeepsEveryDefault) {
  const Settings s = parse_settings({u"", u"; a note", u"\tonly a comment", u"dir=D:\\TV", u"WAIT100",
                                     u" Dir=D:\\TV", u"FOLD:", u"FOLD:abc"});
  EXPECT_EQ(s, Settings{});
  EXPECT_EQ(s.behaviour_flags, 0);
  EXPECT_EQ(s.title_width, 0);
  EXPECT_EQ(s.status_interval, 0);
  EXPECT_EQ(s.column_count, u"2");
  EXPECT_EQ(s.open_target, 0);
  EXPECT_EQ(s.recordfolder, u"");
  EXPECT_FALSE(s.file_pattern.has_value());
  EXPECT_EQ(s.history_columns, 5);
  EXPECT_EQ(s.use_recycle_bin, 0);
  EXPECT_EQ(s.delete_legend, u"");
  EXPECT_EQ(s.fold_keys, std::vector<Text>{u""});
  EXPECT_EQ(s.fold_paths, std::vector<Text>{u""});
}

// Single-digit keys take only the first character after the key, so 動作31 gives 3. 列数 keeps that
// character as text, even 7, which lies outside 1..4. Dir= keeps blanks and everything up to the
// TAB, and a bare Dir= leaves the folder empty.
TEST(Settings, ValuesAfterTheirKeys) {
  run({
      {"comment cut before the key test", {u"wait1000\tevery second"}, defaults_with([](Settings& s) {
         s.status_interval = 1000;
       })},
      {"title width", {u"列長40"}, defaults_with([](Settings& s) { s.title_width = 40; })},
      {"one-digit value ignores the rest", {u"動作31"}, defaults_with([](Settings& s) { s.behaviour_flags = 3; })},
      {"column count is one character", {u"列数3abc"}, defaults_with([](Settings& s) { s.column_count = u"3"; })},
      {"column count outside 1..4", {u"列数7"}, defaults_with([](Settings& s) { s.column_count = u"7"; })},
      {"open target", {u"開く2"}, defaults_with([](Settings& s) { s.open_target = 2; })},
      {"record folder", {u"Dir=D:\\TV\tmain disk"}, defaults_with([](Settings& s) { s.recordfolder = u"D:\\TV"; })},
      {"record folder keeps blanks", {u"Dir= D:\\TV "}, defaults_with([](Settings& s) { s.recordfolder = u" D:\\TV "; })},
      {"bare Dir= leaves the folder empty", {u"Dir="}, Settings{}},
      {"second Dir= wins", {u"Dir=D:\\A", u"Dir=E:\\B"}, defaults_with([](Settings& s) { s.recordfolder = u"E:\\B"; })},
      {"file pattern", {u"FLDP:*.jpg;*.png"}, defaults_with([](Settings& s) { s.file_pattern = u"*.jpg;*.png"; })},
      {"empty file pattern is set", {u"FLDP:"}, defaults_with([](Settings& s) { s.file_pattern = u""; })},
      {"select last", {u"last1"}, defaults_with([](Settings& s) { s.select_last = 1; })},
      {"history columns", {u"履歴9"}, defaults_with([](Settings& s) { s.history_columns = 9; })},
      {"history grow", {u"履動1"}, defaults_with([](Settings& s) { s.history_grow = 1; })},
      {"periodic status", {u"intrpt=1"}, defaults_with([](Settings& s) { s.periodic_status = 1; })},
      {"each key once",
       {u"動作1", u"列長36", u"wait500", u"列数4", u"開く1", u"Dir=D:\\TV", u"last1", u"履歴3", u"履動1", u"intrpt=1"},
       defaults_with([](Settings& s) {
         s.behaviour_flags = 1;
         s.title_width = 36;
         s.status_interval = 500;
         s.column_count = u"4";
         s.open_target = 1;
         s.recordfolder = u"D:\\TV";
         s.select_last = 1;
         s.history_columns = 3;
         s.history_grow = 1;
         s.periodic_status = 1;
       })},
  });
}

// Numbers may have leading and trailing blanks and a sign. 列長 must fit 16 signed bits and wait 32,
// so 列長32768 keeps the earlier 40. Trailing letters, full-width digits, an empty value or overflow
// also keep the earlier value. Single-digit keys need a digit right after the key, 開く accepts 0 to
// 2, and 履歴0 is rejected, keeping 5.
TEST(Settings, UnusableNumbersKeepTheEarlierValue) {
  const Settings width40 = defaults_with([](Settings& s) { s.title_width = 40; });
  const Settings wait7 = defaults_with([](Settings& s) { s.status_interval = 7; });
  run({
      {"blanks and sign", {u"列長  -5  "}, defaults_with([](Settings& s) { s.title_width = -5; })},
      {"plus sign", {u"wait+250"}, defaults_with([](Settings& s) { s.status_interval = 250; })},
      {"16-bit limits", {u"列長-32768"}, defaults_with([](Settings& s) { s.title_width = -32768; })},
      {"past 16 bits", {u"列長40", u"列長32768"}, width40},
      {"letters after digits", {u"列長40", u"列長40abc"}, width40},
      {"bare key", {u"列長40", u"列長"}, width40},
      {"blank only", {u"列長40", u"列長 "}, width40},
      {"sign only", {u"列長40", u"列長-"}, width40},
      {"full-width digits", {u"列長40", u"列長４０"}, width40},
      {"value after a TAB is a comment", {u"列長40", u"列長\t12"}, width40},
      {"32-bit limits", {u"wait2147483647"}, defaults_with([](Settings& s) { s.status_interval = 2147483647; })},
      {"negative wait kept", {u"wait-1"}, defaults_with([](Settings& s) { s.status_interval = -1; })},
      {"past 32 bits", {u"wait7", u"wait2147483648"}, wait7},
      {"far past 64 bits", {u"wait7", u"wait999999999999999999999999"}, wait7},
      {"one-digit value not a digit", {u"動作2", u"動作x"}, defaults_with([](Settings& s) { s.behaviour_flags = 2; })},
      {"one-digit value missing", {u"last1", u"last"}, defaults_with([](Settings& s) { s.select_last = 1; })},
      {"blank where the digit goes", {u"intrpt= 1"}, Settings{}},
      {"column count not a digit", {u"列数x", u"列数"}, Settings{}},
      {"open target past the list", {u"開く3"}, Settings{}},
      {"history columns 0 would be divided by", {u"履歴0"}, Settings{}},
  });
}

// The keyword is the text before the first TAB minus its last character: "abcd" gives "abc", "ニュース
// " gives "ニュース", and "a" gives an empty keyword. The folder is everything after that TAB, later
// TABs included. Pairs go in line order, ahead of the empty pair that stays last.
TEST(Settings, FoldLinesAddKeywordAndFolderBeforeTheEmptyLastPosition) {
  run({
      {"keyword loses its last character", {u"FOLD:abcd\tD:\\clips"}, defaults_with([](Settings& s) {
         s.fold_keys = {u"abc", u""};
         s.fold_paths = {u"D:\\clips", u""};
       })},
      {"three lines, in order",
       {u"FOLD:ニュース \tD:\\news", u"FOLD:映画 \tE:\\movies", u"FOLD:x \tF:\\x"},
       defaults_with([](Settings& s) {
         s.fold_keys = {u"ニュース", u"映画", u"x", u""};
         s.fold_paths = {u"D:\\news", u"E:\\movies", u"F:\\x", u""};
       })},
      {"one character gives the empty keyword", {u"FOLD:a\tD:\\all"}, defaults_with([](Settings& s) {
         s.fold_keys = {u"", u""};
         s.fold_paths = {u"D:\\all", u""};
       })},
      {"later TABs belong to the folder", {u"FOLD:key \tD:\\a\tb"}, defaults_with([](Settings& s) {
         s.fold_keys = {u"key", u""};
         s.fold_paths = {u"D:\\a\tb", u""};
       })},
      {"empty folder", {u"FOLD:key \t"}, defaults_with([](Settings& s) {
         s.fold_keys = {u"key", u""};
         s.fold_paths = {u"", u""};
       })},
      {"TAB right after the key adds nothing", {u"FOLD:\tD:\\x"}, Settings{}},
      {"no TAB adds nothing", {u"FOLD:abcd D:\\x"}, Settings{}},
      {"lower-case key", {u"fold:abcd\tD:\\x"}, Settings{}},
      {"a fold line sets no other key", {u"FOLD:Dir=X \tD:\\x"}, defaults_with([](Settings& s) {
         s.fold_keys = {u"Dir=X", u""};
         s.fold_paths = {u"D:\\x", u""};
       })},
  });
}

// Only a 0 as the first character after ゴミ箱= deletes; any other character, or none, recycles. Each
// line rebuilds the legend, so the last line decides.
TEST(Settings, RecycleBinLineBuildsTheDeleteLegend) {
  const Settings deletes = defaults_with([](Settings& s) {
    s.use_recycle_bin = 0;
    s.delete_legend = kYesDelete + kRest;
  });
  const Settings recycles = defaults_with([](Settings& s) {
    s.use_recycle_bin = 1;
    s.delete_legend = kYesRecycle + kRest;
  });
  run({
      {"0 deletes for good", {u"ゴミ箱=0"}, deletes},
      {"0 with more after it", {u"ゴミ箱=01"}, deletes},
      {"0 before a comment", {u"ゴミ箱=0\tfor good"}, deletes},
      {"1 recycles", {u"ゴミ箱=1"}, recycles},
      {"a letter recycles", {u"ゴミ箱=x"}, recycles},
      {"a bare key recycles", {u"ゴミ箱="}, recycles},
      {"the last line wins", {u"ゴミ箱=1", u"ゴミ箱=0"}, deletes},
      {"key without =", {u"ゴミ箱0"}, Settings{}},
  });
}

// The file is decoded as code page 932 and split at CR LF and at a lone CR. The FOLD value ab
// loses its last character and gives the keyword a.
TEST(Settings, ReadsTheFileInCodePage932) {
  test::TempFolder dir;
  // 列長40, a lone CR, Dir=D:\録画 with a comment, FOLD:ab TAB D:\x, CR LF endings.
  const Text path = dir.write(u"vostrel.ini",
                              "\x97\xf1\x92\xb7" "40\r"
                              "Dir=D:\\\x98\x5e\x89\xe6\tmain\r\n"
                              "FOLD:ab\tD:\\x\r\n");
  const Settings s = read_settings(path);
  EXPECT_EQ(s, defaults_with([](Settings& e) {
              e.title_width = 40;
              e.recordfolder = u"D:\\録画";
              e.fold_keys = {u"a", u""};
              e.fold_paths = {u"D:\\x", u""};
            }));
  // A file that does not exist yields the defaults, not an error.
  EXPECT_EQ(read_settings(dir / u"missing.ini"), Settings{});
}

// The folder is appended after a run of blanks and "Recordfolder = ", and the label stays even
// when the folder is empty.
TEST(Settings, CaptionShowsTheRecordFolder) {
  EXPECT_EQ(caption_with_record_folder(u"vostrel V1.15     Tarvosk.", u"D:\\TV"),
            u"vostrel V1.15     Tarvosk.        Recordfolder = D:\\TV");
  EXPECT_EQ(caption_with_record_folder(u"vostrela V1.15     Tarvosk.", u""),
            u"vostrela V1.15     Tarvosk.        Recordfolder = ");
}

}  // namespace
}  // namespace vostrel
