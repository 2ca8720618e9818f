#pragma once
// A file of a given size that takes (next to) no disk space: a generated
// recording's video is realistic in size, not in content.
#include <cstdint>
#include <filesystem>

namespace vostrel::tools {

// Creates or replaces the file with `bytes` zero bytes, sparse where the
// file system allows it; throws std::runtime_error on failure.
void write_sparse_file(const std::filesystem::path& path, uint64_t bytes);

}  // namespace vostrel::tools
