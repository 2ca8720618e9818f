// A picture is decoded into its tile with the memory of the tile, however
// large the picture: nothing of it is held but one row of sums.
#include <gtest/gtest.h>

#include <string>

#include "memory/heap_counter.h"
#include "pictures/picture_decoder.h"

namespace vostrel {
namespace {

void put_u32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

// The largest picture of 8 bits a pixel (16 MB of pixels), every pixel grey.
std::string largest_grey_picture() {
  const uint32_t side = kLargestPictureSide;
  std::string file(14 + 40 + 256 * 4, '\0');
  file[0] = 'B';
  file[1] = 'M';
  put_u32(file, 10, static_cast<uint32_t>(file.size()));
  put_u32(file, 14, 40);
  put_u32(file, 18, side);
  put_u32(file, 22, side);
  file[26] = 1;
  file[28] = 8;
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) file[54 + 4 * i + c] = static_cast<char>(i);
  }
  file.append(size_t{side} * side, static_cast<char>(0x80));
  return file;
}

TEST(PictureMemory, TheLargestPictureTakesTheMemoryOfItsTile) {
  const std::string file = largest_grey_picture();
  const TileSize tile{120, 68};
  const size_t before = test::heap_in_use();
  test::reset_heap_peak();
  const DecodedPicture d = decode_picture(file, tile);
  const size_t used = test::heap_peak() - before;
  ASSERT_TRUE(d.ok()) << to_utf8(d.reason);
  EXPECT_EQ(d.tile.pixels[0], 0xFF808080);
  // The tile (68 x 68 for a square picture) and its row of sums: 3 sums of 4
  // and 3 of 8 bytes a tile pixel of a row.
  const size_t tile_bytes = size_t{68} * 68 * 4;
  EXPECT_LE(used, tile_bytes + 68 * 36 + 4096) << used << " bytes";
}

}  // namespace
}  // namespace vostrel
