#pragma once
// Appending one block to a file as a whole: either all of it lands at the
// end, or the file is cut back to the length it had before.
#include <string_view>

#include "text/text.h"

namespace vostrel {

enum class AppendOutcome {
  appended,
  cannot_open,     // missing folder, a folder of that name, read-only or in use: nothing changed
  write_failed,    // the file was cut back to its old length: nothing changed
  left_partial,    // the write failed and so did the cut: part of the block stays at the end
};

// Creates the file when it is missing.
AppendOutcome append_block(const Text& path, std::string_view bytes);

}  // namespace vostrel
