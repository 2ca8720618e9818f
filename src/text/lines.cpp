/*
 * Splits, joins, reads and writes text as lines: bytes read or written go through the whole-file
 * functions, decoded from or encoded to code page 932, and every written line ends in CR LF.
 */
#include "text/lines.h"

#include "text/codepage.h"

namespace vostrel {

std::vector<Text> split_lines(TextView text) {
  std::vector<Text> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    // A CR followed by LF counts as one line end. A CR at the very end adds no empty line after
    // it, and empty text gives no lines: "a\r\nb\r" splits into "a" and "b".
    if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

Text join_lines(TextView text) {
  Text out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

TextLines read_lines(const Text& path) {
  FileBytes file = read_file(path);
  TextLines result;
  result.status = file.status;
  result.lines = split_lines(decode_cp932(file.bytes));
  return result;
}

std::string encode_lines(const std::vector<Text>& lines) {
  Text all;
  size_t size = 0;
  // Two more units a line for its CR LF, so the text is built in room made once.
  for (const Text& line : lines) size += line.size() + 2;
  all.reserve(size);
  for (const Text& line : lines) {
    all += line;
    all += u"\r\n";
  }
  return encode_cp932(all);
}

bool write_lines(const Text& path, const std::vector<Text>& lines) {
  return replace_file(path, encode_lines(lines));
}

bool append_lines(const Text& path, const std::vector<Text>& lines) {
  return append_file(path, encode_lines(lines));
}

}  // namespace vostrel
