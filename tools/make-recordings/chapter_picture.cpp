/*
 * Draws a numbered chapter picture and encodes it as a BMP file. draw builds an indexed image of a
 * few randomly coloured bands, with the number in white blocks on a black box in the middle.
 * chapter_picture_file writes its rows as 8-bit palette indices, 24-bit BGR (one_pixel is written
 * the same way) or 32-bit BGRX top-down. bmp_file then puts the headers, and for the palette form
 * the colour table, in front.
 */
#include "tools/make-recordings/chapter_picture.h"

#include <string>
#include <vector>

#include "tools/make-recordings/random_stream.h"

namespace vostrel::tools {
namespace {

constexpr int kWidth = kChapterPictureWidth;
constexpr int kHeight = kChapterPictureHeight;

// The digits in blocks of 3 x 5, a row each, the left block the highest bit.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
constexpr int kBlock = 8;  // pixels a side of a digit's block

// The picture as indices into a few colours, top row first.
struct Drawing {
  std::vector<uint8_t> pixels;
  std::vector<uint32_t> colours;  // 0x00RRGGBB; 0 is black, 1 white, then the bands
};

void fill(Drawing& d, int left, int top, int width, int height, uint8_t colour) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) d.pixels[static_cast<size_t>(y) * kWidth + x] = colour;
  }
}

Drawing draw(uint64_t seed, int number) {
  // The stream is seeded from both the seed and the chapter number, so band colours and layout
  // depend on the number as well as on the seed.
  RandomStream random(seed * 1000003 + static_cast<uint64_t>(number));
  Drawing d;
  d.colours = {0x000000, 0xFFFFFF};
  const int bands = 3 + random.below(4);
  const bool across = random.below(2) == 0;  // bands one above another, or side by side
  for (int b = 0; b < bands; ++b) {
    const auto level = [&] { return static_cast<uint32_t>(40 + random.below(200)); };
    d.colours.push_back(level() << 16 | level() << 8 | level());
  }
  d.pixels.resize(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Integer division splits the picture into near-equal bands. For example, with 3 bands
      // across a height of 90, rows 0 to 29 get band 0, 30 to 59 band 1, and 60 to 89 band 2. The
      // index is band plus 2, past black and white.
      const int band = across ? y * bands / kHeight : x * bands / kWidth;
      d.pixels[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>(2 + band);
    }
  }
  // The number in white blocks on a black ground, in the middle.
  const std::string digits = std::to_string(number);
  const int count = static_cast<int>(digits.size());
  // Each digit is 3 blocks wide with one block between digits; for "12" that is 2 * 24 + 8 = 56
  // pixels.
  const int text_width = count * 3 * kBlock + (count - 1) * kBlock;
  const int left = (kWidth - text_width) / 2;
  const int top = (kHeight - 5 * kBlock) / 2;
  // The black box reaches 6 pixels past the digits on every side.
  fill(d, left - 6, top - 6, text_width + 12, 5 * kBlock + 12, 0);
  for (int i = 0; i < count; ++i) {
    const int digit_left = left + i * 4 * kBlock;
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 3; ++column) {
        // Bit 2 of a row value is the left column and bit 0 the right, so column c tests bit 2 -
        // c.
        if (kDigits[digits[i] - '0'][row] >> (2 - column) & 1) {
          fill(d, digit_left + column * kBlock, top + row * kBlock, kBlock, kBlock, 1);
        }
      }
    }
  }
  return d;
}

// Values are written low byte first, as BMP headers store them.
void append_u16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}

void append_u32(std::string& out, uint32_t v) {
  append_u16(out, v & 0xFFFF);
  append_u16(out, v >> 16);
}

// The bytes go blue, green, red: the low byte of 0x00RRGGBB is blue.
void append_bgr(std::string& out, uint32_t colour) {
  out += static_cast<char>(colour & 0xFF);
  out += static_cast<char>(colour >> 8 & 0xFF);
  out += static_cast<char>(colour >> 16 & 0xFF);
}

// The file header and an information header of 40 bytes, then the colour
// table and the rows.
std::string bmp_file(int bits, bool top_down, const std::vector<uint32_t>& table, const std::string& rows) {
  std::string info;
  append_u32(info, 40);
  append_u32(info, kWidth);
  // A negative height marks rows stored top row first; a positive one means the bottom row comes
  // first.
  append_u32(info, static_cast<uint32_t>(top_down ? -kHeight : kHeight));
  append_u16(info, 1);
  append_u16(info, static_cast<uint32_t>(bits));
  append_u32(info, 0);  // uncompressed
  append_u32(info, static_cast<uint32_t>(rows.size()));
  append_u32(info, 2835);  // 72 DPI
  append_u32(info, 2835);
  append_u32(info, static_cast<uint32_t>(table.size()));
  append_u32(info, 0);
  for (const uint32_t colour : table) {
    append_bgr(info, colour);
    info += '\0';
  }
  std::string file = "BM";
  // The file size is the 14-byte file header plus the information header with its table plus the
  // rows; the offset that follows is where the rows begin.
  append_u32(file, static_cast<uint32_t>(14 + info.size() + rows.size()));
  append_u32(file, 0);
  append_u32(file, static_cast<uint32_t>(14 + info.size()));
  return file + info + rows;
}

}  // namespace

std::string chapter_picture_file(PictureForm form, uint64_t seed, int number) {
  const Drawing d = draw(seed, number);
  const bool top_down = form == PictureForm::bgrx32_top_down;
  std::string rows;
  for (int r = 0; r < kHeight; ++r) {
    const int y = top_down ? r : kHeight - 1 - r;
    const uint8_t* row = d.pixels.data() + static_cast<size_t>(y) * kWidth;
    for (int x = 0; x < kWidth; ++x) {
      switch (form) {
        case PictureForm::palette8: rows += static_cast<char>(row[x]); break;
        case PictureForm::bgrx32_top_down:
          append_bgr(rows, d.colours[row[x]]);
          rows += '\0';
          break;
        case PictureForm::one_pixel:
        case PictureForm::bgr24: append_bgr(rows, d.colours[row[x]]); break;
      }
    }
    while (rows.size() % 4) rows += '\0';  // each row padded to four bytes
  }
  switch (form) {
    case PictureForm::palette8: return bmp_file(8, false, d.colours, rows);
    case PictureForm::bgrx32_top_down: return bmp_file(32, true, {}, rows);
    case PictureForm::one_pixel:
    case PictureForm::bgr24: break;
  }
  return bmp_file(24, false, {}, rows);
}

}  // namespace vostrel::tools
