#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "catalogue/display_width.h"
#include "catalogue/metadata.h"
#include "pictures/chapter_pictures.h"
#include "settings/settings.h"
#include "text/codepage.h"
#include "text/file_io.h"
#include "text/lines.h"
#include "tools/tool_runs.h"

namespace vostrel::test {
namespace {
namespace fs = std::filesystem;

// Every file and folder below a folder: its relative path and its bytes (a
// video's size: its bytes are all zero, and gigabytes of them).
std::vector<std::pair<std::string, std::string>> tree(const Text& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  const fs::path root = file_system_path(folder);
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::u16string relative = fs::relative(e.path(), root).generic_u16string();
    std::string bytes = "<folder>";
    if (e.is_regular_file() && e.path().extension() == ".mpg") {
      bytes = "<video of " + std::to_string(e.file_size()) + " bytes>";
    } else if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      bytes = s.str();
    }
    files.emplace_back(to_utf8(Text(relative.begin(), relative.end())), std::move(bytes));
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(MakeRecordings, SameSeedGivesTheSameRecordFolder) {
  ToolRuns runs;
  for (const auto& [folder, seed] : {std::pair{u"a", u"7"}, {u"b", u"7"}, {u"c", u"8"}}) {
    const ProgramRun run = runs.make_recordings({u"--seed", seed, folder, u"40"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
  }
  const auto a = tree(runs.folder() / u"a");
  EXPECT_EQ(a.size(), 40u * 5);  // folder, metadata, video, chapter folder and picture
  EXPECT_EQ(tree(runs.folder() / u"b"), a);
  EXPECT_NE(tree(runs.folder() / u"c"), a);
}

TEST(MakeRecordings, MetadataFilesHoldWhatTheScanReads) {
  ToolRuns runs;
  const int count = 60;
  const ProgramRun made = runs.make_recordings({u"--seed", u"3", u"--settings", u".", u"rec", u"60"});
  ASSERT_EQ(made.exit_status, 0) << made.err;
  const std::vector<Text> names = runs.folder().entries(u"rec");
  ASSERT_EQ(names.size(), static_cast<size_t>(count));
  std::vector<unsigned long long> video_sizes;
  for (size_t i = 0; i < names.size(); ++i) {
    const Text& name = names[i];
    SCOPED_TRACE(to_utf8(name));
    const Text folder = runs.record_folder() + u"\\" + name;
    const MetadataText metadata = read_metadata_text(folder + u"\\" + name + u"-0.gno");
    ASSERT_TRUE(metadata.ok);
    const ElementValue title = element_value(metadata.text, Element::title);
    const ElementValue supplement = element_value(metadata.text, Element::supplement);
    EXPECT_EQ(title.lookup, Lookup::present);
    EXPECT_FALSE(title.value.empty());
    EXPECT_EQ(supplement.lookup, Lookup::present);
    // Every character had a code page 932 form: none became "?".
    EXPECT_EQ(metadata.text.find(u'\uFFFD'), Text::npos);
    EXPECT_EQ((title.value + supplement.value).find(u'?'), Text::npos);
    EXPECT_EQ(element_value(metadata.text, Element::file_name).value, name + u".mpg");
    const Text protect = element_value(metadata.text, Element::protect).value;
    if (i + 1 == names.size()) {
      EXPECT_EQ(protect, u"65535");
    } else {
      EXPECT_TRUE(protect == u"0" || protect == u"1") << to_utf8(protect);
    }
    // The start date at the scan's fixed offsets is the date of the folder name.
    const auto start = start_date_fields(metadata.text);
    ASSERT_TRUE(start.has_value());
    const TextView n = name;
    EXPECT_EQ(start->year, n.substr(0, 2));
    EXPECT_EQ(start->month, n.substr(3, 2));
    EXPECT_EQ(start->day, n.substr(6, 2));
    EXPECT_EQ(start->hour, n.substr(9, 2));
    EXPECT_EQ(start->minute, n.substr(12, 2));
    const auto video = file_size(folder + u"\\" + name + u".mpg");
    ASSERT_TRUE(video.has_value());
    video_sizes.push_back(*video);
    EXPECT_EQ(runs.folder().entries(u"rec\\" + name + u"\\ChpBmp0000").size(), 1u);
  }
  // Videos of a few hundred MB to several GB, more than 4 GiB among them (a
  // 32-bit size would wrap), and an empty one now and then.
  const auto [smallest, largest] = std::minmax_element(video_sizes.begin(), video_sizes.end());
  EXPECT_EQ(*smallest, 0u);
  EXPECT_GT(*largest, 4ull << 30);
  EXPECT_LT(*largest, 12ull << 30);
  const auto empty = std::count(video_sizes.begin(), video_sizes.end(), 0ull);
  EXPECT_LE(empty, count / 10);
  for (const unsigned long long size : video_sizes) {
    if (size != 0) {
      EXPECT_GT(size, 100ull << 20);
    }
  }
  // Listed, every line is 28 cells of title, the date, its index and a status code.
  const ProgramRun run = runs.list();
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::vector<Text> lines = split_at(from_utf8(run.out), u"\n");
  ASSERT_EQ(lines.size(), static_cast<size_t>(count));
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(display_width(lines[i]), 28 + 23) << to_utf8(lines[i]);
    EXPECT_EQ(std::stoi(to_utf8(lines[i].substr(lines[i].size() - 8, 4))), static_cast<int>(i));
  }
  EXPECT_EQ(lines.back().substr(lines.back().size() - 3), u"Rec");
}

// The mix of a real record folder: three in five recordings are episodes of
// series of 2 to 30, each series one row of --space whatever tags, markers
// and widths its titles carry; a few have no title; the rest are single
// programmes, each its own row.
TEST(MakeRecordings, MixGroupsIntoSeriesSinglesAndAFewUntitled) {
  ToolRuns runs;
  const int count = 300;
  for (const auto* folder : {u"rec", u"again"}) {
    const ProgramRun made = runs.make_recordings({u"--mix", u"--seed", u"4", u"--settings", u".", folder, u"300"});
    ASSERT_EQ(made.exit_status, 0) << made.err;
  }
  EXPECT_EQ(tree(runs.folder() / u"again"), tree(runs.folder() / u"rec")) << "the same seed, the same recordings";

  // vostrel.ini named the last folder made.
  ASSERT_TRUE(write_lines(runs.folder() / u"vostrel.ini", {u"Dir=" + runs.record_folder()}));
  const ProgramRun space = runs.list({u"--space", u"--format", u"json"});
  ASSERT_EQ(space.exit_status, 0) << space.err;
  const nlohmann::json report = nlohmann::json::parse(space.out);
  int in_series = 0, singles = 0, untitled = 0, total = 0;
  for (const auto& row : report["series"]) {
    const int n = row["count"];
    total += n;
    if (row["title"] == "(タイトルなし)") {
      untitled = n;
    } else if (n == 1) {
      ++singles;
    } else {
      in_series += n;
    }
    EXPECT_LE(n, 30) << row["title"];
  }
  EXPECT_EQ(total, count);
  EXPECT_EQ(untitled, 3);
  EXPECT_GE(in_series, count * 3 / 5 - 1);
  EXPECT_LE(in_series, count * 3 / 5);
  EXPECT_EQ(singles, count - in_series - untitled);

  // Tags and markers in both widths, and the newest still recording.
  const ProgramRun records = runs.list({u"--format", u"json"});
  std::string titles;
  for (const auto& r : nlohmann::json::parse(records.out)) titles += r["title"].get<std::string>() + "\n";
  for (const char* form : {"[", "［", "(", "（", "【", "#", "＃", "第"}) {
    EXPECT_NE(titles.find(form), std::string::npos) << form;
  }
  EXPECT_EQ(nlohmann::json::parse(records.out).back()["status"], "recording");
}

// The demo shows what fills the disk: a series of three episodes whose
// titles differ in tags and markers, a large recording, and a plan of 5 GB
// that leaves out the older recordings it must not propose.
TEST(MakeRecordings, DemoShowsASeriesALargeRecordingAndAPlan) {
  ToolRuns runs;
  runs.make_demo();
  const ProgramRun space = runs.list({u"--space", u"--format", u"json"});
  ASSERT_EQ(space.exit_status, 0) << space.err;
  const nlohmann::json series = nlohmann::json::parse(space.out)["series"];
  EXPECT_EQ(series[0]["title"], "ＦＩＦＡワールドカップ　決勝");
  EXPECT_EQ(series[0]["bytes"], 45ull << 30);
  const auto ooku = std::find_if(series.begin(), series.end(), [](const auto& s) { return s["count"] == 3; });
  ASSERT_NE(ooku, series.end());
  EXPECT_EQ((*ooku)["title"], "ドラマ１０「大奥」");
  EXPECT_EQ((*ooku)["protected"], 1);

  // Oldest first: not the protected recording 1, nor 2, which has no metadata file.
  const ProgramRun plan = runs.list({u"--plan-free", u"5G", u"--format", u"json"});
  ASSERT_EQ(plan.exit_status, 0) << plan.err;
  const nlohmann::json planned = nlohmann::json::parse(plan.out);
  std::vector<int> proposed;
  for (const auto& r : planned["plan"]) proposed.push_back(r["index"]);
  EXPECT_EQ(proposed, (std::vector<int>{0, 3}));
}

// Each recording's chapter pictures read as the pictures window reads them.
struct RecordingPictures {
  Text name;
  std::vector<Text> files;
  std::vector<DecodedPicture> pictures;
  std::vector<int> bits;  // bits a pixel of each file
  std::vector<bool> top_down;
};

std::vector<RecordingPictures> read_pictures(const ToolRuns& runs) {
  std::vector<RecordingPictures> all;
  for (const Text& name : runs.folder().entries(u"rec")) {
    RecordingPictures r{name};
    const ChapterListing listing = list_chapter_pictures(runs.record_folder() + u"\\" + name);
    for (const ChapterPicture& p : listing.pictures) {
      r.files.push_back(p.name);
      const std::string bytes = read_file(p.path).bytes;
      r.bits.push_back(bytes.size() > 28 ? static_cast<uint8_t>(bytes[28]) : 0);
      r.top_down.push_back(bytes.size() > 25 && (static_cast<uint8_t>(bytes[25]) & 0x80) != 0);
      r.pictures.push_back(read_chapter_picture(p, kTileSizes[1]));
    }
    all.push_back(std::move(r));
  }
  return all;
}

// Two pictures differ in at least a tenth of their pixels.
bool unlike(const PictureTile& a, const PictureTile& b) {
  size_t differ = 0;
  for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) differ += a.pixels[i] != b.pixels[i];
  return differ * 10 > a.pixels.size();
}

TEST(MakeRecordings, PicturesAreRealPicturesEachUnlikeTheNext) {
  ToolRuns runs;
  // Seed 2 gives each of the three forms within its first 12 recordings.
  const int count = 12;
  for (const auto* folder : {u"rec", u"again"}) {
    const ProgramRun made = runs.make_recordings({u"--pictures", u"--mix", u"--seed", u"2", folder, u"12"});
    ASSERT_EQ(made.exit_status, 0) << made.err;
  }
  EXPECT_EQ(tree(runs.folder() / u"again"), tree(runs.folder() / u"rec")) << "the same seed, the same pictures";
  // As many as --chapters gives, which is one for every three minutes.
  ASSERT_EQ(runs.make_recordings({u"--chapters", u"--mix", u"--seed", u"2", u"chapters", u"12"}).exit_status, 0);

  const std::vector<RecordingPictures> recordings = read_pictures(runs);
  ASSERT_EQ(recordings.size(), static_cast<size_t>(count));
  std::map<std::pair<int, bool>, int> forms;  // pictures by bits a pixel and row order
  for (const RecordingPictures& r : recordings) {
    SCOPED_TRACE(to_utf8(r.name));
    EXPECT_EQ(r.files, runs.folder().entries(u"chapters\\" + r.name + u"\\ChpBmp0000"));
    EXPECT_GE(r.files.size(), 11u);  // a programme of half an hour at least
    for (size_t i = 0; i < r.pictures.size(); ++i) {
      const DecodedPicture& p = r.pictures[i];
      ASSERT_TRUE(p.ok()) << to_utf8(r.files[i]) << ": " << to_utf8(p.reason);
      EXPECT_EQ(p.tile.picture_width, 160);
      EXPECT_EQ(p.tile.picture_height, 90);
      if (i > 0) {
        EXPECT_TRUE(unlike(p.tile, r.pictures[i - 1].tile)) << to_utf8(r.files[i]);
      }
      ++forms[{r.bits[i], r.top_down[i]}];
      // The form is the recording's.
      EXPECT_EQ(r.bits[i], r.bits[0]);
    }
  }
  const int bgr24 = forms[{24, false}], palette8 = forms[{8, false}], bgrx32_top_down = forms[{32, true}];
  EXPECT_GT(bgr24, palette8 + bgrx32_top_down) << "mostly 24-bit, as a recorder writes them";
  EXPECT_GT(palette8, 0);
  EXPECT_GT(bgrx32_top_down, 0);
  EXPECT_EQ(forms.size(), 3u);
}

// The demo's pictures are real, in each of their forms; one recording holds
// a broken picture among good ones, and the folder left empty has none.
TEST(MakeRecordings, DemoHasRealPicturesAndOneBroken) {
  ToolRuns runs;
  runs.make_demo();
  int broken = 0, good = 0, without = 0;
  std::set<std::pair<int, bool>> forms;
  for (const RecordingPictures& r : read_pictures(runs)) {
    SCOPED_TRACE(to_utf8(r.name));
    if (r.files.empty()) ++without;
    for (size_t i = 0; i < r.pictures.size(); ++i) {
      if (r.pictures[i].ok()) {
        ++good;
        forms.insert({r.bits[i], r.top_down[i]});
        continue;
      }
      ++broken;
      EXPECT_EQ(r.name, u"24-11-08-22-00-00-0-NHK総合");
      EXPECT_EQ(r.pictures[i].fault, PictureFault::truncated);
      EXPECT_TRUE(r.pictures[i - 1].ok() && r.pictures[i + 1].ok()) << "among good ones";
    }
  }
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(good, 17 * 21 - 1);
  EXPECT_EQ(without, 1);
  EXPECT_EQ(forms, (std::set<std::pair<int, bool>>{{8, false}, {24, false}, {32, true}}));
}

TEST(MakeRecordings, SettingsFileNamesTheRecordFolderAndRelatedFolders) {
  ToolRuns runs;
  runs.make_demo();
  const Settings settings = read_settings(runs.folder() / u"vostrel.ini");
  EXPECT_EQ(settings.recordfolder, runs.record_folder());
  EXPECT_EQ(settings.title_width, 28);
  EXPECT_EQ(settings.status_interval, 3000);
  EXPECT_EQ(settings.periodic_status, 1);
  EXPECT_EQ(settings.use_recycle_bin, 1);
  EXPECT_EQ(settings.fold_keys, (std::vector<Text>{u"ニュース", u"NHKスペシャル", u"Weekly", u""}));
  for (size_t i = 0; i + 1 < settings.fold_paths.size(); ++i) {
    EXPECT_EQ(settings.fold_paths[i], runs.folder() / (u"related\\" + settings.fold_keys[i]));
    EXPECT_EQ(runs.folder().entries(u"related\\" + settings.fold_keys[i]).size(), 2u);
  }
}

TEST(MakeRecordings, RefusesBadArgumentsAndAFolderThatHoldsSomething) {
  ToolRuns runs;
  runs.folder().make_folder(u"used");
  runs.folder().write(u"used\\keep.txt", "mine");
  struct Case {
    std::vector<Text> arguments;
    int status;
  };
  const Case cases[] = {
      {{}, 2},
      {{u"rec"}, 2},                  // a count is needed without --demo
      {{u"rec", u"many"}, 2},
      {{u"--seed", u"rec", u"3"}, 2},  // the seed is no number
      {{u"--colour", u"rec", u"3"}, 2},
      {{u"--demo", u"--mix", u"rec"}, 2},
      {{u"--chapters", u"--pictures", u"rec", u"3"}, 2},
      {{u"--mix", u"rec"}, 2},  // a count is needed with --mix too
      {{u"used", u"3"}, 1},
      {{u"--demo", u"used"}, 1},
  };
  for (const Case& c : cases) {
    const ProgramRun run = runs.make_recordings(c.arguments);
    EXPECT_EQ(run.exit_status, c.status) << run.err;
    EXPECT_FALSE(run.err.empty());
  }
  EXPECT_EQ(runs.folder().entries(u"used"), std::vector<Text>{u"keep.txt"});
  EXPECT_EQ(runs.folder().read(u"used\\keep.txt"), "mine");
  EXPECT_TRUE(runs.folder().entries().size() == 1) << "nothing else was created";
}

}  // namespace
}  // namespace vostrel::test
