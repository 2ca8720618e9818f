// vostrel-list: the recording list of the current folder's settings on
// standard output, for scripts and for checking a record folder without the window.
#include "tools/lister/list_recordings.h"

// The arguments are taken as UTF-8, the encoding of a Linux terminal.
int main(int argc, char** argv) { return vostrel::tools::list_main(argc, argv); }
