#pragma once
// Code page 932 (Shift_JIS), the encoding of every file the program reads or writes.
#include <optional>
#include <string>
#include <string_view>

#include "text/text.h"

namespace vostrel {

// Never fails: a byte or byte pair with no mapping becomes U+FFFD.
Text decode_cp932(std::string_view bytes);
// The same into `out`, whose room is reused: for decoding many short texts.
void decode_cp932(std::string_view bytes, Text& out);

// The text only when every byte decodes: what a program that refuses bad
// bytes (as the edit command must, to rewrite the file) would accept. The
// offset of the first byte that does not decode otherwise.
struct StrictDecode {
  std::optional<Text> text;
  size_t bad_offset = 0;
};
StrictDecode decode_cp932_strict(std::string_view bytes);

// A character gets the bytes that decode back to it; one that no bytes
// decode to becomes "?" (so does each half of a character beyond 16 bits).
std::string encode_cp932(TextView text);

// The position (from 0) of the first character that code page 932 cannot
// encode, which encode_cp932 would write as "?"; npos when there is none.
size_t first_unencodable_cp932(TextView text);

// True when encode_cp932 writes the character in two bytes; such a
// character fills two cells of the fixed-pitch list font.
bool is_two_cell(char16_t c);

}  // namespace vostrel
