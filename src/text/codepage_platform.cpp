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

bool platform_decode_cp932(const unsigned char* bytes, int count, char16_t& out) {
  static Converter decoder("UTF-16LE", "CP932");
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  decoder.reset();
  char in[2] = {static_cast<char>(bytes[0]), count > 1 ? static_cast<char>(bytes[1]) : '\0'};
  unsigned char result[8];
  char* src = in;
  size_t src_left = static_cast<size_t>(count);
  char* dst = reinterpret_cast<char*>(result);
  size_t dst_left = sizeof result;
  if (iconv(decoder.get(), &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1)) return false;
  if (src_left != 0 || sizeof result - dst_left != 2) return false;  // not exactly one UTF-16 unit
  out = static_cast<char16_t>(result[0] | (result[1] << 8));
  return true;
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
