#pragma once
// The last resort for an exception that a handler let escape. A window
// procedure is called by the system, whose frames an exception must not
// cross (on 32-bit Windows it cannot, and the program would end without a
// word), so each procedure of the program's own windows, and its message
// loop, catch what their handlers throw and hand it here. The program then
// says what went wrong and ends, never going on silently: after a failure
// halfway through a handler, what the windows show may no longer be what is
// on disk, and a command acting on it could act on the wrong recording.
#include <windows.h>

#include <functional>

#include "text/text.h"

namespace vostrel {

// Set by the main window: says `what` and ends the program. Without one, the
// program ends at once.
void set_unexpected_error_handler(std::function<void(const Text& what)> handler);

// From a catch block: hands the exception being handled to the handler.
void report_unexpected_error() noexcept;

// Runs a window procedure's handling; what it throws is reported, and the
// message answered with `on_error`.
template <typename Handle>
LRESULT guarded(Handle&& handle, LRESULT on_error = 0) noexcept {
  try {
    return handle();
  } catch (...) {
    report_unexpected_error();
    return on_error;
  }
}

}  // namespace vostrel
