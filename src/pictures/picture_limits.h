#pragma once
// What the pictures window reads and keeps, bounded in one place: a
// picture file is read whole, so its size is bounded; a picture is decoded
// row by row into its tile, so its sides are bounded to keep the time a
// hostile header can cost; the tiles kept are bounded in bytes.
#include <cstddef>

namespace vostrel {

inline constexpr int kLargestPictureSide = 4096;                 // in pixels, width and height alike
inline constexpr size_t kLargestPictureFile = size_t{32} << 20;  // bytes: larger files are not read
inline constexpr size_t kTileCacheBytes = size_t{32} << 20;      // the tiles of the recordings seen last

// A tile's box in pixels: a picture is scaled to fit it, its aspect kept.
struct TileSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const TileSize&, const TileSize&) = default;
};

// The largest tile a caller may ask for (the picture alone at the window's size).
inline constexpr int kLargestTileSide = 4096;

// The three steps of the tile size, in pixels at 96 DPI (the window scales
// them by its DPI), each the shape of a 16:9 picture.
inline constexpr TileSize kTileSizes[] = {{120, 68}, {160, 90}, {240, 135}};

}  // namespace vostrel
