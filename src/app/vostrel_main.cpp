// vostrel: the recording list sorted by its text.
#include <windows.h>

#include "window/program/program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show_command) {
  return vostrel::run_program(vostrel::vostrel_config(), show_command);
}
