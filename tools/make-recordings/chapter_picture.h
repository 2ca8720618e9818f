#pragma once
// Chapter pictures as a recorder leaves them: BMP files of 160 x 90, each
// unlike the next (bands of colour drawn from a seed, the chapter's number
// in large blocks), so that a screenshot of the tiles shows the pictures
// and their order.
#include <cstdint>
#include <string>

namespace vostrel::tools {

enum class PictureForm {
  one_pixel,        // a picture of one pixel stands in for each (the benchmarks' --chapters)
  bgr24,            // 24 bits a pixel, bottom-up, as a recorder writes them
  palette8,         // 8 bits a pixel with a colour table
  bgrx32_top_down,  // 32 bits a pixel, the top row first
};

inline constexpr int kChapterPictureWidth = 160;
inline constexpr int kChapterPictureHeight = 90;

// The file of chapter `number` (1 for the first) of a recording whose
// pictures come from `seed`, in any form but one_pixel (the caller's own).
std::string chapter_picture_file(PictureForm form, uint64_t seed, int number);

}  // namespace vostrel::tools
