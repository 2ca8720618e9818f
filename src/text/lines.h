#pragma once
// Text files as lines: a line ends at CR LF or at a CR that no LF follows; a
// LF alone is no line end and stays in the line. Written lines end in CR LF.
#include <string>
#include <vector>

#include "text/file_io.h"
#include "text/text.h"

namespace vostrel {

std::vector<Text> split_lines(TextView text);

// The lines of a text joined with nothing between them: every line end goes.
Text join_lines(TextView text);

struct TextLines {
  std::vector<Text> lines;
  ReadStatus status = ReadStatus::cannot_open;  // read_failed keeps the lines read so far
  bool ok() const { return status == ReadStatus::ok; }
};

// Reads a code page 932 text file as lines.
TextLines read_lines(const Text& path);

// Each line encoded in code page 932 and ended with CR LF.
std::string encode_lines(const std::vector<Text>& lines);

// Replaces the file atomically with the lines.
bool write_lines(const Text& path, const std::vector<Text>& lines);

bool append_lines(const Text& path, const std::vector<Text>& lines);

}  // namespace vostrel
