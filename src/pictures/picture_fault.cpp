/*
 * Builds the Japanese tooltip texts for each picture fault. with_detail adds any figures or system
 * message in full-width parentheses, and number turns integers into digits for them.
 */
#include "pictures/picture_fault.h"

#include <string>

#include "pictures/picture_limits.h"

namespace vostrel {
namespace {

Text number(int64_t n) {
  // std::to_string gives only ASCII digits and '-', so widening each char to char16_t is exact.
  const std::string digits = std::to_string(n);
  return Text(digits.begin(), digits.end());
}

// "（...）" after a reason, when there is something to add.
Text with_detail(Text reason, const Text& detail) {
  // With an empty detail only the reason is given: cannot_open_reason of an empty system text is
  // just 開けません.
  if (!detail.empty()) reason += u"（" + detail + u"）";
  return reason;
}

}  // namespace

Text empty_file_reason() { return u"ファイルが空です（0 バイト）"; }

Text not_bmp_reason() { return u"BMP 形式の画像ではありません"; }

Text truncated_reason() { return u"ファイルが途中で切れています"; }

Text unsupported_header_reason(uint32_t header_bytes) {
  return with_detail(u"対応していない BMP ヘッダーです", number(header_bytes) + u" バイト");
}

Text bad_size_reason(int64_t width, int64_t height) {
  return with_detail(u"画像の大きさが正しくありません", u"幅 " + number(width) + u"、高さ " + number(height));
}

Text too_large_reason(int64_t width, int64_t height) {
  const Text most = number(kLargestPictureSide);
  return with_detail(u"画像が大きすぎます",
                     number(width) + u" × " + number(height) + u"、上限 " + most + u" × " + most);
}

Text unsupported_compression_reason(uint32_t compression) {
  Text name;
  // Compression codes 1, 2, 4 and 5 are named; any other is shown by its number.
  switch (compression) {
    case 1: name = u"RLE8"; break;
    case 2: name = u"RLE4"; break;
    case 4: name = u"JPEG"; break;
    case 5: name = u"PNG"; break;
    default: name = u"種類 " + number(compression); break;
  }
  return with_detail(u"対応していない圧縮形式です", name);
}

Text unsupported_depth_reason(int bits_per_pixel) {
  return with_detail(u"対応していない色数です", number(bits_per_pixel) + u" ビット");
}

Text bad_masks_reason() { return u"色のマスクが正しくありません"; }

Text palette_beyond_file_reason() { return u"色の表がファイルに収まりません"; }

Text file_too_large_reason() {
  // 32 << 20 bytes shifted right by 20 gives "上限 32 MB".
  return with_detail(u"ファイルが大きすぎます",
                     u"上限 " + number(static_cast<int64_t>(kLargestPictureFile >> 20)) + u" MB");
}

Text folder_reason() { return u"画像ではなくフォルダです"; }

Text cannot_open_reason(const Text& system_reason) { return with_detail(u"開けません", system_reason); }

Text read_failed_reason(const Text& system_reason) { return with_detail(u"読み込みに失敗しました", system_reason); }

Text stopped_reason() { return u"読み込みを中止しました"; }

}  // namespace vostrel
