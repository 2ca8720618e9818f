// The decoder on small pictures made here: every form of pixels it reads,
// exact pixels of a scaling, the fitted size, and hostile files.
#include "pictures/picture_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pictures/bmp_builder.h"

namespace vostrel {
namespace {

using test::BmpHeader;
using test::BmpFormat;
using test::make_bmp;

// Every decoded pixel is expected with this top byte set, so the 0x00RRGGBB colours below are
// compared with it added.
constexpr uint32_t kOpaque = 0xFF000000;

std::string hex(uint32_t v) {
  char s[16];
  std::snprintf(s, sizeof s, "%08X", v);
  return s;
}

// A channel of `bits` bits stretched to 0..255 as the decoder must.
uint32_t stretch(uint32_t value, int bits) {
  // Rounds to the nearest value. At 5 bits most is 31, so 16 becomes (4080 + 15) / 31 = 132 and 31
  // becomes 255. At 8 bits the value is unchanged.
  const uint32_t most = (1u << bits) - 1;
  return (value * 255 + most / 2) / most;
}

// A picture as a test describes it: raw values for the file and the colours they stand for.
struct Picture {
  BmpFormat format;
  std::vector<uint32_t> raw;
  std::vector<uint32_t> colours;  // 0x00RRGGBB
};

// 11 x 3: an odd width, so that every depth pads its rows, and a 1-bit row spans two bytes.
constexpr int kWidth = 11;
// Row sizes before padding are 2 bytes at 1 bit, 6 at 4, 11 at 8, 22 at 16, 33 at 24 and 44 at 32.
// After padding they are 4, 8, 12, 24, 36 and 44.
constexpr int kHeight = 3;

Picture indexed(int bits, BmpHeader header, bool top_down) {
  Picture p;
  p.format = {kWidth, kHeight, bits, header, top_down};
  const int entries = 1 << bits;
  // Each entry gets a distinct colour: entry 0 is 0x102030, entry 1 is 2 × 0x102030 + 1 =
  // 0x204061, and at 8 bits entry 255 is 4 × 0x102030 + 255 = 0x4081BF.
  for (int i = 0; i < entries; ++i) p.format.palette.push_back(0x102030u * static_cast<uint32_t>(i % 7 + 1) + i);
  for (int i = 0; i < kWidth * kHeight; ++i) {
    // Adding the row number shifts each row's sequence. At 1 bit, pixel 11, the first of the
    // second row, gets (55 + 1) % 2 = 0.
    const uint32_t index = static_cast<uint32_t>(i * 5 + i / kWidth) % entries;
    p.raw.push_back(index);
    p.colours.push_back(p.format.palette[index]);
  }
  return p;
}

// Pixels under three masks of the given bits each, every channel different.
Picture masked(int bits, int red_bits, int green_bits, int blue_bits, BmpHeader header, bool bitfields) {
  Picture p;
  p.format = {kWidth, kHeight, bits, header};
  // Without bitfields, an information header carries no masks, so the 5-5-5 case depends on the
  // decoder's own reading of 16 bits.
  p.format.bitfields = bitfields;
  // Blue sits in the lowest bits, green above it and red above green. For 5-6-5 the masks come out
  // as 0xF800, 0x07E0 and 0x001F.
  const int green_shift = blue_bits, red_shift = blue_bits + green_bits;
  p.format.masks[0] = ((1u << red_bits) - 1) << red_shift;
  p.format.masks[1] = ((1u << green_bits) - 1) << green_shift;
  p.format.masks[2] = (1u << blue_bits) - 1;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    // Each channel steps by a different factor and is reduced modulo its range, so every value
    // fits its mask and the channels differ.
    const uint32_t r = static_cast<uint32_t>(i * 7) % (1u << red_bits);
    const uint32_t g = static_cast<uint32_t>(i * 13 + 3) % (1u << green_bits);
    const uint32_t b = static_cast<uint32_t>(i * 29 + 1) % (1u << blue_bits);
    p.raw.push_back(r << red_shift | g << green_shift | b);
    // The file holds raw channel values. The colour expected from them is each channel stretched
    // to 8 bits.
    p.colours.push_back(stretch(r, red_bits) << 16 | stretch(g, green_bits) << 8 | stretch(b, blue_bits));
  }
  return p;
}

Picture direct(int bits, BmpHeader header, bool top_down) {
  Picture p;
  p.format = {kWidth, kHeight, bits, header, top_down};
  for (int i = 0; i < kWidth * kHeight; ++i) {
    // Each pixel adds 0x070B0D to the base, so the channels step by 7, 11 and 13. The mask keeps
    // 24 bits.
    const uint32_t colour = static_cast<uint32_t>(i) * 0x070B0D + 0x102030;
    p.colours.push_back(colour & 0xFFFFFF);
    // The byte beyond blue, green and red is not used: a value there must not show.
    p.raw.push_back(bits == 32 ? (colour & 0xFFFFFF) | 0x5A000000 : colour & 0xFFFFFF);
  }
  return p;
}

// The tile equals the picture's size, so each tile pixel must equal one picture pixel exactly.
TEST(PictureDecoder, ReadsEveryFormAtItsOwnSize) {
  const struct {
    const char* name;
    Picture picture;
  } cases[] = {
      {"1 bit", indexed(1, BmpHeader::info, false)},
      {"4 bits", indexed(4, BmpHeader::info, false)},
      {"8 bits", indexed(8, BmpHeader::info, false)},
      {"8 bits, top-down", indexed(8, BmpHeader::info, true)},
      {"8 bits, core header (3-byte colours)", indexed(8, BmpHeader::core, false)},
      {"4 bits, V5 header", indexed(4, BmpHeader::v5, false)},
      {"16 bits, 5-5-5", masked(16, 5, 5, 5, BmpHeader::info, false)},
      {"16 bits, bitfields 5-6-5", masked(16, 5, 6, 5, BmpHeader::info, true)},
      {"16 bits, bitfields 4-4-4 in a V4 header", masked(16, 4, 4, 4, BmpHeader::v4, true)},
      {"32 bits, bitfields 10-10-10", masked(32, 10, 10, 10, BmpHeader::info, true)},
      {"32 bits, bitfields 8-8-8 in a V5 header", masked(32, 8, 8, 8, BmpHeader::v5, true)},
      {"24 bits", direct(24, BmpHeader::info, false)},
      {"24 bits, top-down", direct(24, BmpHeader::info, true)},
      {"24 bits, core header", direct(24, BmpHeader::core, false)},
      {"24 bits, V4 header", direct(24, BmpHeader::v4, false)},
      {"32 bits", direct(32, BmpHeader::info, false)},
      {"32 bits, top-down, V5 header", direct(32, BmpHeader::v5, true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedPicture d = decode_picture(make_bmp(c.picture.format, c.picture.raw), {kWidth, kHeight});
    ASSERT_TRUE(d.ok()) << to_utf8(d.reason);
    EXPECT_EQ(d.tile.width, kWidth);
    EXPECT_EQ(d.tile.height, kHeight);
    EXPECT_EQ(d.tile.picture_width, kWidth);
    EXPECT_EQ(d.tile.picture_height, kHeight);
    ASSERT_EQ(d.tile.pixels.size(), c.picture.colours.size());
    for (size_t i = 0; i < c.picture.colours.size(); ++i) {
      EXPECT_EQ(hex(d.tile.pixels[i]), hex(kOpaque | c.picture.colours[i])) << "pixel " << i;
    }
  }
}

// Only two colours are declared used, so index 200 lies beyond the table and must come out black.
TEST(PictureDecoder, AFewColoursUsedAndAnIndexBeyondThemIsBlack) {
  BmpFormat format{3, 1, 8};
  format.palette = {0x112233, 0x445566};
  format.colours_used = 2;
  // The pixels are indexes 1, 0 and 200, giving the second colour, the first colour, and black.
  const DecodedPicture d = decode_picture(make_bmp(format, {1, 0, 200}), {3, 1});
  ASSERT_TRUE(d.ok()) << to_utf8(d.reason);
  EXPECT_EQ(d.tile.pixels, (std::vector<uint32_t>{0xFF445566, 0xFF112233, 0xFF000000}));
}

// The tile's pixels of a picture of 24 bits, by area: a part of a pixel
// counts by the part it covers.
TEST(PictureDecoder, ScalesByArea) {
  // A picture's rows as rows.
  // clang-format off
  const struct {
    const char* name;
    int width, height;
    // One square pixel into a 3 × 5 tile fits as 3 × 3, keeping the aspect, so nine pixels are
    // expected.
    std::vector<uint32_t> picture;
    // In the 3-to-2 case, each tile pixel spans 1.5 picture pixels. The left one holds pixel 0 and
    // half of pixel 1, so red is 0.5 × 150 / 1.5 = 50 = 0x32. The right one holds half of pixel 1
    // and all of pixel 2, giving red 50 and green 255 / 1.5 = 170 = 0xAA.
    TileSize tile;
    // In the halved case, the left tile pixel averages 0x00, 0x0A, 0x01 and 0x00 per channel: 11 /
    // 4 = 2.75, rounded to 3. The right one has red 765 / 4 = 191.25 → 0xBF and green 255 / 4 =
    // 63.75 → 0x40. When enlarged one and a half times, the middle column covers half of each
    // pixel: 200 / 2 = 100 = 0x64.
    std::vector<uint32_t> expected;
  } cases[] = {
      {"halved: each tile pixel the mean of four, rounded",
       4, 2,
       {0x000000, 0x0A0A0A, 0xFF0000, 0xFF0000,
        0x010101, 0x000000, 0x00FF00, 0xFF0000},
       {2, 1},
       {0x030303, 0xBF4000}},
      {"3 to 2: the middle pixel split between two",
       3, 1,
       {0x000000, 0x960000, 0x00FF00},
       {2, 1},
       {0x320000, 0x32AA00}},
      {"enlarged twice: each pixel a block of four",
       2, 1,
       {0x102030, 0xA0B0C0},
       {4, 2},
       {0x102030, 0x102030, 0xA0B0C0, 0xA0B0C0,
        0x102030, 0x102030, 0xA0B0C0, 0xA0B0C0}},
      {"enlarged one and a half: the middle column blends the two",
       2, 1,
       {0x000000, 0xC8C8C8},
       {3, 2},
       {0x000000, 0x646464, 0xC8C8C8,
        0x000000, 0x646464, 0xC8C8C8}},
      {"one pixel fills a square tile",
       1, 1,
       {0x7F7F7F},
       {3, 5},
       {0x7F7F7F, 0x7F7F7F, 0x7F7F7F,
        0x7F7F7F, 0x7F7F7F, 0x7F7F7F,
        0x7F7F7F, 0x7F7F7F, 0x7F7F7F}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both row orders must give the same tile, so the order of the file's rows must not change the
    // result.
    for (bool top_down : {false, true}) {
      BmpFormat format{c.width, c.height, 24, BmpHeader::info, top_down};
      const DecodedPicture d = decode_picture(make_bmp(format, c.picture), c.tile);
      ASSERT_TRUE(d.ok()) << to_utf8(d.reason);
      std::vector<std::string> got, want;
      for (uint32_t p : d.tile.pixels) got.push_back(hex(p));
      for (uint32_t p : c.expected) want.push_back(hex(kOpaque | p));
      EXPECT_EQ(got, want) << (top_down ? "top-down" : "bottom-up");
    }
  }
}

// A picture of many pixels shrunk a long way: a fine checkerboard of black
// and white becomes an even grey, not a pattern of its samples.
TEST(PictureDecoder, AFineCheckerboardShrinksToGrey) {
  // With 97 pixels to a side, each of the 10 tile pixels per side covers 9.7 picture pixels, never
  // a whole number. Black and white split about evenly in each, for a mean near 127.5, whereas a
  // single sample would give 0 or 255.
  const int side = 97;  // not a multiple of the tile's sides
  std::vector<uint32_t> pixels;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) pixels.push_back((x + y) % 2 ? 0xFFFFFF : 0x000000);
  }
  const DecodedPicture d = decode_picture(make_bmp({side, side, 24}, pixels), {10, 10});
  ASSERT_TRUE(d.ok());
  for (uint32_t p : d.tile.pixels) {
    const int grey = static_cast<int>(p & 0xFF);
    EXPECT_NEAR(grey, 128, 12) << hex(p);
  }
}

TEST(PictureDecoder, FitsThePictureInTheTileKeepingItsAspect) {
  const struct {
    int width, height;
    TileSize tile;
    // Worked examples: 160 × 90 into 120 × 68 is limited by width, so the height is 90 × 120 / 160
    // = 67.5, rounded up to 68. 10 × 100 into 160 × 90 is limited by height, so the width is 10 ×
    // 90 / 100 = 9. 1000 × 10 gives a height of 10 × 160 / 1000 = 1.6 → 2.
    TileSize fitted;
  } cases[] = {
      {160, 90, {160, 90}, {160, 90}},
      {160, 90, {120, 68}, {120, 68}},  // 67.5 rounds up
      {160, 90, {240, 135}, {240, 135}},
      {10, 100, {160, 90}, {9, 90}},    // tall
      {1000, 10, {160, 90}, {160, 2}},  // wide: 1.6 rounds to 2
      {4096, 1, {160, 90}, {160, 1}},   // never below one pixel
      {1, 1, {160, 90}, {90, 90}},
      {4, 3, {0, -5}, {1, 1}},  // a tile below one pixel counts as one
      {4096, 4096, {100000, 100000}, {4096, 4096}},
  };
  for (const auto& c : cases) {
    // The 4096 × 4096 case expects the picture's own size even for a far larger tile, while a 1 ×
    // 1 picture is enlarged to 90 × 90.
    const TileSize got = fitted_size(c.width, c.height, c.tile);
    EXPECT_EQ(got, c.fitted) << c.width << " x " << c.height << " in " << c.tile.width << " x " << c.tile.height << ": "
                             << got.width << " x " << got.height;
  }
  // The decoder gives the tile that size.
  const DecodedPicture d = decode_picture(make_bmp({10, 100, 24}, std::vector<uint32_t>(1000)), {160, 90});
  ASSERT_TRUE(d.ok());
  EXPECT_EQ(d.tile.width, 9);
  EXPECT_EQ(d.tile.height, 90);
  EXPECT_EQ(d.tile.pixels.size(), 9u * 90u);
}

// At 5 × 4 and 24 bits, rows of 15 bytes are padded to 16. That makes 64 bytes of pixels from
// offset 54, or 118 bytes in all.
std::string good_file() { return make_bmp({5, 4, 24}, std::vector<uint32_t>(20, 0x808080)); }

// Takes the file by value, so each case patches its own copy and good stays intact.
std::string with_u32(std::string file, size_t at, uint32_t value) {
  test::put_u32(file, at, value);
  return file;
}

std::string with_u16(std::string file, size_t at, uint32_t value) {
  test::put_u16(file, at, value);
  return file;
}

// The palette holds two entries, but colours_used claims the given number, so the header can
// promise more entries than the file holds.
std::string palette_picture(uint32_t colours_used) {
  BmpFormat format{4, 4, 8};
  format.palette = {0, 0xFFFFFF};
  format.colours_used = colours_used;
  return make_bmp(format, std::vector<uint32_t>(16, 1));
}

// A 2 × 2 picture marked BI_BITFIELDS, whose given masks follow the information header.
std::string bitfields_picture(int bits, uint32_t red, uint32_t green, uint32_t blue) {
  BmpFormat format{2, 2, bits};
  format.bitfields = true;
  format.masks[0] = red;
  format.masks[1] = green;
  format.masks[2] = blue;
  return make_bmp(format, {0, 0, 0, 0});
}

TEST(PictureDecoder, HostileFilesGetAReason) {
  const std::string good = good_file();
  const struct {
    const char* name;
    // Most cases are the good file with one field overwritten, at the offsets named in
    // bmp_builder.h.
    std::string file;
    // Some cases in detail: a height of 0x80000000, the lowest 32-bit signed value, must read as
    // too large. The 16-bit case's red mask 0x1F0000 lies above bit 15. Cutting the bitfields file
    // at 60 bytes leaves half of the 12 bytes of masks that start at 54.
    PictureFault fault;
  } cases[] = {
      {"0 bytes", "", PictureFault::empty},
      {"one byte", "B", PictureFault::not_bmp},
      {"another format", "\x89PNG\r\n\x1a\n" + std::string(100, '\0'), PictureFault::not_bmp},
      {"only the signature", "BM", PictureFault::truncated},
      {"cut in the file header", good.substr(0, 16), PictureFault::truncated},
      {"cut in the information header", good.substr(0, 30), PictureFault::truncated},
      {"cut after the headers", good.substr(0, 54), PictureFault::truncated},
      {"cut in the pixels", good.substr(0, good.size() - 20), PictureFault::truncated},
      {"pixels said to start beyond the file", with_u32(good, test::kPixelsOffsetAt, 0xFFFFFFF0),
       PictureFault::truncated},
      {"60,000 x 60,000", with_u32(with_u32(good, test::kWidthAt, 60000), test::kHeightAt, 60000),
       PictureFault::too_large},
      {"one pixel wider than the largest", with_u32(good, test::kWidthAt, 4097), PictureFault::too_large},
      {"the lowest height there is", with_u32(good, test::kHeightAt, 0x80000000), PictureFault::too_large},
      {"width 0", with_u32(good, test::kWidthAt, 0), PictureFault::bad_size},
      {"negative width", with_u32(good, test::kWidthAt, static_cast<uint32_t>(-5)), PictureFault::bad_size},
      {"height 0", with_u32(good, test::kHeightAt, 0), PictureFault::bad_size},
      {"header of 20 bytes", with_u32(good, test::kHeaderSizeAt, 20), PictureFault::unsupported_header},
      {"header larger than the file", with_u32(good, test::kHeaderSizeAt, 0xFFFFFFFF),
       PictureFault::unsupported_header},
      {"RLE8", with_u32(good, test::kCompressionAt, 1), PictureFault::unsupported_compression},
      {"JPEG", with_u32(good, test::kCompressionAt, 4), PictureFault::unsupported_compression},
      {"bitfields at 24 bits", with_u32(good, test::kCompressionAt, 3), PictureFault::unsupported_compression},
      {"2 bits a pixel", with_u16(good, test::kBitsAt, 2), PictureFault::unsupported_depth},
      {"0 bits a pixel", with_u16(good, test::kBitsAt, 0), PictureFault::unsupported_depth},
      {"colour table larger than the file", palette_picture(0xFFFFFFFF), PictureFault::palette_beyond_file},
      {"300 colours in a file of fewer", palette_picture(300), PictureFault::palette_beyond_file},
      {"masks with a gap", bitfields_picture(32, 0x00F0F000, 0x0F00, 0xFF), PictureFault::bad_masks},
      {"no mask at all", bitfields_picture(32, 0, 0, 0), PictureFault::bad_masks},
      {"a mask beyond 16 bits", bitfields_picture(16, 0x1F0000, 0x07E0, 0x1F), PictureFault::bad_masks},
      {"masks cut off by the file's end", bitfields_picture(16, 0xF800, 0x07E0, 0x1F).substr(0, 60),
       PictureFault::truncated},
  };
  // Every hostile file must give its fault, a reason text and no pixels.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedPicture d = decode_picture(c.file, {160, 90});
    EXPECT_EQ(d.fault, c.fault) << to_utf8(d.reason);
    EXPECT_FALSE(d.reason.empty());
    EXPECT_TRUE(d.tile.pixels.empty());
  }
}

TEST(PictureDecoder, ReasonsNameWhatWasWrong) {
  const std::string good = good_file();
  const auto reason = [](const std::string& file) { return decode_picture(file, {160, 90}).reason; };
  EXPECT_EQ(reason(with_u32(with_u32(good, test::kWidthAt, 60000), test::kHeightAt, 60000)),
            u"画像が大きすぎます（60000 × 60000、上限 4096 × 4096）");
  EXPECT_EQ(reason(with_u32(good, test::kCompressionAt, 1)), u"対応していない圧縮形式です（RLE8）");
  // The width shows as -5, so the field is read as signed.
  EXPECT_EQ(reason(with_u32(good, test::kWidthAt, static_cast<uint32_t>(-5))),
            u"画像の大きさが正しくありません（幅 -5、高さ 4）");
  EXPECT_EQ(reason(""), u"ファイルが空です（0 バイト）");
}

// The last row's padding may be missing: some writers leave it out.
TEST(PictureDecoder, TakesAFileWithoutItsLastRowsPadding) {
  const std::string file = make_bmp({5, 2, 24}, std::vector<uint32_t>(10, 0x123456));
  // At 5 × 2 and 24 bits, rows of 15 bytes are padded to 16. Dropping the last byte leaves the
  // final row's pixels whole but its padding short.
  const DecodedPicture d = decode_picture(file.substr(0, file.size() - 1), {5, 2});
  ASSERT_TRUE(d.ok()) << to_utf8(d.reason);
  EXPECT_EQ(d.tile.pixels, std::vector<uint32_t>(10, 0xFF123456));
}

TEST(PictureDecoder, StopsWhenAsked) {
  const std::string file = make_bmp({64, 64, 24}, std::vector<uint32_t>(64 * 64));
  std::atomic<bool> stop{true};
  // Stop is already set, so the decode returns stopped with no pixels. Clearing it lets the same
  // file decode.
  const DecodedPicture d = decode_picture(file, {16, 16}, &stop);
  EXPECT_EQ(d.fault, PictureFault::stopped);
  EXPECT_TRUE(d.tile.pixels.empty());
  stop = false;
  EXPECT_TRUE(decode_picture(file, {16, 16}, &stop).ok());
}

}  // namespace
}  // namespace vostrel
