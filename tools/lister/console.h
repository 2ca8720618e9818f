#pragma once
// Standard output and standard error of the console tools, written as raw
// bytes: the tools choose the encoding and the line ends themselves.
#include <string_view>

#include "text/text.h"

namespace vostrel::tools {

// Stops the C library from changing "\n" into "\r\n" on Windows.
void use_binary_output();

// What standard output is given: UTF-8 (the default) or, with --cp932, code
// page 932. A Windows console gets UTF-8 as the characters themselves, which
// a console of any code page shows; code page 932 goes to it as bytes, as
// ever. Files and pipes always get the bytes.
void set_stdout_encoding(bool cp932);

// Writes all the bytes; false when the output could not take them.
bool write_stdout(std::string_view bytes);
void write_stderr(std::string_view bytes);

bool stderr_is_terminal();
bool stdout_is_terminal();

// A message whose lines are joined by CR, printed on standard error with
// each line ended in the output's line end (UTF-8 with LF, or code page 932
// with CR LF); a Windows console gets the characters themselves.
void write_message(TextView message, bool cp932);

}  // namespace vostrel::tools
