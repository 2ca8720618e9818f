// The chapter pictures of one recording as the pictures window will read
// them: an hour's 21 pictures of 160 x 90 (24-bit, as make-recordings
// --pictures writes them), listed, read and decoded into tiles of each of
// the three sizes; and one picture decoded from memory, to tell the decoding
// from the reading. The baseline that the window's own figure is set against.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "pictures/chapter_pictures.h"
#include "pictures/picture_limits.h"
#include "text/file_io.h"
#include "tools/make-recordings/recording_files.h"
#include "tools/make-recordings/tool_paths.h"

namespace vostrel {
namespace {
namespace fs = std::filesystem;

// A record folder of one recording of an hour, removed at the end.
class OneRecording {
 public:
  OneRecording() : root_(fs::temp_directory_path() / ("vostrel-bench-" + std::to_string(std::random_device()()))) {
    tools::Recording r;
    r.folder_name = u"24-11-08-22-00-00-0-NHK総合";
    r.video = false;
    r.chapter_pictures = 60 / 3 + 1;
    r.pictures = tools::PictureForm::bgr24;
    r.picture_seed = 7;
    fs::create_directories(root_);
    tools::write_recording(root_, r);
    folder_ = tools::program_path(root_) + u"\\" + r.folder_name;
  }
  ~OneRecording() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const Text& folder() const { return folder_; }

 private:
  fs::path root_;
  Text folder_;
};

const OneRecording& recording() {
  static const OneRecording one;
  return one;
}

struct CountTiles : PictureReceiver {
  size_t pictures = 0;
  void listed(const ChapterListing& listing) override { benchmark::DoNotOptimize(listing.state); }
  void decoded(size_t, DecodedPicture picture) override {
    pictures += picture.ok();
    benchmark::DoNotOptimize(picture.tile.pixels.data());
  }
};

void read_a_recordings_21_pictures(benchmark::State& state) {
  const TileSize tile = kTileSizes[state.range(0)];
  const std::atomic<bool> stop{false};
  for (auto _ : state) {
    CountTiles tiles;
    read_recording_pictures(recording().folder(), tile, stop, tiles);
    if (tiles.pictures != 21) state.SkipWithError("not 21 pictures");
  }
  state.SetLabel(std::to_string(tile.width) + " x " + std::to_string(tile.height));
}
BENCHMARK(read_a_recordings_21_pictures)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void decode_one_picture_from_memory(benchmark::State& state) {
  const TileSize tile = kTileSizes[state.range(0)];
  const std::string file = read_file(recording().folder() + u"\\ChpBmp0000\\0000.bmp").bytes;
  for (auto _ : state) benchmark::DoNotOptimize(decode_picture(file, tile).tile.pixels.data());
  state.SetLabel(std::to_string(tile.width) + " x " + std::to_string(tile.height));
}
BENCHMARK(decode_one_picture_from_memory)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vostrel

BENCHMARK_MAIN();
