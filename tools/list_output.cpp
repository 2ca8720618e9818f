#include "tools/list_output.h"

#include "text/codepage.h"

namespace vostrel::tools {
namespace {

// In UTF-8 output every recording is one line, so a line break inside a
// title is shown by its control picture (the title keeps it in the program).
Text one_line(TextView line) {
  Text out(line);
  for (char16_t& c : out) {
    if (c == u'\n') c = u'\u240A';
    else if (c == u'\r') c = u'\u240D';
  }
  return out;
}

bool has_line_break(TextView line) { return line.find_first_of(u"\r\n") != TextView::npos; }

}  // namespace

void LineOutput::add(TextView line) {
  ++count_;
  if (cp932_) {
    cp932_text_ += line;
    cp932_text_ += u"\r\n";
    return;
  }
  utf8_ += has_line_break(line) ? to_utf8(one_line(line)) : to_utf8(line);
  utf8_ += '\n';
}

void LineOutput::clear() {
  count_ = 0;
  utf8_.clear();
  cp932_text_.clear();
}

std::string LineOutput::finish() {
  if (!cp932_) return std::move(utf8_);
  std::string bytes = encode_cp932(cp932_text_);
  Text().swap(cp932_text_);
  return bytes;
}

std::string message_bytes(TextView message, bool cp932) {
  const TextView end = cp932 ? u"\r\n" : u"\n";
  Text text;
  for (char16_t c : message) {
    if (c == u'\r') text += end;
    else text += c;
  }
  text += end;
  return cp932 ? encode_cp932(text) : to_utf8(text);
}

}  // namespace vostrel::tools
