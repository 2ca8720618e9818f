/*
 * Turns a BMP file's bytes into a tile. read_bmp_layout checks the headers first; its fault ends
 * the decoding. fitted_size picks the tile's size, the output pixels are allocated and an
 * AreaScaler writes into them, and scale feeds it the picture's rows top first, each pixel made
 * 0x00RRGGBB by a reader chosen by pixel format. A stop between rows discards the whole result.
 */
#include "pictures/picture_decoder.h"

#include <algorithm>
#include <array>

#include "pictures/area_scaler.h"
#include "pictures/bmp_layout.h"

namespace vostrel {
namespace {

using Palette = std::array<uint32_t, 256>;

// Each channel is expected within 0..255, giving 0x00RRGGBB.
uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }

// The colour table as 0x00RRGGBB; an index beyond its entries is black.
Palette read_palette(std::string_view file, const BmpLayout& layout) {
  // Zero-filled, so an index past the table's entries reads as black.
  Palette palette{};
  for (int i = 0; i < layout.palette_entries; ++i) {
    const auto* entry =
        reinterpret_cast<const uint8_t*>(file.data()) + layout.palette_at + size_t(i) * layout.palette_entry_bytes;
    // Table entries are stored blue, green, red; palette_entry_bytes (3 or 4) changes only the
    // step between entries.
    palette[i] = rgb(entry[2], entry[1], entry[0]);
  }
  return palette;
}

// A channel's value under its mask, stretched to 0..255.
uint32_t channel(uint32_t pixel, const ChannelMask& c) {
  // An empty mask gives 0 and avoids dividing by zero.
  if (c.most == 0) return 0;
  const uint64_t value = (pixel & c.mask) >> c.shift;
  // The value is rounded to the nearest step; for a 5-bit mask (most 31) a value of 16 gives (4080
  // + 15) / 31 = 132. 64 bits keep value * 255 from overflowing for a 32-bit mask.
  return static_cast<uint32_t>((value * 255 + c.most / 2) / c.most);
}

// Calls row(r, bytes) for each of the picture's rows, top first, with the
// bytes where that row starts; false when stopped.
template <class Row>
bool for_each_row_top_first(std::string_view file, const BmpLayout& layout, const std::atomic<bool>* stop, Row row) {
  const auto* pixels = reinterpret_cast<const uint8_t*>(file.data()) + layout.pixels_at;
  for (int r = 0; r < layout.height; ++r) {
    if (stop && stop->load(std::memory_order_relaxed)) return false;
    // A bottom-up file stores the bottom row first: for height 3, picture row 0 is file row 2.
    const size_t in_file = static_cast<size_t>(layout.top_down ? r : layout.height - 1 - r);
    row(pixels + in_file * layout.stride);
  }
  return true;
}

bool scale(std::string_view file, const BmpLayout& layout, AreaScaler& scaler, const std::atomic<bool>* stop) {
  switch (layout.format) {
    case PixelFormat::indexed: {
      const Palette palette = read_palette(file, layout);
      const int bits = layout.bits_per_pixel;
      // For 4 bits this is 0xF.
      const uint32_t index_mask = (1u << bits) - 1;
      return for_each_row_top_first(file, layout, stop, [&](const uint8_t* row) {
        scaler.add_row([&](uint32_t i) {
          // The leftmost pixel is in a byte's highest bits.
          const uint32_t bit = i * bits;
          // For 4 bits, pixel 2 starts at bit 8 and takes byte 1 shifted by 4 (its high nibble);
          // pixel 3 takes byte 1 shifted by 0 (its low nibble).
          const uint32_t index = row[bit / 8] >> (8 - bits - bit % 8) & index_mask;
          return palette[index];
        });
      });
    }
    case PixelFormat::bitfields: {
      const bool wide = layout.bits_per_pixel == 32;
      return for_each_row_top_first(file, layout, stop, [&](const uint8_t* row) {
        scaler.add_row([&](uint32_t i) {
          const uint8_t* p = row + i * (wide ? 4 : 2);
          // Pixels are little-endian; the fourth byte is widened before shifting by 24 so that it
          // cannot reach an int's sign bit.
          const uint32_t value = wide ? p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24 : p[0] | p[1] << 8;
          return rgb(channel(value, layout.red), channel(value, layout.green), channel(value, layout.blue));
        });
      });
    }
    case PixelFormat::bgr24:
      return for_each_row_top_first(file, layout, stop, [&](const uint8_t* row) {
        scaler.add_row([&](uint32_t i) {
          const uint8_t* p = row + i * 3;
          return rgb(p[2], p[1], p[0]);
        });
      });
    case PixelFormat::bgrx32:
      return for_each_row_top_first(file, layout, stop, [&](const uint8_t* row) {
        scaler.add_row([&](uint32_t i) {
          const uint8_t* p = row + i * 4;
          // The fourth byte of each pixel is not used.
          return rgb(p[2], p[1], p[0]);
        });
      });
  }
  // Reached only for a format outside the enum; decode_picture reports false as stopped.
  return false;
}

}  // namespace

// The aspects are compared by cross products in 64 bits: when the picture is as wide as the tile
// or wider, its width fills the tile. Example: 640×480 into 160×90 gives 57600 < 76800, so the
// height fills and the width is (115200 + 480) / 960 = 120, giving 120×90.
TileSize fitted_size(int picture_width, int picture_height, TileSize tile) {
  // A side below 1 counts as 1, which also keeps the divisions below from dividing by zero.
  const uint64_t pw = static_cast<uint64_t>(std::max(picture_width, 1));
  const uint64_t ph = static_cast<uint64_t>(std::max(picture_height, 1));
  const uint64_t tw = static_cast<uint64_t>(std::clamp(tile.width, 1, kLargestTileSide));
  const uint64_t th = static_cast<uint64_t>(std::clamp(tile.height, 1, kLargestTileSide));
  // Rounded to the nearest pixel, at least one.
  const auto side = [](uint64_t a, uint64_t b, uint64_t c) {  // a * b / c
    // (2ab + c) / 2c is a * b / c rounded to the nearest whole number.
    return static_cast<int>(std::max<uint64_t>((2 * a * b + c) / (2 * c), 1));
  };
  if (pw * th >= ph * tw) return {static_cast<int>(tw), std::min(side(ph, tw, pw), static_cast<int>(th))};
  return {std::min(side(pw, th, ph), static_cast<int>(tw)), static_cast<int>(th)};
}

DecodedPicture decode_picture(std::string_view file, TileSize tile, const std::atomic<bool>* stop) {
  DecodedPicture result;
  const BmpLayoutResult read = read_bmp_layout(file);
  if (read.fault != PictureFault::none) {
    result.fault = read.fault;
    result.reason = read.reason;
    return result;
  }
  const BmpLayout& layout = read.layout;
  const TileSize fitted = fitted_size(layout.width, layout.height, tile);
  PictureTile& out = result.tile;
  out.picture_width = layout.width;
  out.picture_height = layout.height;
  // The pixels are sized before the scaler is given their address.
  out.pixels.resize(static_cast<size_t>(fitted.width) * static_cast<size_t>(fitted.height));
  AreaScaler scaler(layout.width, layout.height, fitted.width, fitted.height, out.pixels.data());
  if (!scale(file, layout, scaler, stop)) {
    // The result is reset whole, so no partial pixels or picture size survive a stop.
    result = DecodedPicture{};
    result.fault = PictureFault::stopped;
    result.reason = stopped_reason();
    return result;
  }
  // The tile's size is set only when every row was scaled.
  out.width = fitted.width;
  out.height = fitted.height;
  return result;
}

}  // namespace vostrel
