/*
 * Tests record_folder_from_registry_data, which turns the stored RecordFolder value into a folder
 * path. A text value arrives as UTF-16 little-endian bytes; any other value arrives as raw code
 * page 932 bytes. In both cases the folder is the data up to the first NUL. A size limit is
 * checked against the whole value, and failing it gives ok false with an empty folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/registry.h"

namespace vostrel {
namespace {

// A string value as the registry stores it: UTF-16 little-endian bytes.
std::string utf16(TextView text) {
  // Each UTF-16 unit is appended low byte first, the order the registry stores string data in.
  std::string bytes;
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

Text repeat(TextView part, size_t times) {
  Text t;
  for (size_t i = 0; i < times; ++i) t += part;
  return t;
}

// The cases show the limit counts the whole value, bytes after the first NUL included, measured as
// code page 932 bytes plus one NUL when none is stored. The limit is 250 bytes: 249 letters and a
// NUL pass, 124 two-byte characters, a letter and a NUL pass at 250, and 125 two-byte characters
// and a NUL fail at 251.
TEST(RegistryData, FolderUpToTheFirstNulWithin250Bytes) {
  const struct {
    const char* name;
    bool text;
    std::string data;
    bool ok;
    Text folder;
  } cases[] = {
      {"string", true, utf16(Text(u"D:\\TV\0", 6)), true, u"D:\\TV"},
      {"stray characters after the NUL", true, utf16(Text(u"D:\\TV\0xy\0", 9)), true, u"D:\\TV"},
      {"empty string", true, utf16(Text(u"\0", 1)), true, u""},
      {"no data at all", true, "", true, u""},
      {"string without NUL", true, utf16(u"D:\\TV"), true, u"D:\\TV"},
      {"249 bytes and NUL fit", true, utf16(repeat(u"a", 249) + u'\0'), true, repeat(u"a", 249)},
      {"250 bytes and NUL do not", true, utf16(repeat(u"a", 250) + u'\0'), false, u""},
      {"250 bytes without NUL need one more", true, utf16(repeat(u"a", 250)), false, u""},
      {"two-byte characters count twice", true, utf16(repeat(u"録", 124) + u"a" + u'\0'), true,
       repeat(u"録", 124) + u"a"},
      {"125 two-byte characters and NUL", true, utf16(repeat(u"録", 125) + u'\0'), false, u""},
      {"stray data past the limit", true, utf16(u"D:\\TV" + Text(1, u'\0') + repeat(u"x", 250)), false, u""},
      {"character outside code page 932 kept", true, utf16(Text(u"D:\\caf\u00e9\0", 8)), true, u"D:\\caf\u00e9"},
      {"raw code page 932 bytes", false, std::string("D:\\\x98\x5e\x89\xe6\0junk", 12), true, u"D:\\録画"},
      {"raw bytes, 249 and NUL", false, std::string(249, 'b') + '\0', true, repeat(u"b", 249)},
      {"raw bytes, 250 without NUL", false, std::string(250, 'b'), false, u""},
      {"raw bytes, 251 with an early NUL", false, "D:\\TV" + std::string(246, '\0'), false, u""},
  };
  for (const auto& c : cases) {
    // A failed read still returns a value, with ok false and an empty folder, so the folder is
    // compared in every case.
    const RegistryFolder got = record_folder_from_registry_data(c.text, c.data);
    EXPECT_EQ(got.ok, c.ok) << c.name;
    EXPECT_EQ(got.folder, c.folder) << c.name;
  }
}

}  // namespace
}  // namespace vostrel
