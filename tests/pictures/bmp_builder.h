#pragma once
// Small BMP files made in the tests, in any of the forms a writer may use,
// and the means to spoil one field of them.
#include <cstdint>
#include <string>
#include <vector>

namespace vostrel::test {

enum class BmpHeader { core, info, v4, v5 };

struct BmpFormat {
  int width = 1;
  int height = 1;
  int bits = 24;
  BmpHeader header = BmpHeader::info;
  bool top_down = false;
  bool bitfields = false;                              // BI_BITFIELDS with the masks below
  uint32_t masks[3] = {0xFF0000, 0x00FF00, 0x0000FF};  // red, green, blue
  std::vector<uint32_t> palette;                       // 0x00RRGGBB each, for up to 8 bits
  uint32_t colours_used = 0;                           // as written in the header
};

// The file of a picture. `pixels` holds width * height values, top row
// first: a palette index up to 8 bits, the raw pixel value at 16 bits and
// with bitfields, 0x00RRGGBB otherwise.
std::string make_bmp(const BmpFormat& format, const std::vector<uint32_t>& pixels);

// Offsets of the fields that the hostile cases change.
inline constexpr size_t kPixelsOffsetAt = 10;
inline constexpr size_t kHeaderSizeAt = 14;
inline constexpr size_t kWidthAt = 18;
inline constexpr size_t kHeightAt = 22;
inline constexpr size_t kBitsAt = 28;
inline constexpr size_t kCompressionAt = 30;
inline constexpr size_t kColoursUsedAt = 46;
inline constexpr size_t kMasksAt = 54;  // after an information header

void put_u16(std::string& file, size_t at, uint32_t value);
void put_u32(std::string& file, size_t at, uint32_t value);

}  // namespace vostrel::test
