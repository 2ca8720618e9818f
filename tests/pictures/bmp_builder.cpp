/*
 * Writes BMP files byte by byte, with every field little-endian. make_bmp first builds the
 * information header, either in its core form with 16-bit size fields or in a longer form padded
 * to its declared size. It then adds any separate masks, the palette, and the rows packed by
 * pixel_row in file order. Last, it prefixes the 14-byte file header, whose pixel offset points
 * past all of that. put_u16 and put_u32 overwrite one field of a finished file.
 */
#include "pictures/bmp_builder.h"

namespace vostrel::test {
namespace {

void append_u16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}

void append_u32(std::string& out, uint32_t v) {
  append_u16(out, v & 0xFFFF);
  append_u16(out, v >> 16);
}

uint32_t header_bytes(BmpHeader h) {
  switch (h) {
    case BmpHeader::core: return 12;
    case BmpHeader::info: return 40;
    case BmpHeader::v4: return 108;
    case BmpHeader::v5: return 124;
  }
  return 40;
}

// Rows are padded with zero bytes to a multiple of 4. For example, 11 pixels at 24 bits take 33
// bytes, which become 36.
std::string pixel_row(const BmpFormat& s, const uint32_t* row) {
  std::string out;
  if (s.bits <= 8) {
    uint32_t byte = 0;
    int filled = 0;
    for (int x = 0; x < s.width; ++x) {
      // Below 8 bits, the first pixel goes to the high bits. At 1 bit, 11 pixels fill one byte and
      // leave 3 bits, which the tail step shifts up by 5 to the top of a second byte.
      byte = byte << s.bits | row[x];
      filled += s.bits;
      if (filled == 8) {
        out += static_cast<char>(byte);
        byte = 0;
        filled = 0;
      }
    }
    if (filled) out += static_cast<char>(byte << (8 - filled));
  } else {
    for (int x = 0; x < s.width; ++x) {
      const uint32_t v = row[x];
      if (s.bits == 16)
        append_u16(out, v);
      else if (s.bits == 32)
        append_u32(out, v);
      else
        out += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16)};
    }
  }
  while (out.size() % 4) out += '\0';
  return out;
}

}  // namespace

std::string make_bmp(const BmpFormat& s, const std::vector<uint32_t>& pixels) {
  const uint32_t header = header_bytes(s.header);
  std::string info;
  append_u32(info, header);
  if (s.header == BmpHeader::core) {
    append_u16(info, static_cast<uint32_t>(s.width));
    append_u16(info, static_cast<uint32_t>(s.height));
    append_u16(info, 1);
    append_u16(info, static_cast<uint32_t>(s.bits));
  } else {
    append_u32(info, static_cast<uint32_t>(s.width));
    // A negative height marks rows stored top row first.
    append_u32(info, static_cast<uint32_t>(s.top_down ? -s.height : s.height));
    append_u16(info, 1);
    append_u16(info, static_cast<uint32_t>(s.bits));
    append_u32(info, s.bitfields ? 3 : 0);
    append_u32(info, 0);  // the pixels' size: may be 0 when uncompressed
    append_u32(info, 2835);
    append_u32(info, 2835);
    append_u32(info, s.colours_used);
    append_u32(info, 0);
    if (s.header != BmpHeader::info) {
      for (uint32_t m : s.masks) append_u32(info, m);
      append_u32(info, 0);  // alpha
    }
    // Zero-fills a V4 or V5 header from the end of its masks up to 108 or 124 bytes.
    info.resize(header, '\0');
  }
  // An information header has no room for masks, so they follow it as 12 bytes at offset 54, which
  // is where kMasksAt points.
  if (s.bitfields && s.header == BmpHeader::info) {
    for (uint32_t m : s.masks) append_u32(info, m);
  }
  for (uint32_t c : s.palette) {
    info += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8 & 0xFF), static_cast<char>(c >> 16 & 0xFF)};
    // Palette entries take 3 bytes after a core header and 4 bytes after the others.
    if (s.header != BmpHeader::core) info += '\0';
  }
  std::string rows;
  for (int r = 0; r < s.height; ++r) {
    const int y = s.top_down ? r : s.height - 1 - r;
    rows += pixel_row(s, pixels.data() + static_cast<size_t>(y) * s.width);
  }
  std::string file = "BM";
  append_u32(file, static_cast<uint32_t>(14 + info.size() + rows.size()));
  append_u32(file, 0);
  append_u32(file, static_cast<uint32_t>(14 + info.size()));
  return file + info + rows;
}

void put_u16(std::string& file, size_t at, uint32_t value) {
  file[at] = static_cast<char>(value & 0xFF);
  file[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

void put_u32(std::string& file, size_t at, uint32_t value) {
  put_u16(file, at, value & 0xFFFF);
  put_u16(file, at + 2, value >> 16);
}

}  // namespace vostrel::test
