#include "text/codepage.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "text/codepage_platform.h"

namespace vostrel {
namespace {

constexpr char16_t kNoMapping = 0xFFFF;
constexpr char16_t kReplacement = 0xFFFD;
// No character: a lead byte in the decoding table of single bytes.
constexpr char16_t kLeadByte = 0xFFFE;
constexpr int kFirstTrail = 0x40;
constexpr int kLastTrail = 0xFC;
// 0x81 to 0x9F and 0xE0 to 0xFC.
constexpr int kLeadCount = 60;
// In the encoding table: no bytes decode to the character.
constexpr uint16_t kNoBytes = 0xFFFF;

bool is_lead_byte(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool is_trail_byte(unsigned b) { return b >= kFirstTrail && b <= kLastTrail && b != 0x7F; }
// Lead bytes 0xED and 0xEE hold NEC's copy of IBM's extension characters,
// each of which also has a code in 0xFA to 0xFC.
bool is_nec_selected_copy(unsigned lead) { return lead == 0xED || lead == 0xEE; }

// Built once from the platform's decoder, so that no character costs a
// converter call: only what decoding reads, a few tens of kilobytes, since
// every run decodes its settings. Encoding gets its table on first use.
struct Tables {
  // A byte's character, or kLeadByte.
  char16_t decode_single[256];
  // A lead byte's row of decode_pair plus one; 0 for other bytes.
  uint8_t lead_row[256] = {};
  // A lead and any next byte's character, or kNoMapping when that byte is no trail byte.
  char16_t decode_pair[kLeadCount][256];
  // Whether every byte below 0x80 is its own character, as in every code
  // page 932 table: runs of such bytes are then widened without lookups.
  bool ascii_is_itself = true;

  Tables() {
    int rows = 0;
    for (unsigned b = 0; b < 256; ++b) {
      const unsigned char byte = static_cast<unsigned char>(b);
      char16_t c;
      if (is_lead_byte(b)) {
        decode_single[b] = kLeadByte;
        lead_row[b] = static_cast<uint8_t>(++rows);
        char16_t(&row)[256] = decode_pair[rows - 1];
        detail::platform_decode_cp932_pairs(byte, row);
        // What the platform left without a character reads as U+FFFD, as a
        // character the platform gives as U+FFFD does.
        for (unsigned next = 0; next < 256; ++next) {
          if (!is_trail_byte(next)) row[next] = kNoMapping;
          else if (row[next] == kNoMapping) row[next] = kReplacement;
        }
      } else {
        const bool single_byte = b < 0x80 || (b >= 0xA1 && b <= 0xDF);
        decode_single[b] = single_byte && detail::platform_decode_cp932(&byte, 1, c) ? c : kReplacement;
      }
      if (b < 0x80 && decode_single[b] != b) ascii_is_itself = false;
    }
  }

  char16_t pair(unsigned lead, unsigned next) const { return decode_pair[lead_row[lead] - 1][next]; }
};

const Tables& tables() {
  static const std::unique_ptr<Tables> instance = std::make_unique<Tables>();
  return *instance;
}

// Encoding is the exact inverse of decoding: a character gets bytes only
// when they decode back to it, so a text written and read again is the same
// text on every platform, and a character that no byte sequence decodes to
// (U+301C WAVE DASH, say, whose look-alike the files hold as U+FF5E) is
// written as "?" like anything else the code page lacks.
struct EncodeTable {
  // A single byte is its value, a pair lead * 256 + trail.
  uint16_t bytes_of[65536];

  explicit EncodeTable(const Tables& t) {
    for (uint16_t& b : bytes_of) b = kNoBytes;
    for (unsigned b = 0; b < 256; ++b) {
      const char16_t c = t.decode_single[b];
      if (c != kLeadByte && c != kReplacement) bytes_of[c] = static_cast<uint16_t>(b);
    }
    // Of a character's several codes the first one filled in is kept: lead
    // bytes in rising order, which is what Windows and iconv write, except
    // that NEC's copy of IBM's extension comes last, as both write the codes
    // from 0xFA on instead.
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (is_lead_byte(lead) && !is_nec_selected_copy(lead)) fill_pairs(t, lead);
    }
    fill_pairs(t, 0xED);
    fill_pairs(t, 0xEE);
  }

  void fill_pairs(const Tables& t, unsigned lead) {
    for (unsigned next = kFirstTrail; next <= kLastTrail; ++next) {
      const char16_t c = t.pair(lead, next);
      if (c == kNoMapping || c == kReplacement) continue;
      if (bytes_of[c] == kNoBytes) bytes_of[c] = static_cast<uint16_t>(lead << 8 | next);
    }
  }
};

const uint16_t* bytes_of() {
  static const std::unique_ptr<EncodeTable> instance = std::make_unique<EncodeTable>(tables());
  return instance->bytes_of;
}

// Whether encoding gives a character two bytes, one bit a character: what
// the width of a title asks, in an eighth of the encoding table. A character
// gets two bytes when a byte pair decodes to it and no single byte does,
// since single bytes are filled in first.
struct TwoCellTable {
  uint64_t bits[65536 / 64] = {};

  explicit TwoCellTable(const Tables& t) {
    uint64_t single[65536 / 64] = {};
    for (unsigned b = 0; b < 256; ++b) {
      const char16_t c = t.decode_single[b];
      if (c != kLeadByte && c != kReplacement) single[c / 64] |= uint64_t{1} << (c % 64);
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!is_lead_byte(lead)) continue;
      for (unsigned next = kFirstTrail; next <= kLastTrail; ++next) {
        const char16_t c = t.pair(lead, next);
        if (c == kNoMapping || c == kReplacement || (single[c / 64] >> (c % 64) & 1)) continue;
        bits[c / 64] |= uint64_t{1} << (c % 64);
      }
    }
  }
};

const TwoCellTable& two_cell_table() {
  static const std::unique_ptr<TwoCellTable> instance = std::make_unique<TwoCellTable>(tables());
  return *instance;
}

}  // namespace

Text decode_cp932(std::string_view bytes) {
  Text out;
  decode_cp932(bytes, out);
  return out;
}

void decode_cp932(std::string_view bytes, Text& out) {
  const Tables& t = tables();
  out.resize(bytes.size());
  char16_t* const first = out.data();
  char16_t* o = first;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    // Most of a line is ASCII (paths, digits, commas): eight bytes at a time.
    if (t.ascii_is_itself) {
      uint64_t eight;
      while (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080ull) == 0)) {
        for (int i = 0; i < 8; ++i) o[i] = p[i];
        o += 8;
        p += 8;
      }
      if (p == end) break;
    }
    const char16_t c = t.decode_single[*p];
    if (c != kLeadByte) {
      *o++ = c;
      ++p;
      continue;
    }
    const char16_t pair = p + 1 < end ? t.pair(p[0], p[1]) : kNoMapping;
    if (pair != kNoMapping) {
      *o++ = pair;
      p += 2;
    } else {
      // A lead byte without its trail byte: the next byte (a CR, say) stays itself.
      *o++ = kReplacement;
      ++p;
    }
  }
  out.resize(static_cast<size_t>(o - first));
}

StrictDecode decode_cp932_strict(std::string_view bytes) {
  // Code page 932 has no bytes for U+FFFD, so the lenient decoding gives it
  // exactly where the bytes do not decode; both builds share the tables.
  const Tables& t = tables();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < bytes.size();) {
    const char16_t c = t.decode_single[p[i]];
    if (c == kReplacement) return {std::nullopt, i};
    if (c != kLeadByte) {
      ++i;
      continue;
    }
    const char16_t pair = i + 1 < bytes.size() ? t.pair(p[i], p[i + 1]) : kNoMapping;
    if (pair == kNoMapping || pair == kReplacement) return {std::nullopt, i};
    i += 2;
  }
  return {decode_cp932(bytes), 0};
}

std::string encode_cp932(TextView text) {
  const uint16_t* const table = bytes_of();
  std::string out;
  out.resize(text.size() * 2);
  size_t n = 0;
  for (char16_t c : text) {
    const uint16_t bytes = table[c];
    if (bytes == kNoBytes) {
      // Each unit of a character beyond 16 bits becomes a "?" of its own.
      out[n++] = '?';
    } else if (bytes > 0xFF) {
      out[n++] = static_cast<char>(bytes >> 8);
      out[n++] = static_cast<char>(bytes & 0xFF);
    } else {
      out[n++] = static_cast<char>(bytes);
    }
  }
  out.resize(n);
  return out;
}

size_t first_unencodable_cp932(TextView text) {
  const uint16_t* const table = bytes_of();
  for (size_t i = 0; i < text.size(); ++i) {
    if (table[text[i]] == kNoBytes) return i;
  }
  return TextView::npos;
}

bool is_two_cell(char16_t c) {
  return two_cell_table().bits[c / 64] >> (c % 64) & 1;
}

}  // namespace vostrel
