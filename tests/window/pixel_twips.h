#pragma once
// The window and its controls take whole pixels, so a size given in twips
// comes back to within one pixel at the screen's DPI.
#include <windows.h>

#include <cmath>

namespace vostrel::test {

inline float twips_per_pixel() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return 1440.0f / static_cast<float>(dpi);
}

// Whole pixels in twips.
inline float pixels(int count) { return static_cast<float>(count) * twips_per_pixel(); }

// The largest whole-pixel size below `limit` twips, and the smallest at or above it.
inline float pixels_below(float limit) { return (std::ceil(limit / twips_per_pixel()) - 1) * twips_per_pixel(); }
inline float pixels_at_least(float limit) { return std::ceil(limit / twips_per_pixel()) * twips_per_pixel(); }

}  // namespace vostrel::test
