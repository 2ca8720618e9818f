#pragma once
// A BMP file's bytes to the pixels of a tile: the picture scaled to fit the
// tile with its aspect kept (shrunk or enlarged), averaged by area, or the
// reason there is none. Memory: the tile and one row of sums; time: one
// pass over the picture's pixels.
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pictures/picture_fault.h"
#include "pictures/picture_limits.h"

namespace vostrel {

struct PictureTile {
  int width = 0;  // within the tile asked for, one side filling it
  int height = 0;
  // width * height pixels, top row first, each 0xFFRRGGBB: in memory blue,
  // green, red and 255, as a 32-bit top-down DIB holds them.
  std::vector<uint32_t> pixels;
  int picture_width = 0;  // the picture's own size
  int picture_height = 0;
};

struct DecodedPicture {
  PictureFault fault = PictureFault::none;
  Text reason;  // for a fault, what the tile's tooltip says
  PictureTile tile;
  bool ok() const { return fault == PictureFault::none; }
};

// The size of a picture fitted into a tile: the tile's width or height, the
// other side rounded to keep the aspect, at least 1.
TileSize fitted_size(int picture_width, int picture_height, TileSize tile);

// A tile side below 1 counts as 1 and above kLargestTileSide as that. The
// stop flag, when given, is looked at between rows: once set, the decoding
// ends as stopped.
DecodedPicture decode_picture(std::string_view file, TileSize tile, const std::atomic<bool>* stop = nullptr);

}  // namespace vostrel
