// vostrela: the recording list in folder order.
#include <windows.h>

#include "window/program/program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show_command) {
  return vostrel::run_program(vostrel::vostrela_config(), show_command);
}
