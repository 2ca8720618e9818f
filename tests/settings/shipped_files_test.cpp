// The readme.txt and sample vostrel.ini that the release zip ships, read as
// the program and a Japanese Windows user read them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "settings/settings.h"
#include "support/temp_folder.h"
#include "text/codepage.h"
#include "text/file_io.h"
#include "text/lines.h"

namespace vostrel {
namespace {

Text shipped(const char* name) {
  const std::string path = std::string(VOSTREL_PACKAGE_DIR) + "/" + name;
  return Text(path.begin(), path.end());
}

std::string shipped_bytes(const char* name) {
  const FileBytes file = read_file(shipped(name));
  EXPECT_TRUE(file.ok()) << name;
  return file.bytes;
}

Text number(long long n) {
  const std::string s = std::to_string(n);
  return Text(s.begin(), s.end());
}

TEST(ShippedFiles, AreCodePage932WithCrLfOnly) {
  for (const char* name : {"readme.txt", "vostrel.ini"}) {
    const std::string bytes = shipped_bytes(name);
    ASSERT_FALSE(bytes.empty()) << name;
    const Text text = decode_cp932(bytes);
    EXPECT_EQ(text.find(u'\uFFFD'), Text::npos) << name << ": a byte sequence that code page 932 does not map";
    EXPECT_EQ(encode_cp932(text), bytes) << name << ": does not read back as the same bytes";
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\r') {
        EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << name << ": lone CR at " << i;
      } else if (bytes[i] == '\n') {
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << ": lone LF at " << i;
      }
    }
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name << ": the last line has no line end";
  }
}

// What each line of the sample that is not a comment does on its own.
TEST(ShippedFiles, EachSettingLineOfTheSampleHasItsIntendedEffect) {
  using Change = std::function<void(Settings&)>;
  const std::map<Text, Change> effects = {
      {u"Dir=", [](Settings&) {}},  // empty: mAgicTV's registry value is asked
      // A whole line, title column and 23 cells, fits a column of the window's first size.
      {u"列長20", [](Settings& s) { s.title_width = 20; }},
      {u"列数2", [](Settings&) {}},
      {u"履歴5", [](Settings&) {}},
      {u"履動0", [](Settings&) {}},
      {u"開く0", [](Settings&) {}},
      {u"動作0", [](Settings&) {}},
      {u"last0", [](Settings&) {}},
      // The status line is filled every 3 seconds.
      {u"wait3000", [](Settings& s) { s.status_interval = 3000; }},
      {u"intrpt=1", [](Settings& s) { s.periodic_status = 1; }},
      {u"ゴミ箱=1", [](Settings& s) {
         s.use_recycle_bin = 1;
         s.delete_legend = parse_settings({u"ゴミ箱=x"}).delete_legend;
       }},
  };
  const TextLines file = read_lines(shipped("vostrel.ini"));
  ASSERT_EQ(file.status, ReadStatus::ok);
  std::map<Text, int> seen;
  Settings all;
  for (const Text& line : file.lines) {
    if (line.empty() || line[0] == u'\t') continue;
    const auto effect = effects.find(line);
    if (effect == effects.end()) {
      ADD_FAILURE() << "a setting line the test does not know: " << to_utf8(line);
      continue;
    }
    ++seen[line];
    Settings expected;
    effect->second(expected);
    EXPECT_EQ(parse_settings({line}), expected) << to_utf8(line);
    effect->second(all);
  }
  for (const auto& [line, change] : effects) EXPECT_EQ(seen[line], 1) << to_utf8(line);
  EXPECT_EQ(read_settings(shipped("vostrel.ini")), all);
  EXPECT_NE(all.delete_legend.find(u"ゴミ箱へ移動します"), Text::npos);
  // The examples stay comments: no related-files folder, no file pattern.
  EXPECT_EQ(all.fold_keys.size(), 1u);
  EXPECT_FALSE(all.file_pattern.has_value());
}

// What the readme warns of when the sample is saved otherwise: with LF alone
// the file is one line, a comment, so every setting keeps its default; as
// UTF-8 the Japanese keys are not found, and only the others are read.
TEST(ShippedFiles, TheSampleSavedWithLfAloneOrAsUtf8LosesWhatTheReadmeSays) {
  const std::string bytes = shipped_bytes("vostrel.ini");
  const Settings sample = read_settings(shipped("vostrel.ini"));
  const Settings defaults = parse_settings({});
  std::string lf_alone = bytes;
  std::erase(lf_alone, '\r');
  Settings without_japanese_keys = sample;
  without_japanese_keys.behaviour_flags = defaults.behaviour_flags;
  without_japanese_keys.title_width = defaults.title_width;
  without_japanese_keys.column_count = defaults.column_count;
  without_japanese_keys.open_target = defaults.open_target;
  without_japanese_keys.history_columns = defaults.history_columns;
  without_japanese_keys.history_grow = defaults.history_grow;
  without_japanese_keys.use_recycle_bin = defaults.use_recycle_bin;
  without_japanese_keys.delete_legend = defaults.delete_legend;
  const struct {
    const char* saved;
    std::string bytes;
    Settings reads_as;
  } cases[] = {
      {"with LF alone", lf_alone, defaults},
      {"as UTF-8", to_utf8(decode_cp932(bytes)), without_japanese_keys},
  };
  ASSERT_NE(sample, defaults);
  for (const auto& c : cases) {
    test::TempFolder folder;
    EXPECT_EQ(read_settings(folder.write(u"vostrel.ini", c.bytes)), c.reads_as) << c.saved;
  }
}

// The readme's settings table: each key with its default and the value in the
// sample, as the program's reader gives them.
TEST(ShippedFiles, ReadmeStatesTheDefaultsAndTheSampleValuesTheReaderGives) {
  using Value = std::function<Text(const Settings&)>;
  const std::map<Text, Value> values = {
      {u"Dir=", [](const Settings& s) { return s.recordfolder.empty() ? Text(u"空") : s.recordfolder; }},
      {u"列長", [](const Settings& s) { return number(s.title_width); }},
      {u"列数", [](const Settings& s) { return s.column_count; }},
      {u"履歴", [](const Settings& s) { return number(s.history_columns); }},
      {u"履動", [](const Settings& s) { return number(s.history_grow); }},
      {u"開く", [](const Settings& s) { return number(s.open_target); }},
      {u"動作", [](const Settings& s) { return number(s.behaviour_flags); }},
      {u"last", [](const Settings& s) { return number(s.select_last); }},
      {u"wait", [](const Settings& s) { return number(s.status_interval); }},
      {u"intrpt=", [](const Settings& s) { return number(s.periodic_status); }},
      {u"ゴミ箱=", [](const Settings& s) { return s.delete_legend.empty() ? Text(u"なし") : number(s.use_recycle_bin); }},
      {u"FLDP:", [](const Settings& s) { return s.file_pattern ? *s.file_pattern : Text(u"すべて"); }},
      {u"FOLD:", [](const Settings& s) { return s.fold_keys.size() == 1 ? Text(u"なし") : number(s.fold_keys.size() - 1); }},
  };
  const Settings defaults = parse_settings({});
  const Settings sample = read_settings(shipped("vostrel.ini"));
  const std::vector<Text> readme = read_lines(shipped("readme.txt")).lines;

  // Rows: "  KEY  DEFAULT  SAMPLE  meaning", between the dashes and a blank line.
  std::map<Text, int> rows;
  bool in_table = false;
  for (const Text& line : readme) {
    if (line.rfind(u"  --------", 0) == 0) {
      in_table = true;
      continue;
    }
    if (!in_table) continue;
    if (line.empty()) break;
    if (line.size() < 3 || line[2] == u' ') continue;  // a meaning's next line
    std::vector<Text> cells;
    size_t at = 2;
    while (cells.size() < 3 && at < line.size()) {
      const size_t end = std::min(line.find(u' ', at), line.size());
      cells.emplace_back(line.substr(at, end - at));
      at = line.find_first_not_of(u' ', end);
    }
    ASSERT_EQ(cells.size(), 3u) << to_utf8(line);
    const auto value = values.find(cells[0]);
    if (value == values.end()) {
      ADD_FAILURE() << "the readme lists a key the program does not have: " << to_utf8(cells[0]);
      continue;
    }
    ++rows[cells[0]];
    EXPECT_EQ(to_utf8(value->second(defaults)), to_utf8(cells[1])) << "default of " << to_utf8(cells[0]);
    const Text in_sample = cells[2] == u"なし" ? cells[1] : cells[2];  // no line: the default
    EXPECT_EQ(to_utf8(value->second(sample)), to_utf8(in_sample)) << "sample value of " << to_utf8(cells[0]);
  }
  for (const auto& [key, value] : values) EXPECT_EQ(rows[key], 1) << "the readme's table lacks " << to_utf8(key);
}

}  // namespace
}  // namespace vostrel
