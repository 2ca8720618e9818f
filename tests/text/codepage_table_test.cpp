// Every one of the 65,536 UTF-16 units, on each platform: the bytes the codec
// writes for it decide its cell width, read back to it, and are the bytes the
// platform's own converter writes, except where that converter writes bytes
// that would read back as something else.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "text/codepage.h"
#include "text/codepage_platform.h"

namespace vostrel {
namespace {

struct PlatformDifference {
  char16_t c;
  std::string_view platform_bytes;  // the codec writes "?"
};

#ifdef _WIN32
// WideCharToMultiByte writes single bytes that the codec reads as invalid on
// every platform (as iconv does), so they could never read back.
constexpr PlatformDifference kPlatformDifferences[] = {
    {0x0080, "\x80"}, {0xF8F0, "\xA0"}, {0xF8F1, "\xFD"}, {0xF8F2, "\xFE"}, {0xF8F3, "\xFF"},
};
#else
// iconv's one-way mappings: the bytes read back as another character (the
// files hold the one on the right; Windows writes "?" for the one on the left).
constexpr PlatformDifference kPlatformDifferences[] = {
    {0x00A2, "\x81\x91"},  // reads back as U+FFE0 FULLWIDTH CENT SIGN
    {0x00A3, "\x81\x92"},  // U+FFE1 FULLWIDTH POUND SIGN
    {0x00A5, "\x5C"},      // U+005C REVERSE SOLIDUS
    {0x00AC, "\x81\xCA"},  // U+FFE2 FULLWIDTH NOT SIGN
    {0x2014, "\x81\x5C"},  // U+2015 HORIZONTAL BAR
    {0x2016, "\x81\x61"},  // U+2225 PARALLEL TO
    {0x203E, "\x7E"},      // U+007E TILDE
    {0x2212, "\x81\x7C"},  // U+FF0D FULLWIDTH HYPHEN-MINUS
    {0x301C, "\x81\x60"},  // U+FF5E FULLWIDTH TILDE
};
#endif

std::string hex(std::string_view bytes) {
  std::string out;
  char buffer[4];
  for (unsigned char b : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02X ", b);
    out += buffer;
  }
  return out;
}

TEST(CodepageTable, EveryUnitsWidthFollowsItsBytesWhichReadBackToIt) {
  std::vector<std::string> faults;
  const auto fault = [&](char16_t c, const std::string& what) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X: ", static_cast<unsigned>(c));
    faults.push_back(buffer + what);
  };
  for (unsigned code = 0; code < 0x10000; ++code) {
    const char16_t c = static_cast<char16_t>(code);
    const TextView one(&c, 1);
    const std::string bytes = encode_cp932(one);
    const bool unencodable = first_unencodable_cp932(one) == 0;
    if (bytes.size() != 1 && bytes.size() != 2) fault(c, "encoded in " + std::to_string(bytes.size()) + " bytes");
    if (is_two_cell(c) != (bytes.size() == 2)) fault(c, "width disagrees with bytes " + hex(bytes));
    if (unencodable != (bytes == "?" && c != u'?')) fault(c, "first_unencodable_cp932 disagrees with " + hex(bytes));
    if (!unencodable && decode_cp932(bytes) != one) fault(c, "bytes " + hex(bytes) + "do not read back");

    std::string_view expected = bytes;
    for (const PlatformDifference& d : kPlatformDifferences) {
      if (d.c == c) expected = d.platform_bytes;
    }
    const std::string platform = detail::platform_encode_cp932(one);
    if (platform != expected) fault(c, "platform writes " + hex(platform) + "codec " + hex(bytes));
  }
  std::string report;
  for (size_t i = 0; i < faults.size() && i < 40; ++i) report += faults[i] + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first of them:\n" << report;
}

TEST(CodepageTable, EveryBytePairReadsAsThePlatformReadsItAlone) {
  // The tables are built a whole row of pairs at a time where the platform
  // allows it; every lead and trail byte pair must still read as one call of
  // the platform's decoder on those two bytes alone reads it.
  std::vector<std::string> faults;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const auto* pair = reinterpret_cast<const unsigned char*>(bytes);
      char16_t c;
      const Text expected(1, detail::platform_decode_cp932(pair, 2, c) ? c : char16_t{0xFFFD});
      if (decode_cp932(std::string_view(bytes, 2)) != expected) faults.push_back(hex(std::string_view(bytes, 2)));
    }
  }
  std::string report;
  for (size_t i = 0; i < faults.size() && i < 40; ++i) report += faults[i] + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " pairs read otherwise, the first of them:\n" << report;
}

TEST(CodepageTable, CharactersWithoutBytesOfTheirOwnAreQuestionMarksOfOneCell) {
  // Their look-alikes, which is what the files hold, have two bytes and two cells.
  const struct {
    char16_t c;
    char16_t look_alike;
    std::string_view bytes;
  } cases[] = {
      {0x00A2, 0xFFE0, "\x81\x91"}, {0x00A3, 0xFFE1, "\x81\x92"}, {0x00AC, 0xFFE2, "\x81\xCA"},
      {0x2014, 0x2015, "\x81\x5C"}, {0x2016, 0x2225, "\x81\x61"}, {0x2212, 0xFF0D, "\x81\x7C"},
      {0x301C, 0xFF5E, "\x81\x60"},
  };
  for (const auto& k : cases) {
    const Text text{u'a', k.c, k.look_alike};
    EXPECT_EQ(encode_cp932(text), "a?" + std::string(k.bytes)) << int(k.c);
    EXPECT_EQ(first_unencodable_cp932(text), 1u) << int(k.c);
    EXPECT_FALSE(is_two_cell(k.c)) << int(k.c);
    EXPECT_TRUE(is_two_cell(k.look_alike)) << int(k.look_alike);
  }
}

}  // namespace
}  // namespace vostrel
