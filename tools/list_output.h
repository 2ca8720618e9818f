#pragma once
// The lister's output built in one buffer: UTF-8 with LF line ends, or code
// page 932 with CR LF as the program writes its files.
#include <string>

#include "text/text.h"

namespace vostrel::tools {

class LineOutput {
 public:
  // `title_width` sizes the buffer: a line is about that many cells and 23 more.
  LineOutput(bool cp932, int title_width) : cp932_(cp932), title_width_(title_width > 0 ? title_width : 0) {}

  // Room for this many lines, so that the buffer is not copied as it grows.
  void reserve(int lines);
  void add(TextView line);
  void clear();
  int count() const { return count_; }
  // The bytes of every line added; the buffer is handed over.
  std::string finish();

 private:
  bool cp932_;
  size_t title_width_;
  int count_ = 0;
  std::string utf8_;
  // Code page 932 is encoded in one call at the end: the converter is costly to start.
  Text cp932_text_;
};

// A message whose lines are joined by CR, each line ended for the output.
std::string message_bytes(TextView message, bool cp932);

}  // namespace vostrel::tools
