#pragma once
// The drive figures that the lister's reports show, fixed for a test through
// the lister's test variable, which the tools started meanwhile inherit.
#include <string>

namespace vostrel::test {

class FixedDrive {
 public:
  // TOTAL,FREE,BIN_BYTES,BIN_ITEMS, an empty field for a figure not known.
  explicit FixedDrive(const std::string& figures);
  ~FixedDrive();
  FixedDrive(const FixedDrive&) = delete;
  FixedDrive& operator=(const FixedDrive&) = delete;
};

}  // namespace vostrel::test
