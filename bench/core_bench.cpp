// Core operations of the scan: display width, truncation, building a
// recording line from a metadata text, the cache lookup in a cache of 10,000
// lines, found and not found, the drop of many lines of one folder, and
// find over the lines of 10,000 recordings against a plain search, and the
// series keys of 10,000 titles.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "catalogue/cache_list.h"
#include "catalogue/display_width.h"
#include "catalogue/folder_list.h"
#include "catalogue/recording_find.h"
#include "catalogue/recording_line.h"
#include "catalogue/series_key.h"
#include "text/find_fold.h"
#include "text/lines.h"
#include "tools/make-recordings/random_recordings.h"
#include "tools/make-recordings/tool_paths.h"

namespace vostrel {
namespace {
namespace fs = std::filesystem;

constexpr int kFolders = 10000;

const Text kLongTitle = u"NHKスペシャル　シリーズ　人体　神秘の巨大ネットワーク　第１集「腎臓が寿命を決める」";

void display_width_of_a_title(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(display_width(kLongTitle));
}
BENCHMARK(display_width_of_a_title);

void truncate_a_title_to_38_cells(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(truncate_to_width(kLongTitle, 38));
}
BENCHMARK(truncate_a_title_to_38_cells);

// Recordings as make-recordings writes them, read back as the scan reads them.
struct Metadata {
  std::vector<Text> folder_names;
  std::vector<Text> texts;
  Metadata() {
    tools::RandomRecordings recordings(1);
    for (int i = 0; i < 100; ++i) {
      const tools::Recording r = recordings.next(false);
      folder_names.push_back(r.folder_name);
      texts.push_back(join_lines(tools::metadata_file_text(*r.metadata, r.folder_name, tools::LineEnd::cr_lf)));
    }
  }
};

void recording_line_from_metadata(benchmark::State& state) {
  static const Metadata metadata;
  size_t i = 0;
  for (auto _ : state) {
    const RecordingText text = build_recording_text(metadata.folder_names[i], metadata.texts[i], 40);
    benchmark::DoNotOptimize(recording_line(text.title_and_date, text.status, static_cast<int>(i)));
    i = (i + 1) % metadata.texts.size();
  }
}
BENCHMARK(recording_line_from_metadata);

// A record folder of 10,000 empty recording folders, made once and removed at exit.
class RecordFolder {
 public:
  RecordFolder() : root_(fs::temp_directory_path() / ("vostrel-bench-" + std::to_string(std::random_device()()))) {
    for (int i = 0; i < kFolders; ++i) fs::create_directories(root_ / "rec" / folder_name(i));
    folders_.point_at(tools::program_path(root_ / "rec"));
  }
  ~RecordFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  static std::string folder_name(int i) {
    char name[64];
    std::snprintf(name, sizeof name, "%02d-%02d-%02d-21-00-00-0-NHK", 12 + i / 360, 1 + i / 30 % 12, 1 + i % 28);
    return name + std::to_string(i);
  }
  const FolderList& folders() const { return folders_; }

 private:
  fs::path root_;
  FolderList folders_;
};

const RecordFolder& record_folder() {
  static const RecordFolder folder;
  return folder;
}

// A full cache: one line per folder of the record folder, or of another one.
CacheList full_cache(TextView other_record_folder) {
  const FolderList& folders = record_folder().folders();
  CacheList cache;
  for (int i = 0; i < folders.count(); ++i) {
    Text path = folders.entry(i);
    if (!other_record_folder.empty()) path = Text(other_record_folder) + path.substr(path.rfind(u'\\'));
    cache.add(path + u",ニュース７" + Text(30, u' ') + u"12/03/05 10:43 ,off");
  }
  return cache;
}

void cache_lookup_found(benchmark::State& state) {
  CacheList cache = full_cache({});
  const FolderList& folders = record_folder().folders();
  int16_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.find_cache_entry(i, folders));
    if (++i == folders.count()) i = 0;
  }
}
BENCHMARK(cache_lookup_found);

void cache_lookup_not_found(benchmark::State& state) {
  CacheList cache = full_cache(u"D:\\other\\rec");
  const FolderList& folders = record_folder().folders();
  int16_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.find_cache_entry(i, folders));
    if (++i == folders.count()) i = 0;
  }
}
BENCHMARK(cache_lookup_not_found);

// A hand-made cache file can hold many lines of one folder, all still being
// recorded: the lookup drops every one of them. Linear in the lines, or the
// fitted complexity shows otherwise.
void cache_drop_of_one_folders_lines(benchmark::State& state) {
  const FolderList& folders = record_folder().folders();
  const Text line = folders.entry(0) + u",t,Rec";
  for (auto _ : state) {
    state.PauseTiming();
    CacheList cache;
    for (int64_t i = 0; i < state.range(0); ++i) cache.add(line);
    state.ResumeTiming();
    benchmark::DoNotOptimize(cache.find_cache_entry(0, folders));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(cache_drop_of_one_folders_lines)->RangeMultiplier(4)->Range(1024, 65536)->Complexity();


// The recording lines of 10,000 generated recordings, title width 40.
const std::vector<Text>& ten_thousand_lines() {
  static const std::vector<Text> lines = [] {
    std::vector<Text> all;
    tools::RandomRecordings recordings(1);
    for (int i = 0; i < kFolders; ++i) {
      const tools::Recording r = recordings.next(i + 1 == kFolders);
      const Text text = join_lines(tools::metadata_file_text(*r.metadata, r.folder_name, tools::LineEnd::cr_lf));
      all.push_back(recording_line(build_recording_text(r.folder_name, text, 40), i));
    }
    return all;
  }();
  return lines;
}

// A keystroke in the find field: the needle folded, every folded line
// searched (no line holds it, so none is skipped).
void find_keystroke_over_10000_folded_lines(benchmark::State& state) {
  FoldedLines lines;
  for (const Text& line : ten_thousand_lines()) lines.add(line);
  for (auto _ : state) {
    benchmark::DoNotOptimize(find_line(lines, nullptr, fold_for_find(u"ｸﾛｰｽﾞｱｯﾌﾟ現代X"), 0, FindDirection::forward, true));
  }
}
BENCHMARK(find_keystroke_over_10000_folded_lines)->Unit(benchmark::kMicrosecond);

// The baseline: the same lines searched for the same text, unfolded.
void plain_search_over_10000_lines(benchmark::State& state) {
  const std::vector<Text>& lines = ten_thousand_lines();
  const Text needle = u"クローズアップ現代X";
  for (auto _ : state) {
    int found = -1;
    for (size_t i = 0; i < lines.size() && found < 0; ++i) {
      if (title_and_date_part(lines[i]).find(needle) != TextView::npos) found = static_cast<int>(i);
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(plain_search_over_10000_lines)->Unit(benchmark::kMicrosecond);

// The first keystroke after the list changed: every line folded anew.
void fold_10000_lines(benchmark::State& state) {
  for (auto _ : state) {
    FoldedLines lines;
    for (const Text& line : ten_thousand_lines()) lines.add(line);
    benchmark::DoNotOptimize(lines.count());
  }
}
BENCHMARK(fold_10000_lines)->Unit(benchmark::kMicrosecond);

// The series keys of 10,000 generated titles, as the space report makes
// them for a record folder: tags, episode markers and subtitles in the mix.
void series_keys_of_10000_titles(benchmark::State& state) {
  std::vector<Text> titles;
  tools::RandomRecordings recordings(1);
  for (int i = 0; i < kFolders; ++i) titles.push_back(recordings.next(false).metadata->title);
  for (auto _ : state) {
    for (const Text& title : titles) benchmark::DoNotOptimize(series_of_title(title));
  }
}
BENCHMARK(series_keys_of_10000_titles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vostrel

BENCHMARK_MAIN();
