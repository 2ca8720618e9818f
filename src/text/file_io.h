#pragma once
// Whole-file reading, atomic replacement and appending. Paths are the
// program's Windows paths; on Linux a backslash is read as "/".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/text.h"

namespace vostrel {

enum class ReadStatus {
  ok,
  // Missing, a folder, locked, or (off Windows) anything but a regular file,
  // such as a FIFO or a device: nothing was read.
  cannot_open,
  read_failed,  // opened, but a read failed part-way: the bytes so far are kept
  too_large,    // larger than the caller's limit: nothing is kept, the rest is never read
};

struct FileBytes {
  std::string bytes;
  ReadStatus status = ReadStatus::cannot_open;
  // The system's error code when the file could not be opened or read (as
  // system_error_text names it); 0 otherwise.
  uint32_t error = 0;
  bool ok() const { return status == ReadStatus::ok; }
};

inline constexpr size_t kNoSizeLimit = static_cast<size_t>(-1);

namespace detail {
// Room made before a file is read, so that the buffer is not copied as it
// grows: the whole file, up to a size that none of the program's files reaches.
inline size_t room_to_read(unsigned long long file_size) {
  constexpr unsigned long long kMost = 64ull << 20;
  return static_cast<size_t>(file_size < kMost ? file_size : kMost);
}
}  // namespace detail

FileBytes read_file(const Text& path, size_t size_limit = kNoSizeLimit);
// The first bytes of a file, at most `count` of them (fewer when the file is
// shorter), opened as read_file opens it: a look at what a file is without
// reading all of it.
FileBytes read_file_start(const Text& path, size_t count);

// Writes the bytes to a temporary file in the same folder, flushes it and
// moves it over the target, so that a failure at any point leaves the old
// file as it was. False when the new content could not be put in place.
bool replace_file(const Text& path, std::string_view bytes);

// Appends to the file, creating it when missing.
bool append_file(const Text& path, std::string_view bytes);

bool file_exists(const Text& path);

// The size of a regular file in bytes, in 64 bits whatever the build;
// empty when nothing, or no file, stands at the path, and also when the
// size cannot be had: query_file_size tells those apart.
std::optional<unsigned long long> file_size(const Text& path);

// What a size query answers: the size of a regular file; or no size, with no
// error where the system says that nothing stands at the path or what does
// is no file (a folder), and with the system's error code where it cannot
// tell (access denied, a drive or share that does not answer): the file
// may well be there.
struct FileSize {
  std::optional<unsigned long long> bytes;
  uint32_t error = 0;
  bool unknown() const { return !bytes && error != 0; }
};
FileSize query_file_size(const Text& path);

// Whether the system's error code says that nothing stands at the path (no
// such file, or no such folder on the way), as opposed to a path that could
// not be looked at.
bool error_means_missing(uint32_t error);

}  // namespace vostrel
