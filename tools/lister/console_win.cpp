// Windows console.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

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

bool stdout_cp932 = false;

// What goes to a console as characters: the start of a character cut
// between two writes waits for the rest, and a byte-order mark (the CSV's)
// is no character to show.
class ConsoleText {
 public:
  bool write(HANDLE h, std::string_view bytes) {
    held_.append(bytes);
    const size_t whole = whole_characters(held_);
    Text text = from_utf8(std::string_view(held_).substr(0, whole));
    held_.erase(0, whole);
    if (!started_ && !text.empty()) {
      started_ = true;
      if (text.front() == u'\uFEFF') text.erase(0, 1);
    }
    return write_wide(h, text);
  }

 private:
  // The length of the bytes up to the last whole character.
  static size_t whole_characters(std::string_view bytes) {
    const size_t n = bytes.size();
    for (size_t back = 1; back <= 4 && back <= n; ++back) {
      const auto c = static_cast<unsigned char>(bytes[n - back]);
      if ((c & 0xC0) == 0x80) continue;  // a trailing byte: its lead is further back
      const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      return length > back ? n - back : n;
    }
    return n;
  }
  // In pieces that a console takes in one call, never between the two halves of a pair.
  static bool write_wide(HANDLE h, TextView text) {
    constexpr size_t kPiece = 8192;
    while (!text.empty()) {
      size_t n = std::min(text.size(), kPiece);
      if (n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
      DWORD written = 0;
      if (!WriteConsoleW(h, text.data(), static_cast<DWORD>(n), &written, nullptr) || written == 0) return false;
      text.remove_prefix(std::min<size_t>(written, n));
    }
    return true;
  }

  std::string held_;
  bool started_ = false;
};

}  // namespace

void use_binary_output() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void set_stdout_encoding(bool cp932) { stdout_cp932 = cp932; }

bool write_stdout(std::string_view bytes) {
  std::fflush(stdout);
  const HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!stdout_cp932 && is_console(h)) {
    static ConsoleText console;
    return console.write(h, bytes);
  }
  return write_all(h, bytes);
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
