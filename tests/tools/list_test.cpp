#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "text/codepage.h"
#include "text/lines.h"
#include "tools/tool_runs.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace vostrel::test {
namespace {

Text spaces(size_t n) { return Text(n, u' '); }

// The demo record folder as vostrel lists it with a title column of 28 cells,
// in folder order. Line 9's title holds a LF.
std::vector<Text> demo_lines() {
  return {
      // 30 February is no date: the date comes from the metadata file.
      u"映像の世紀　第１集「２０世.." u"12/03/01 21:00 0000 off",
      u"Weekly" + spaces(22) + u"12/03/05 10:43 0001    ",
      // No metadata file and no valid date: the folder name's text and no date at all.
      u".0-ＮＨＫ Ｅテレ" + spaces(12) + u"--/--/-- --:-- 0002 gno",
      // Cut to 26 cells, a two-cell character that would cross them becoming a space.
      u"NHKスペシャル　シリーズ　 .." u"18/07/14 19:30 0003 off",
      // Exactly 28 cells is cut as well.
      u"クローズアップ現代＋　特集.." u"19/04/01 19:30 0004 off",
      // 27 cells: one space of padding.
      u"日曜劇場「半沢直樹」 第1話!" + spaces(1) + u"20/01/15 18:00 0005    ",
      // Half-width katakana fill one cell each.
      u"ﾆｭｰｽ ﾀﾞｲｼﾞｪｽﾄ" + spaces(15) + u"20/08/08 06:00 0006 off",
      u"{字]ニュースウオッチ９" + spaces(6) + u"21/05/03 21:00 0007 off",
      u"Ｆ１グランプリ　日本ＧＰ　.." u"22/10/10 12:00 0008    ",
      // A file of LF line ends is one line: the title keeps its LF, one cell wide.
      u"ドキュメント７２時間\n「駅 .." u"23/03/21 19:00 0009 off",
      // A folder with an extra subfolder is listed like any other.
      u"第７４回ＮＨＫ紅白歌合戦" + spaces(4) + u"23/12/31 19:15 0010    ",
      // A metadata file that ends before its protect element.
      u"ｽｯｷﾘ" + spaces(24) + u"24/06/01 08:00 0011 gno",
      // No metadata file: the date of the folder name.
      u".0-NHK総合" + spaces(18) + u"24/11/02 21:00 0012 gno",
      u"映画「七人の侍」" + spaces(12) + u"24/11/03 20:00 0013 Rec",
      // Three episodes of one series, and a large recording.
      u"【新】ドラマ１０「大奥」(1)" + spaces(1) + u"24/11/08 22:00 0014 off",
      u"ドラマ１０「大奥」（２）［.." u"24/11/15 22:00 0015    ",
      u"{終]ドラマ１０「大奥」 #3 .." u"24/11/22 22:00 0016 off",
      u"ＦＩＦＡワールドカップ　決.." u"24/12/18 23:00 0017 off",
  };
}

// UTF-8 output shows a line break inside a line by its control picture.
std::vector<Text> as_utf8_output(std::vector<Text> lines) {
  for (Text& line : lines) {
    for (char16_t& c : line) {
      if (c == u'\n') c = u'\u240A';
    }
  }
  return lines;
}

TEST(VostrelList, ListsTheDemoFolderInFolderOrder) {
  ToolRuns runs;
  runs.make_demo();
  const ProgramRun run = runs.list();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.err, "");  // no progress either: standard error is no terminal
  EXPECT_EQ(split_at(from_utf8(run.out), u"\n"), as_utf8_output(demo_lines()));
}

TEST(VostrelList, PrintsCodePage932WithCrLfAndKeepsTheLfInsideATitle) {
  ToolRuns runs;
  runs.make_demo();
  const ProgramRun run = runs.list({u"--cp932"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(split_at(decode_cp932(run.out), u"\r\n"), demo_lines());
  EXPECT_EQ(run.out.substr(0, 4), encode_cp932(u"映像"));
}

TEST(VostrelList, SavedCacheAnswersTheNextRunExceptRecordingsInProgress) {
  ToolRuns runs;
  runs.make_demo();
  const ProgramRun first = runs.list({u"--save-cache"});
  ASSERT_EQ(first.exit_status, 0) << first.err;
  const std::string cache = runs.folder().read(u"vostrel.tmp");
  const std::vector<Text> cache_lines = split_at(decode_cp932(cache), u"\r\n");
  EXPECT_EQ(cache_lines.size(), demo_lines().size());
  EXPECT_NE(std::find(cache_lines.begin(), cache_lines.end(),
                      runs.record_folder() + u"\\12-03-05-10-43-00-News,Weekly" + spaces(22) + u"12/03/05 10:43 ,   "),
            cache_lines.end());

  const ProgramRun second = runs.list();
  EXPECT_EQ(second.exit_status, 0);
  EXPECT_EQ(second.out, first.out);

  // With every metadata file gone, only the recording in progress is read again.
  for (const Text& name : runs.folder().entries(u"rec")) {
    std::error_code ignored;
    std::filesystem::remove(file_system_path(runs.record_folder() + u"\\" + name + u"\\" + name + u"-0.gno"),
                            ignored);
  }
  std::vector<Text> expected = demo_lines();
  expected[13] = u".1-WOWOWプライム" + spaces(12) + u"24/11/03 20:00 0013 gno";
  const ProgramRun third = runs.list();
  EXPECT_EQ(third.exit_status, 0);
  EXPECT_EQ(split_at(from_utf8(third.out), u"\n"), as_utf8_output(expected));
  EXPECT_EQ(runs.folder().read(u"vostrel.tmp"), cache) << "only --save-cache writes the cache file";
}

TEST(VostrelList, FindPrintsTheMatchingLinesAsTheWindowFindsThem) {
  ToolRuns runs;
  runs.make_demo();
  // A folder name outside code page 932, and so outside the ANSI code page
  // that a main() on Windows would get its arguments in.
  const Text foreign = u"24-12-31-09-00-00-0-Ünïcode📺";
  runs.folder().make_folder(u"rec\\" + foreign);
  const std::vector<Text> demo = as_utf8_output(demo_lines());
  const Text foreign_line = u".0-Ünïcode📺" + spaces(16) + u"24/12/31 09:00 0018 gno";
  struct Case {
    const char* what;
    std::vector<Text> arguments;
    std::vector<Text> lines;
  };
  const Case cases[] = {
      {"width, case and kana type", {u"--find", u"にゅーす"}, {demo[6], demo[7]}},
      {"full-width letters", {u"--find", u"nhk"}, {demo[2], demo[3], demo[10], demo[12]}},
      {"the date column", {u"--find", u"12/03"}, {demo[0], demo[1]}},
      {"not the folder index", {u"--find", u"0013"}, {}},
      {"a word the title column cut", {u"--find", u"巨大"}, {}},
      {"the full title", {u"--find", u"巨大", u"--find-text"}, {demo[3]}},
      {"the supplement", {u"--find-text", u"--find", u"ｹﾞｽﾄ"}, {}},
      {"text outside the code page", {u"--find", u"Ünï"}, {foreign_line}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = runs.list(c.arguments);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(split_at(from_utf8(run.out), u"\n"), c.lines);
  }
  // Every recording with a metadata file has this supplement.
  const ProgramRun supplement = runs.list({u"--find", u"字幕放送", u"--find-text"});
  std::vector<Text> with_metadata = demo;
  with_metadata.erase(with_metadata.begin() + 12);
  with_metadata.erase(with_metadata.begin() + 2);
  EXPECT_EQ(split_at(from_utf8(supplement.out), u"\n"), with_metadata);

  for (const std::vector<Text>& bad : {std::vector<Text>{u"--find", u""}, {u"--find-text"}, {u"--find"}}) {
    const ProgramRun run = runs.list(bad);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("vostrel-list --help shows how to use it."), std::string::npos);
  }
}

#ifdef _WIN32
TEST(VostrelList, FifosAndDevicesAreNoFiles) {
  GTEST_SKIP() << "Windows has no FIFOs or device files that a path in a folder could name";
}
#else
// A FIFO would keep the lister waiting for a writer, /dev/zero would never
// end: where they stand instead of a metadata or cache file, the lister lists
// as if there were no such file.
TEST(VostrelList, FifosAndDevicesAreNoFiles) {
  ToolRuns runs;
  runs.make_demo();
  const std::vector<Text> folders = runs.folder().entries(u"rec");
  const auto metadata = [&](size_t i) {
    return file_system_path(runs.record_folder() + u"\\" + folders[i] + u"\\" + folders[i] + u"-0.gno");
  };
  std::filesystem::remove(metadata(0));
  std::filesystem::remove(metadata(1));
  const ProgramRun without = runs.list();
  ASSERT_EQ(without.exit_status, 0) << without.err;

  ASSERT_EQ(::mkfifo(metadata(0).c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", metadata(1));
  ASSERT_EQ(::mkfifo(file_system_path(runs.folder() / u"vostrel.tmp").c_str(), 0644), 0);
  const ProgramRun with = runs.list();
  EXPECT_EQ(with.exit_status, 0) << with.err;
  EXPECT_EQ(with.out, without.out);
}
#endif

TEST(VostrelList, ExitStatusAndMessages) {
  struct Case {
    const char* what;
    std::optional<Text> settings_line;  // none: no settings file
    std::vector<Text> arguments;
    int status;
    std::string out_begins;
    Text err;  // the message, with the line end of the output
    bool cp932 = false;
  };
  ToolRuns runs;
  runs.make_demo();
  const Text empty = runs.folder().make_folder(u"empty");
  const Text nothing = u"処理対象が見つかりません。\n" + empty + u"\n録画フォルダーを指定してください。\n";
  const Case cases[] = {
      {"bad option", std::nullopt, {u"--bogus"}, 2, "",
       u"vostrel-list: unknown argument --bogus\nvostrel-list --help shows how to use it.\n"},
      {"help", std::nullopt, {u"--help"}, 0, "Usage: vostrel-list", u""},
      {"no subfolders", u"Dir=" + empty, {}, 1, "", nothing},
      {"no subfolders, code page 932", u"Dir=" + empty, {u"--cp932"}, 1, "",
       u"処理対象が見つかりません。\r\n" + empty + u"\r\n録画フォルダーを指定してください。\r\n", true},
      {"no record folder here nor in the registry", std::nullopt, {}, 1, "",
       u"レジストリ情報取得できませんでした。(RecordFolder)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    std::filesystem::remove(file_system_path(runs.folder() / u"vostrel.ini"), ignored);
    if (c.settings_line) {
      ASSERT_TRUE(write_lines(runs.folder() / u"vostrel.ini", {*c.settings_line}));
    }
    const ProgramRun run = runs.list(c.arguments);
    EXPECT_EQ(run.exit_status, c.status);
    EXPECT_EQ(run.out.substr(0, c.out_begins.size()), c.out_begins);
    if (c.out_begins.empty()) {
      EXPECT_EQ(run.out, "");
    }
    const Text err = c.cp932 ? decode_cp932(run.err) : from_utf8(run.err);
    EXPECT_EQ(err, c.err);
  }
}

}  // namespace
}  // namespace vostrel::test
