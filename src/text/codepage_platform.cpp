// Linux: glibc's iconv CP932, the Microsoft table.
#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <stdexcept>

#include "text/codepage_platform.h"

namespace vostrel::detail {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  iconv_t get() const { return cd_; }
  void reset() const { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t cd_;
};

}  // namespace

namespace {

Converter& decoder() {
  static Converter converter("UTF-16LE", "CP932");
  return converter;
}
std::mutex decoder_mutex;

char16_t unit_at(const unsigned char* utf16le) { return static_cast<char16_t>(utf16le[0] | (utf16le[1] << 8)); }

// With the decoder's lock held.
bool decode_one(const unsigned char* bytes, int count, char16_t& out) {
  decoder().reset();
  char in[2] = {static_cast<char>(bytes[0]), count > 1 ? static_cast<char>(bytes[1]) : '\0'};
  unsigned char result[8];
  char* src = in;
  size_t src_left = static_cast<size_t>(count);
  char* dst = reinterpret_cast<char*>(result);
  size_t dst_left = sizeof result;
  if (iconv(decoder().get(), &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1)) return false;
  if (src_left != 0 || sizeof result - dst_left != 2) return false;  // not exactly one UTF-16 unit
  out = unit_at(result);
  return true;
}

}  // namespace

bool platform_decode_cp932(const unsigned char* bytes, int count, char16_t& out) {
  std::lock_guard lock(decoder_mutex);
  return decode_one(bytes, count, out);
}

void platform_decode_cp932_pairs(unsigned char lead, char16_t (&row)[256]) {
  // The row's pairs one after another in one conversion, which is what
  // building the tables at every start spends its time on otherwise: iconv
  // stops at a pair without a mapping, which is marked and stepped over.
  unsigned char pairs[2 * 256];
  unsigned char trails[256];
  size_t count = 0;
  for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
    if (trail == 0x7F) continue;
    pairs[2 * count] = lead;
    pairs[2 * count + 1] = static_cast<unsigned char>(trail);
    trails[count++] = static_cast<unsigned char>(trail);
  }
  std::lock_guard lock(decoder_mutex);
  size_t done = 0;
  while (done < count) {
    decoder().reset();
    char* src = reinterpret_cast<char*>(pairs + 2 * done);
    size_t src_left = 2 * (count - done);
    unsigned char result[2 * 256];
    char* dst = reinterpret_cast<char*>(result);
    size_t dst_left = sizeof result;
    const bool whole = iconv(decoder().get(), &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1);
    const bool no_mapping = !whole && (errno == EILSEQ || errno == EINVAL);
    const size_t consumed = 2 * (count - done) - src_left;
    const size_t units = (sizeof result - dst_left) / 2;
    if ((!whole && !no_mapping) || consumed % 2 != 0 || units != consumed / 2) {
      // Not one unit a pair: the rest of the row a pair at a time.
      for (; done < count; ++done) {
        if (!decode_one(pairs + 2 * done, 2, row[trails[done]])) row[trails[done]] = kNoCharacter;
      }
      return;
    }
    for (size_t k = 0; k < units; ++k) row[trails[done + k]] = unit_at(result + 2 * k);
    done += units;
    if (whole) break;
    // The pair iconv stopped at has no mapping.
    row[trails[done++]] = kNoCharacter;
  }
}

std::string platform_encode_cp932(TextView text) {
  Converter encoder("CP932", "UTF-16LE");
  std::string out;
  out.resize(text.size() * 2 + 4);
  auto* src = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
  size_t src_left = text.size() * 2;
  char* dst = out.data();
  size_t dst_left = out.size();
  while (src_left > 0) {
    if (iconv(encoder.get(), &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {  // cannot happen with two bytes per unit, but stay safe
      const size_t used = out.size() - dst_left;
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dst_left = out.size() - used;
      continue;
    }
    // No mapping (or a lone surrogate): write "?" and step over one unit.
    if (dst_left == 0) break;
    *dst++ = '?';
    --dst_left;
    src += 2;
    src_left -= 2;
    encoder.reset();
  }
  out.resize(out.size() - dst_left);
  return out;
}

}  // namespace vostrel::detail
