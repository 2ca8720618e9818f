#pragma once
// Threads that a window starts and never waits for: a reading that may hang
// on a drive that does not answer must not hold the window that started it.
// They are counted, so that the program's end can wait for them a while
// before it runs the destructors of what they may still use.
#include <chrono>
#include <functional>

namespace vostrel {

// Runs `work` on a thread of its own, counted until it returns. What `work`
// holds is freed before it is counted out.
void start_detached(std::function<void()> work);

// Waits until no such thread runs, at most `limit`; false when one still does.
bool wait_for_detached_threads(std::chrono::milliseconds limit);

}  // namespace vostrel
