#include "text/file_faults.h"

#include <atomic>
#include <mutex>

namespace vostrel {
namespace {

std::atomic<FileFault> injected{FileFault::none};

// Set only by tests; the program's listings find it empty at a glance.
std::atomic<bool> any_unlistable{false};
std::mutex unlistable_mutex;
Text unlistable;

}  // namespace

void inject_file_fault(FileFault fault) { injected.store(fault, std::memory_order_relaxed); }

FileFault injected_file_fault() { return injected.load(std::memory_order_relaxed); }

void inject_unlistable_folder(const Text& path) {
  const std::lock_guard lock(unlistable_mutex);
  unlistable = path;
  any_unlistable.store(!path.empty(), std::memory_order_relaxed);
}

bool listing_fails(TextView folder) {
  if (!any_unlistable.load(std::memory_order_relaxed)) return false;
  const std::lock_guard lock(unlistable_mutex);
  return folder == unlistable;
}

}  // namespace vostrel
