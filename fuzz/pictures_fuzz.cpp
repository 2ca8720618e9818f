// The picture decoder: whatever the bytes, a tile or a reason, never both.
// A tile fits the box asked for with the picture's aspect, every pixel
// opaque; and since each tile pixel is the mean of an equal share of the
// picture, the tile's mean colour is the picture's, within the rounding of
// its pixels. The input's first two bytes are the tile's width and height
// less one; the rest is the file.
#include <cmath>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "pictures/picture_decoder.h"

namespace vostrel {
namespace {

// The mean of each channel: red, green, blue.
struct Mean {
  double channel[3] = {0, 0, 0};
};

Mean mean_of(const PictureTile& tile) {
  Mean m;
  for (const uint32_t p : tile.pixels) {
    for (int c = 0; c < 3; ++c) m.channel[c] += p >> (16 - 8 * c) & 0xFF;
  }
  for (double& c : m.channel) c /= static_cast<double>(tile.pixels.size());
  return m;
}

}  // namespace
}  // namespace vostrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  if (size < 2) return 0;
  const TileSize box{data[0] + 1, data[1] + 1};
  const std::string_view file = fuzz::as_bytes(data + 2, size - 2);
  const DecodedPicture d = decode_picture(file, box);
  if (!d.ok()) {
    FUZZ_CHECK(!d.reason.empty());
    FUZZ_CHECK(d.tile.pixels.empty());
    FUZZ_CHECK(d.fault != PictureFault::stopped);
    return 0;
  }
  const PictureTile& t = d.tile;
  FUZZ_CHECK(d.reason.empty());
  FUZZ_CHECK(t.picture_width >= 1 && t.picture_width <= kLargestPictureSide);
  FUZZ_CHECK(t.picture_height >= 1 && t.picture_height <= kLargestPictureSide);
  FUZZ_CHECK(t.width >= 1 && t.width <= box.width);
  FUZZ_CHECK(t.height >= 1 && t.height <= box.height);
  FUZZ_CHECK(t.width == box.width || t.height == box.height);
  FUZZ_CHECK(fitted_size(t.picture_width, t.picture_height, box) == (TileSize{t.width, t.height}));
  FUZZ_CHECK(t.pixels.size() == static_cast<size_t>(t.width) * static_cast<size_t>(t.height));
  for (const uint32_t p : t.pixels) FUZZ_CHECK(p >> 24 == 0xFF);

  // The picture at its own size, when small enough to be worth it: its
  // pixels as they are, and the mean that the tile keeps.
  if (static_cast<int64_t>(t.picture_width) * t.picture_height <= 64 * 64) {
    const DecodedPicture own = decode_picture(file, {t.picture_width, t.picture_height});
    FUZZ_CHECK(own.ok());
    FUZZ_CHECK(own.tile.width == t.picture_width && own.tile.height == t.picture_height);
    const Mean picture = mean_of(own.tile);
    const Mean tile = mean_of(t);
    for (int c = 0; c < 3; ++c) FUZZ_CHECK(std::fabs(picture.channel[c] - tile.channel[c]) <= 0.5 + 1e-9);
  }
  return 0;
}
