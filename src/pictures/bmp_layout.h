#pragma once
// Where a BMP file's pixels are and how to read them, from its headers.
// Every count a header gives is checked against the file's size and the
// limits before anything is read by it, in 64-bit arithmetic that no value
// of the header can overflow.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pictures/picture_fault.h"

namespace vostrel {

enum class PixelFormat {
  indexed,    // 1, 4 or 8 bits: an index into the colour table
  bitfields,  // 16 or 32 bits, each channel under a mask (16 bits without masks: 5-5-5)
  bgr24,      // blue, green, red
  bgrx32,     // blue, green, red and a byte not used
};

// A channel under a contiguous mask, and how far its value goes.
struct ChannelMask {
  uint32_t mask = 0;
  int shift = 0;      // of the mask's lowest bit
  uint32_t most = 0;  // mask >> shift: the channel's largest value; 0 when the mask is empty
};

struct BmpLayout {
  int width = 0;
  int height = 0;
  bool top_down = false;  // the first row in the file is the picture's top
  int bits_per_pixel = 0;
  PixelFormat format = PixelFormat::bgr24;
  size_t pixels_at = 0;  // offset of the first row in the file
  size_t stride = 0;     // bytes from a row to the next, padded to four
  // The colour table of an indexed picture: entries of 4 bytes (B, G, R,
  // unused), or 3 in the old core header; only the entries that an index
  // can reach.
  size_t palette_at = 0;
  int palette_entries = 0;
  int palette_entry_bytes = 4;
  ChannelMask red, green, blue;  // of a bitfields picture
};

struct BmpLayoutResult {
  BmpLayout layout;
  PictureFault fault = PictureFault::none;
  Text reason;  // for a fault
};

// The layout of the file's bytes, or why they hold no picture that the
// decoder takes. Nothing is read beyond the bytes given.
BmpLayoutResult read_bmp_layout(std::string_view file);

}  // namespace vostrel
