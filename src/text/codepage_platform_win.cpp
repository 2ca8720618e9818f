// Windows: the system's code page 932 converters (not CP_ACP, which need not be 932).
#include <windows.h>

#include "text/codepage_platform.h"

namespace vostrel::detail {

constexpr UINT kCodePage932 = 932;

bool platform_decode_cp932(const unsigned char* bytes, int count, char16_t& out) {
  wchar_t result[4];
  const int n = MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS,
                                    reinterpret_cast<const char*>(bytes), count, result, 4);
  if (n != 1) return false;
  out = static_cast<char16_t>(result[0]);
  return true;
}

void platform_decode_cp932_pairs(unsigned char lead, char16_t (&row)[256]) {
  // MultiByteToWideChar cannot tell which pair of a longer text had no
  // mapping, and costs little a call: one call a pair.
  for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
    if (trail == 0x7F) continue;
    const unsigned char pair[2] = {lead, static_cast<unsigned char>(trail)};
    if (!platform_decode_cp932(pair, 2, row[trail])) row[trail] = kNoCharacter;
  }
}

std::string platform_encode_cp932(TextView text) {
  if (text.empty()) return {};
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, "?", nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide, length, out.data(), size, "?", nullptr);
  return out;
}

}  // namespace vostrel::detail
