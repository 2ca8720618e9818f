#pragma once
// Positions and sizes are kept in twips (1/1440 inch) and turned into pixels
// with the window's DPI only when they reach Win32.
#include <cmath>

namespace vostrel {

struct Dpi {
  int dots_per_inch = 96;

  int to_pixels(float twips) const { return static_cast<int>(std::lround(twips * dots_per_inch / 1440.0f)); }
  float to_twips(int pixels) const { return static_cast<float>(pixels) * 1440.0f / dots_per_inch; }
};

struct TwipsRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};

}  // namespace vostrel
