#pragma once
// Why a picture has no tile, and what its tooltip says about it in Japanese.
#include <cstdint>

#include "text/text.h"

namespace vostrel {

enum class PictureFault {
  none,
  empty,                    // a file of 0 bytes
  not_bmp,                  // no "BM" signature
  truncated,                // the file ends before what its header says it holds
  unsupported_header,       // a header of a size no BMP writer uses
  bad_size,                 // a width or height of 0, or a negative width
  too_large,                // beyond the largest picture
  unsupported_compression,  // RLE, JPEG, PNG, ...
  unsupported_depth,        // bits per pixel other than 1, 4, 8, 16, 24 and 32
  bad_masks,                // colour masks that name no contiguous bits of a pixel
  palette_beyond_file,      // a colour table that the file cannot hold
  file_too_large,           // beyond the largest picture file: not read
  folder,                   // a folder named like a picture
  cannot_open,              // missing, held by another program without sharing, ...
  read_failed,              // opened, but a read failed
  stopped,                  // the reading was stopped before this picture was done
};

// The reasons, each short enough for a tooltip.
Text empty_file_reason();
Text not_bmp_reason();
Text truncated_reason();
Text unsupported_header_reason(uint32_t header_bytes);
Text bad_size_reason(int64_t width, int64_t height);
Text too_large_reason(int64_t width, int64_t height);
Text unsupported_compression_reason(uint32_t compression);
Text unsupported_depth_reason(int bits_per_pixel);
Text bad_masks_reason();
Text palette_beyond_file_reason();
Text file_too_large_reason();
Text folder_reason();
Text cannot_open_reason(const Text& system_reason);
Text read_failed_reason(const Text& system_reason);
Text stopped_reason();

}  // namespace vostrel
