#include "pictures/bmp_layout.h"

#include <bit>

#include "pictures/picture_limits.h"

namespace vostrel {
namespace {

// The file header: "BM", the file's size, two reserved words and the
// offset of the pixels. The information header follows, starting with its own size.
constexpr size_t kFileHeaderBytes = 14;

// Header sizes: the old core header of OS/2 1.x; the information header and
// its versions with the colour masks inside (52, 56), OS/2 2.x's (64), and
// the V4 and V5 headers of colour spaces.
constexpr uint32_t kCoreHeader = 12;
constexpr uint32_t kInfoHeader = 40;
constexpr uint32_t kOs2Header = 64;

constexpr uint32_t kUncompressed = 0;  // BI_RGB
constexpr uint32_t kBitfields = 3;     // BI_BITFIELDS (under OS/2 2.x's header: Huffman coding)

uint32_t u16_at(std::string_view b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}

uint32_t u32_at(std::string_view b, size_t at) { return u16_at(b, at) | u16_at(b, at + 2) << 16; }

int32_t i32_at(std::string_view b, size_t at) { return static_cast<int32_t>(u32_at(b, at)); }

bool known_header(uint32_t size) {
  switch (size) {
    case kCoreHeader:
    case kInfoHeader:
    case 52:
    case 56:
    case kOs2Header:
    case 108:
    case 124: return true;
    default: return false;
  }
}

bool known_depth(int bits, bool core) {
  switch (bits) {
    case 1:
    case 4:
    case 8:
    case 24: return true;
    case 16:
    case 32: return !core;
    default: return false;
  }
}

// A mask of contiguous bits within a pixel of `bits`; empty is allowed (that channel is 0).
bool read_mask(uint32_t mask, int bits, ChannelMask& channel) {
  channel = {};
  if (mask == 0) return true;
  if (bits < 32 && (mask >> bits) != 0) return false;
  const int shift = std::countr_zero(mask);
  const uint32_t most = mask >> shift;
  if ((most & (most + 1)) != 0) return false;  // a gap between its bits
  channel = {mask, shift, most};
  return true;
}

BmpLayoutResult fault(PictureFault kind, Text reason) {
  BmpLayoutResult result;
  result.fault = kind;
  result.reason = std::move(reason);
  return result;
}

BmpLayoutResult truncated() { return fault(PictureFault::truncated, truncated_reason()); }

}  // namespace

BmpLayoutResult read_bmp_layout(std::string_view file) {
  const uint64_t size = file.size();
  if (size == 0) return fault(PictureFault::empty, empty_file_reason());
  if (size < 2 || file[0] != 'B' || file[1] != 'M') return fault(PictureFault::not_bmp, not_bmp_reason());
  if (size < kFileHeaderBytes + 4) return truncated();
  const uint32_t header = u32_at(file, kFileHeaderBytes);
  if (!known_header(header)) return fault(PictureFault::unsupported_header, unsupported_header_reason(header));
  const uint64_t header_end = kFileHeaderBytes + uint64_t{header};
  if (header_end > size) return truncated();

  const bool core = header == kCoreHeader;
  const size_t h = kFileHeaderBytes;
  const int64_t width = core ? int64_t{u16_at(file, h + 4)} : int64_t{i32_at(file, h + 4)};
  const int64_t signed_height = core ? int64_t{u16_at(file, h + 6)} : int64_t{i32_at(file, h + 8)};
  const int bits = static_cast<int>(core ? u16_at(file, h + 10) : u16_at(file, h + 14));
  const uint32_t compression = core ? kUncompressed : u32_at(file, h + 16);
  const uint32_t colours_used = core ? 0 : u32_at(file, h + 32);
  const int64_t height = signed_height < 0 ? -signed_height : signed_height;

  if (width <= 0 || height == 0) return fault(PictureFault::bad_size, bad_size_reason(width, signed_height));
  if (width > kLargestPictureSide || height > kLargestPictureSide) {
    return fault(PictureFault::too_large, too_large_reason(width, height));
  }
  const bool bitfields = compression == kBitfields && header != kOs2Header;
  if (compression != kUncompressed && !bitfields) {
    return fault(PictureFault::unsupported_compression, unsupported_compression_reason(compression));
  }
  if (!known_depth(bits, core)) return fault(PictureFault::unsupported_depth, unsupported_depth_reason(bits));
  if (bitfields && bits != 16 && bits != 32) {
    return fault(PictureFault::unsupported_compression, unsupported_compression_reason(compression));
  }

  BmpLayout layout;
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);
  layout.top_down = signed_height < 0;
  layout.bits_per_pixel = bits;
  uint64_t after_headers = header_end;  // where the pixels start when the file header does not say

  if (bits <= 8) {
    layout.format = PixelFormat::indexed;
    layout.palette_entry_bytes = core ? 3 : 4;
    layout.palette_at = static_cast<size_t>(header_end);
    const uint64_t reachable = uint64_t{1} << bits;
    const uint64_t claimed = colours_used != 0 ? colours_used : reachable;
    const uint64_t table_end = header_end + claimed * static_cast<uint64_t>(layout.palette_entry_bytes);
    if (table_end > size) return fault(PictureFault::palette_beyond_file, palette_beyond_file_reason());
    layout.palette_entries = static_cast<int>(claimed < reachable ? claimed : reachable);
    after_headers = table_end;
  } else if (bitfields || bits == 16) {
    layout.format = PixelFormat::bitfields;
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // 5-5-5 when the file gives none
    if (bitfields) {
      // The masks follow a plain information header; the later headers hold them.
      const uint64_t masks_at = header == kInfoHeader ? header_end : kFileHeaderBytes + 40;
      if (masks_at + 12 > size) return truncated();
      for (int i = 0; i < 3; ++i) masks[i] = u32_at(file, static_cast<size_t>(masks_at) + 4 * i);
      if (header == kInfoHeader) after_headers = masks_at + 12;
    }
    if (!read_mask(masks[0], bits, layout.red) || !read_mask(masks[1], bits, layout.green) ||
        !read_mask(masks[2], bits, layout.blue) || (masks[0] | masks[1] | masks[2]) == 0) {
      return fault(PictureFault::bad_masks, bad_masks_reason());
    }
  } else {
    layout.format = bits == 24 ? PixelFormat::bgr24 : PixelFormat::bgrx32;
  }

  const uint32_t offset = u32_at(file, 10);
  const uint64_t pixels_at = offset != 0 ? offset : after_headers;
  const uint64_t row_bytes = (static_cast<uint64_t>(width) * bits + 7) / 8;
  const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  // The last row's padding may be left out, as some writers do.
  if (pixels_at + stride * static_cast<uint64_t>(height - 1) + row_bytes > size) return truncated();
  layout.pixels_at = static_cast<size_t>(pixels_at);
  layout.stride = static_cast<size_t>(stride);

  BmpLayoutResult result;
  result.layout = layout;
  return result;
}

}  // namespace vostrel
