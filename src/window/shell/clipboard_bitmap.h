#pragma once
// A picture onto the clipboard as a bitmap (CF_DIB), which any program that
// takes pictures pastes.
#include <windows.h>

#include <cstdint>

namespace vostrel {

// `pixels`: width * height of 0xFFRRGGBB, the top row first. False when the
// clipboard could not be had.
bool copy_bitmap_to_clipboard(HWND owner, int width, int height, const uint32_t* pixels);

}  // namespace vostrel
