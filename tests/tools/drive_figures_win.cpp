// Windows: the C library's environment and the process's own, which
// CreateProcessW passes on to the tool.
#include <stdlib.h>

#include "tools/drive_figures.h"

namespace vostrel::test {

FixedDrive::FixedDrive(const std::string& figures) { _putenv_s("VOSTREL_LIST_TEST_DRIVE", figures.c_str()); }

// An empty value removes the variable.
FixedDrive::~FixedDrive() { _putenv_s("VOSTREL_LIST_TEST_DRIVE", ""); }

}  // namespace vostrel::test
