// The code page 932 codec, display width and truncation. The input is read
// twice: as the bytes of a file, and as UTF-16 text (pairs of bytes, low
// byte first) whose first unit also gives the truncation limit.
#include <cstdint>

#include "catalogue/display_width.h"
#include "fuzz/fuzz_support.h"
#include "text/codepage.h"

namespace vostrel {
namespace {

using fuzz::as_read_back;

// Decoding never fails; what it gives is written and read back as the same
// text (a byte without a mapping as "?"), and from there on nothing changes.
void check_bytes(std::string_view bytes) {
  const Text text = decode_cp932(bytes);
  FUZZ_CHECK(text.size() <= bytes.size());
  const std::string written = encode_cp932(text);
  const Text read_back = decode_cp932(written);
  FUZZ_CHECK(read_back == as_read_back(text));
  FUZZ_CHECK(encode_cp932(read_back) == written);
  FUZZ_CHECK(first_unencodable_cp932(read_back) == TextView::npos);
}

// Each character is written in one or two bytes, two exactly when it fills
// two cells, and "?" exactly when the codec says it cannot encode it.
void check_text(TextView text) {
  const std::string written = encode_cp932(text);
  size_t cells = 0;
  size_t first_unencodable = TextView::npos;
  Text expected_back;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string one = encode_cp932(text.substr(i, 1));
    const bool unencodable = one == "?" && text[i] != u'?';
    FUZZ_CHECK(one.size() == (is_two_cell(text[i]) ? 2u : 1u));
    if (unencodable && first_unencodable == TextView::npos) first_unencodable = i;
    cells += one.size();
    expected_back += unencodable ? u'?' : text[i];
  }
  FUZZ_CHECK(written.size() == cells);
  FUZZ_CHECK(first_unencodable_cp932(text) == first_unencodable);
  FUZZ_CHECK(decode_cp932(written) == expected_back);
  if (cells <= 32767) FUZZ_CHECK(display_width(text) == static_cast<int16_t>(cells));
}

// The result is the beginning of the text, its last character possibly a
// space in place of a two-cell one; it never exceeds a limit of 1 or more and
// fills it exactly when the text is wider.
void check_truncation(TextView text, int16_t limit) {
  const Text cut = truncate_to_width(text, limit);
  FUZZ_CHECK(cut.size() <= text.size());
  FUZZ_CHECK(cut.empty() == text.empty());
  if (!cut.empty()) {
    const size_t last = cut.size() - 1;
    FUZZ_CHECK(TextView(cut).substr(0, last) == text.substr(0, last));
    FUZZ_CHECK(cut[last] == text[last] || (cut[last] == u' ' && is_two_cell(text[last])));
  }
  if (text.size() > 16383) return;  // widths beyond 16 bits
  const int width = display_width(text);
  const int cut_width = display_width(cut);
  if (limit >= 1) {
    FUZZ_CHECK(cut_width <= limit);
    if (width > limit) FUZZ_CHECK(cut_width == limit);
    if (width <= limit) FUZZ_CHECK(cut == text);
  } else {
    FUZZ_CHECK(cut.size() <= 1);
  }
}

}  // namespace
}  // namespace vostrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  check_bytes(fuzz::as_bytes(data, size));

  Text text(size / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  check_text(text);
  if (!text.empty()) check_truncation(TextView(text).substr(1), static_cast<int16_t>(text[0]));
  return 0;
}
