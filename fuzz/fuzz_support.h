#pragma once
// What the harnesses share: a property check that stops the run with the
// failed condition, a scratch folder for the files they write, and the
// texts that a written file reads back as.
#include <cstdint>
#include <string>
#include <string_view>

#include "text/text.h"

namespace vostrel::fuzz {

[[noreturn]] void property_failed(const char* condition, const char* file, int line);

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::vostrel::fuzz::property_failed(#condition, __FILE__, __LINE__))

inline std::string_view as_bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own, in memory where the system has such a file
// system (a save flushes its file to disk), removed at exit.
const Text& scratch_folder();
Text scratch_file(TextView name);
void write_bytes(const Text& path, std::string_view bytes);
std::string read_bytes(const Text& path);

// A decoded byte that had no mapping (U+FFFD) is written as "?" and so reads
// back as one.
Text as_read_back(TextView text);

}  // namespace vostrel::fuzz
