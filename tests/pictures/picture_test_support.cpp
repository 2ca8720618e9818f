/*
 * Builds the 16 x 9, 24-bit one-colour picture that the picture tests share.
 */
#include "pictures/picture_test_support.h"

#include "pictures/bmp_builder.h"

namespace vostrel::test {

std::string small_bmp(uint32_t colour) { return make_bmp({16, 9, 24}, std::vector<uint32_t>(16 * 9, colour)); }

}  // namespace vostrel::test
