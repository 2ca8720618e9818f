#include "pictures/area_scaler.h"

namespace vostrel {

AreaScaler::AreaScaler(int picture_width, int picture_height, int tile_width, int tile_height, uint32_t* tile)
    : picture_width_(static_cast<uint32_t>(picture_width)),
      picture_height_(static_cast<uint32_t>(picture_height)),
      tile_width_(static_cast<uint32_t>(tile_width)),
      tile_height_(static_cast<uint32_t>(tile_height)),
      tile_(tile),
      row_sums_(3 * static_cast<size_t>(tile_width)),
      sums_(3 * static_cast<size_t>(tile_width)) {}

// The row's units span [row * h, (row + 1) * h), h the tile's height; tile
// row y spans [y * H, (y + 1) * H). A picture row may end several tile rows
// when the picture is enlarged, or add to one in part when it is shrunk.
void AreaScaler::add_row_sums() {
  if (picture_row_ >= picture_height_) return;
  uint64_t start = uint64_t{picture_row_} * tile_height_;
  const uint64_t end = start + tile_height_;
  ++picture_row_;
  for (;;) {
    const uint64_t tile_row_end = uint64_t{tile_row_ + 1} * picture_height_;
    const uint64_t part = (end < tile_row_end ? end : tile_row_end) - start;
    const auto weight = static_cast<uint32_t>(part);
    for (size_t k = 0; k < sums_.size(); ++k) sums_[k] += row_sums_[k] * weight;
    if (end < tile_row_end) return;
    finish_tile_row();
    start = tile_row_end;
    if (start == end) return;
  }
}

void AreaScaler::finish_tile_row() {
  const uint32_t area = picture_width_ * picture_height_;
  // A division by the area, three for every tile pixel, was most of the
  // time a picture took: a multiplication by its reciprocal instead, which
  // falls short by at most one, put right by the remainder.
  const uint64_t reciprocal = (uint64_t{1} << 32) / area;
  const auto divide = [&](uint32_t n) {
    auto q = static_cast<uint32_t>(n * reciprocal >> 32);
    if (n - q * area >= area) ++q;
    return q;
  };
  uint32_t* out = tile_ + size_t{tile_row_} * tile_width_;
  for (uint32_t x = 0; x < tile_width_; ++x) {
    const uint32_t* s = &sums_[3 * size_t{x}];
    // The sum is below 256 * area and area / 2 no more than 2^23: no overflow.
    const auto mean = [&](uint32_t sum) { return divide(sum + area / 2); };
    out[x] = 0xFF000000u | mean(s[0]) << 16 | mean(s[1]) << 8 | mean(s[2]);
  }
  std::fill(sums_.begin(), sums_.end(), 0u);
  ++tile_row_;
}

}  // namespace vostrel
