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
    for (size_t k = 0; k < sums_.size(); ++k) sums_[k] += uint64_t{row_sums_[k]} * part;
    if (end < tile_row_end) return;
    finish_tile_row();
    start = tile_row_end;
    if (start == end) return;
  }
}

void AreaScaler::finish_tile_row() {
  const uint64_t area = uint64_t{picture_width_} * picture_height_;
  uint32_t* out = tile_ + size_t{tile_row_} * tile_width_;
  for (uint32_t x = 0; x < tile_width_; ++x) {
    const uint64_t* s = &sums_[3 * size_t{x}];
    const auto mean = [&](uint64_t sum) { return static_cast<uint32_t>((sum + area / 2) / area); };
    out[x] = 0xFF000000u | mean(s[0]) << 16 | mean(s[1]) << 8 | mean(s[2]);
  }
  std::fill(sums_.begin(), sums_.end(), uint64_t{0});
  ++tile_row_;
}

}  // namespace vostrel
