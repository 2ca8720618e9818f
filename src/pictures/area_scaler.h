#pragma once
// Scales a picture to a tile by area averaging (a box filter): each pixel of
// the tile is the mean of the picture's area it covers, source pixels that
// it covers in part counted by the part. A picture shrunk to a small tile is
// then smooth, not aliased; one enlarged keeps its pixels' colours, blended
// only along their edges.
//
// The picture comes row by row, top first, and each row pixel by pixel
// through a callback: nothing of the picture is held but the sums of the
// tile row being made, so the memory is that of the tile.
//
// In whole units: along a row, source pixel i spans [i * w, (i + 1) * w) and
// tile pixel x spans [x * W, (x + 1) * W), W and w being the picture's and
// the tile's widths; rows likewise. A tile pixel's weights then add up to
// W * H, so its sums stay below 256 * W * H, which fits 32 bits for any
// picture within the limits (4,096 x 4,096 is 2^24 pixels).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "pictures/picture_limits.h"

namespace vostrel {

static_assert(uint64_t{kLargestPictureSide} * kLargestPictureSide * 256 <= (uint64_t{1} << 32),
              "a tile pixel's sums fit 32 bits");

class AreaScaler {
 public:
  // Writes the tile's rows into `tile`, tile_width * tile_height pixels of
  // 0xFFRRGGBB, top row first.
  AreaScaler(int picture_width, int picture_height, int tile_width, int tile_height, uint32_t* tile);

  // Adds the picture's next row; pixel(i) gives its i-th pixel as 0x00RRGGBB.
  template <class Pixel>
  void add_row(Pixel pixel);

  // Whether every row of the tile has been written.
  bool done() const { return tile_row_ == tile_height_; }

 private:
  void add_row_sums();
  void finish_tile_row();

  const uint32_t picture_width_;
  const uint32_t picture_height_;
  const uint32_t tile_width_;
  const uint32_t tile_height_;
  uint32_t* const tile_;
  std::vector<uint32_t> row_sums_;  // the current picture row, reduced to the tile's width: 3 per tile pixel
  std::vector<uint32_t> sums_;      // the tile row being made, 3 per tile pixel
  uint32_t picture_row_ = 0;
  uint32_t tile_row_ = 0;
};

template <class Pixel>
void AreaScaler::add_row(Pixel pixel) {
  std::fill(row_sums_.begin(), row_sums_.end(), 0u);
  uint32_t* sum = row_sums_.data();
  uint32_t tile_pixel_end = picture_width_;  // of tile pixel 0, in units
  uint32_t start = 0;
  for (uint32_t i = 0; i < picture_width_; ++i) {
    const uint32_t rgb = pixel(i);
    const uint32_t r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    const uint32_t end = start + tile_width_;
    for (;;) {
      const uint32_t part = (end < tile_pixel_end ? end : tile_pixel_end) - start;
      sum[0] += r * part;
      sum[1] += g * part;
      sum[2] += b * part;
      if (end < tile_pixel_end) break;
      // The tile pixel ends within this source pixel, or with it.
      start = tile_pixel_end;
      tile_pixel_end += picture_width_;
      sum += 3;
      if (start == end) break;
    }
    start = end;
  }
  add_row_sums();
}

}  // namespace vostrel
