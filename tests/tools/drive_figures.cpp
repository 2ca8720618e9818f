// POSIX: the process environment, which a forked and executed tool inherits.
#include "tools/drive_figures.h"

#include <stdlib.h>

namespace vostrel::test {

FixedDrive::FixedDrive(const std::string& figures) { ::setenv("VOSTREL_LIST_TEST_DRIVE", figures.c_str(), 1); }

FixedDrive::~FixedDrive() { ::unsetenv("VOSTREL_LIST_TEST_DRIVE"); }

}  // namespace vostrel::test
