// vostrel-list: the recording list of the current folder's settings on
// standard output, for scripts and for checking a record folder without the window.
#include "tools/console.h"
#include "tools/list_options.h"
#include "tools/list_recordings.h"

int main(int argc, char** argv) {
  using namespace vostrel::tools;
  use_binary_output();
  int status = 0;
  const auto options = parse_list_options(argc, argv, status);
  if (!options) return status;
  return list_recordings(*options);
}
