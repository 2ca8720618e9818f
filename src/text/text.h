#pragma once
// The program's text type: UTF-16, lengths and positions in 16-bit units.
#include <string>
#include <string_view>

namespace vostrel {

using Text = std::u16string;
using TextView = std::u16string_view;

// UTF-8 is used only at the edges: console output and Linux file names.
std::string to_utf8(TextView text);
Text from_utf8(std::string_view utf8);

}  // namespace vostrel
