/*
 * Shared fuzz helpers: a failed property prints its condition and location and aborts; one scratch
 * folder per process, made on first use under /dev/shm when that is a directory (else the
 * temporary folder), is removed at exit; file paths are built inside it; raw bytes are written and
 * read; and a text is mapped to what a written file reads back as.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vostrel::fuzz {
namespace fs = std::filesystem;

void property_failed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "\nProperty failed: %s\n  at %s:%d\n", condition, file, line);
  std::abort();
}

namespace {

const fs::path& scratch_path() {
  static const fs::path folder = [] {
    std::error_code error;
    const fs::path shm = "/dev/shm";
    const fs::path base = fs::is_directory(shm, error) ? shm : fs::temp_directory_path();
    // The process id in the name keeps fuzzers running side by side out of each other's files.
    fs::path made = base / ("vostrel-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(made);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(scratch_path(), ignored);
    });
    return made;
  }();
  return folder;
}

}  // namespace

const Text& scratch_folder() {
  static const Text folder = from_utf8(scratch_path().string());
  return folder;
}

Text scratch_file(TextView name) { return scratch_folder() + u"/" + Text(name); }

void write_bytes(const Text& path, std::string_view bytes) {
  // Truncating keeps a shorter input from leaving bytes of the previous one behind.
  std::ofstream out(to_utf8(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FUZZ_CHECK(out.good());
}

std::string read_bytes(const Text& path) {
  std::ifstream in(to_utf8(path), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Text as_read_back(TextView text) {
  Text out(text);
  for (char16_t& c : out) {
    if (c == u'\uFFFD') c = u'?';
  }
  return out;
}

}  // namespace vostrel::fuzz
