/*
 * Counts the threads that start_detached runs, under one mutex, so that wait_for_detached_threads
 * can block until none is left or a limit passes. Each thread counts itself out, waking every
 * waiter, only after its work and all the work captured are destroyed.
 */
#include "window/shell/detached_threads.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vostrel {
namespace {

struct Count {
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
};

// Never destroyed: a thread may still be counting itself out while the
// program's static objects are destroyed.
Count& count() {
  static Count* const shared = new Count;
  return *shared;
}

void count_out() {
  Count& c = count();
  const std::lock_guard lock(c.mutex);
  --c.running;
  c.changed.notify_all();
}

}  // namespace

void start_detached(std::function<void()> work) {
  Count& c = count();
  {
    const std::lock_guard lock(c.mutex);
    ++c.running;
  }
  try {
    std::thread([work = std::move(work)]() mutable {
      {
        // Moving the work into a local that dies with this block frees its captures before
        // count_out runs.
        const std::function<void()> mine = std::move(work);
        mine();
      }
      count_out();
    }).detach();
  } catch (...) {
    count_out();
    throw;
  }
}

bool wait_for_detached_threads(std::chrono::milliseconds limit) {
  Count& c = count();
  std::unique_lock lock(c.mutex);
  return c.changed.wait_for(lock, limit, [&c] { return c.running == 0; });
}

}  // namespace vostrel
