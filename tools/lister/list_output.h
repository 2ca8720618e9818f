#pragma once
// The lister's output: UTF-8 with LF line ends, or code page 932 with CR LF
// as the program writes its files.
#include <functional>
#include <string>
#include <string_view>

#include "text/text.h"

namespace vostrel::tools {

class LineOutput {
 public:
  // Receives the bytes in order, a block at a time; false when a write failed.
  using Sink = std::function<bool(std::string_view)>;

  LineOutput(bool cp932, Sink sink) : cp932_(cp932), sink_(std::move(sink)) {}

  void add(TextView line);
  int count() const { return count_; }
  // Writes what is still held. False when any write failed.
  bool finish();

 private:
  void write_held();

  bool cp932_;
  Sink sink_;
  bool failed_ = false;
  int count_ = 0;
  // Lines are written in blocks as they come: the output never has to be
  // held whole. Code page 932 is encoded a block at a time.
  std::string utf8_;
  Text cp932_text_;
};

// Bytes written in blocks as they come, for output that is built elsewhere.
class BlockOutput {
 public:
  explicit BlockOutput(LineOutput::Sink sink) : sink_(std::move(sink)) {}
  void add(std::string_view bytes);
  // Writes what is still held. False when any write failed.
  bool finish();

 private:
  LineOutput::Sink sink_;
  std::string held_;
  bool failed_ = false;
};

// A message whose lines are joined by CR, each line ended for the output.
std::string message_bytes(TextView message, bool cp932);

}  // namespace vostrel::tools
