#include "tools/lister/list_output.h"

#include "text/codepage.h"

namespace vostrel::tools {
namespace {

// Bytes gathered before they are written.
constexpr size_t kBlock = 32768;

// Appends the line in UTF-8. Every recording is one line of the output, so a
// line break inside a title is shown by its control picture (U+240A, U+240D).
void append_utf8_line(std::string& out, TextView line) {
  // Written through a pointer into room made first: no check per character.
  const size_t old_size = out.size();
  out.resize(old_size + 3 * line.size() + 1);
  char* p = out.data() + old_size;
  for (size_t i = 0; i < line.size(); ++i) {
    char32_t c = line[i];
    if (c < 0x80 && c != u'\n' && c != u'\r') {
      *p++ = static_cast<char>(c);
      continue;
    }
    if (c == u'\n' || c == u'\r') {
      c += 0x2400;
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < line.size() && line[i + 1] >= 0xDC00 && line[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (line[i + 1] - 0xDC00);
      ++i;  // two units in, four bytes out: within the room of six
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
    if (c < 0x800) {
      *p++ = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      *p++ = static_cast<char>(0xE0 | (c >> 12));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
      *p++ = static_cast<char>(0xF0 | (c >> 18));
      *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  *p++ = '\n';
  out.resize(static_cast<size_t>(p - out.data()));
}

}  // namespace

void LineOutput::add(TextView line) {
  if (count_++ == 0) {
    if (cp932_) cp932_text_.reserve(kBlock / 2 + 1024);
    else utf8_.reserve(kBlock + 4096);
  }
  if (cp932_) {
    cp932_text_ += line;
    cp932_text_ += u"\r\n";
    if (cp932_text_.size() >= kBlock / 2) write_held();
  } else {
    append_utf8_line(utf8_, line);
    if (utf8_.size() >= kBlock) write_held();
  }
}

void LineOutput::write_held() {
  const std::string bytes = cp932_ ? encode_cp932(cp932_text_) : std::string();
  const std::string_view block = cp932_ ? std::string_view(bytes) : std::string_view(utf8_);
  if (!block.empty() && !failed_ && !sink_(block)) failed_ = true;
  utf8_.clear();
  cp932_text_.clear();
}

bool LineOutput::finish() {
  write_held();
  return !failed_;
}

void BlockOutput::add(std::string_view bytes) {
  held_ += bytes;
  if (held_.size() >= kBlock) finish();
}

bool BlockOutput::finish() {
  if (!held_.empty() && !failed_ && !sink_(held_)) failed_ = true;
  held_.clear();
  return !failed_;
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
