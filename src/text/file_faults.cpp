/*
 * Holds faults set by tests in process-wide state that the file layer asks: one fault kind, plus
 * an unlistable folder, a file of unreadable size and a file whose reads are blocked. Each of the
 * three paths has its own mutex and an atomic flag that is true only while the path is non-empty,
 * so a query with nothing injected takes no lock. An empty path clears its fault.
 */
#include "text/file_faults.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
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
std::atomic<bool> any_blocked{false};
std::mutex blocked_mutex;
std::condition_variable block_lifted;
Text blocked;
int waiting = 0;

}  // namespace

void inject_file_fault(FileFault fault) { injected.store(fault, std::memory_order_relaxed); }

FileFault injected_file_fault() { return injected.load(std::memory_order_relaxed); }

void inject_unlistable_folder(const Text& path) {
  const std::lock_guard lock(unlistable_mutex);
  unlistable = path;
  // The flag is set while the lock is held, so a reader that sees it true compares against the
  // current path.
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
  // Matches only a folder, a backslash and the name: folder "C:\d" with name "a.txt" matches a
  // stored "C:\d\a.txt" of 4+1+5=10 units.
  return path.size() == folder.size() + 1 + name.size() && path.substr(0, folder.size()) == folder &&
         path[folder.size()] == u'\\' && path.substr(folder.size() + 1) == name;
}

void block_reads_of(const Text& path) {
  {
    const std::lock_guard lock(blocked_mutex);
    blocked = path;
    any_blocked.store(!path.empty(), std::memory_order_relaxed);
  }
  // Notifying after the lock is released lets each waiter recheck against the new path; an empty
  // or different path lifts its wait.
  block_lifted.notify_all();
}

int blocked_reads() {
  const std::lock_guard lock(blocked_mutex);
  return waiting;
}

void wait_while_read_blocked(TextView path) {
  if (!any_blocked.load(std::memory_order_relaxed)) return;
  std::unique_lock lock(blocked_mutex);
  if (path != blocked) return;
  ++waiting;
  // The wait ends once the block names another path, or after 30 s; waiting counts the reads held
  // in between.
  block_lifted.wait_for(lock, std::chrono::seconds(30), [path] { return path != blocked; });
  --waiting;
}

}  // namespace vostrel
