/*
 * Copies a top-down buffer of 32-bit pixels to the clipboard as CF_DIB: a movable global block
 * gets a header and the rows flipped bottom-up, then goes to the clipboard.
 */
#include "window/shell/clipboard_bitmap.h"

#include <cstring>

namespace vostrel {

bool copy_bitmap_to_clipboard(HWND owner, int width, int height, const uint32_t* pixels) {
  if (width <= 0 || height <= 0 || !pixels) return false;
  // A 32-bit bottom-up DIB: the form every reader of CF_DIB knows.
  const size_t row = static_cast<size_t>(width) * 4;
  const size_t bytes = sizeof(BITMAPINFOHEADER) + row * static_cast<size_t>(height);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return false;
  auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(memory));
  if (!header) {
    GlobalFree(memory);
    return false;
  }
  *header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER)};
  header->biWidth = width;
  header->biHeight = height;
  header->biPlanes = 1;
  header->biBitCount = 32;
  header->biCompression = BI_RGB;
  header->biSizeImage = static_cast<DWORD>(row * static_cast<size_t>(height));
  auto* out = reinterpret_cast<uint8_t*>(header + 1);
  for (int y = 0; y < height; ++y) {
    // A positive biHeight puts the bottom row first, so with height 3 input row 0 lands in slot 2.
    std::memcpy(out + row * static_cast<size_t>(height - 1 - y), pixels + static_cast<size_t>(y) * width, row);
  }
  GlobalUnlock(memory);
  bool ok = false;
  if (OpenClipboard(owner)) {
    EmptyClipboard();
    ok = SetClipboardData(CF_DIB, memory) != nullptr;
    CloseClipboard();
  }
  // After SetClipboardData succeeds the clipboard owns the block, so it is freed only on failure.
  if (!ok) GlobalFree(memory);
  return ok;
}

}  // namespace vostrel
