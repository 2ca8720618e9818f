// Windows console.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "text/wide.h"
#include "tools/lister/console.h"
#include "tools/lister/list_output.h"

namespace vostrel::tools {
namespace {

bool write_all(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool is_console(HANDLE h) {
  DWORD mode = 0;
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode);
}

}  // namespace

void use_binary_output() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool write_stdout(std::string_view bytes) {
  std::fflush(stdout);
  return write_all(GetStdHandle(STD_OUTPUT_HANDLE), bytes);
}

void write_stderr(std::string_view bytes) { write_all(GetStdHandle(STD_ERROR_HANDLE), bytes); }

bool stderr_is_terminal() { return is_console(GetStdHandle(STD_ERROR_HANDLE)); }

bool stdout_is_terminal() { return is_console(GetStdHandle(STD_OUTPUT_HANDLE)); }

void write_message(TextView message, bool cp932) {
  const HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
  if (!is_console(h)) {
    write_all(h, message_bytes(message, cp932));
    return;
  }
  // The console shows the characters whatever its code page.
  Text text;
  for (char16_t c : message) {
    if (c == u'\r') text += u"\r\n";
    else text += c;
  }
  text += u"\r\n";
  DWORD written = 0;
  WriteConsoleW(h, wide(text), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace vostrel::tools
