#pragma once
// Windows only: the program's texts at Win32 calls. wchar_t is 16 bits there,
// so the conversion is a checked reinterpretation, never a copy.
#include <string>

#include "text/text.h"

namespace vostrel {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide characters are UTF-16");

inline const wchar_t* wide(const Text& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
inline std::wstring to_wstring(TextView text) { return std::wstring(text.begin(), text.end()); }
inline Text from_wide(const wchar_t* text) {
  return text ? Text(reinterpret_cast<const char16_t*>(text)) : Text();
}
inline Text from_wide(const wchar_t* text, size_t length) {
  return Text(reinterpret_cast<const char16_t*>(text), length);
}

}  // namespace vostrel
