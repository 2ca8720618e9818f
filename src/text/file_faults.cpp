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

std::atomic<bool> any_unreadable_size{false};
std::mutex unreadable_size_mutex;
Text unreadable_size;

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

void inject_unreadable_size(const Text& path) {
  const std::lock_guard lock(unreadable_size_mutex);
  unreadable_size = path;
  any_unreadable_size.store(!path.empty(), std::memory_order_relaxed);
}

bool size_query_fails(TextView path) {
  if (!any_unreadable_size.load(std::memory_order_relaxed)) return false;
  const std::lock_guard lock(unreadable_size_mutex);
  return path == unreadable_size;
}

bool size_query_fails(TextView folder, TextView name) {
  if (!any_unreadable_size.load(std::memory_order_relaxed)) return false;
  const std::lock_guard lock(unreadable_size_mutex);
  const TextView path = unreadable_size;
  return path.size() == folder.size() + 1 + name.size() && path.substr(0, folder.size()) == folder &&
         path[folder.size()] == u'\\' && path.substr(folder.size() + 1) == name;
}

}  // namespace vostrel
