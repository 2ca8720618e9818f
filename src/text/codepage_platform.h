#pragma once
// The platform's own code page 932 converter. The codec asks it once per byte
// sequence to build its tables; the tests hold the codec's encoding to the
// platform's.
#include <string>

#include "text/text.h"

namespace vostrel::detail {

// Decodes one sequence of one or two bytes; false when it has no mapping.
bool platform_decode_cp932(const unsigned char* bytes, int count, char16_t& out);

// What platform_decode_cp932_pairs leaves where a pair has no mapping.
inline constexpr char16_t kNoCharacter = 0xFFFF;
// Decodes the lead byte followed by each trail byte (0x40 to 0xFC but 0x7F):
// row[trail] is the pair's character, as platform_decode_cp932 gives it, or
// kNoCharacter. The other places of the row are left as they are.
void platform_decode_cp932_pairs(unsigned char lead, char16_t (&row)[256]);

// Encodes a text; characters without a mapping become "?". The program
// itself encodes with the codec's table, which writes only bytes that decode
// back to the same character.
std::string platform_encode_cp932(TextView text);

}  // namespace vostrel::detail
