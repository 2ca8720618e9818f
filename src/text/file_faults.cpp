#include "text/file_faults.h"

#include <atomic>

namespace vostrel {
namespace {

std::atomic<FileFault> injected{FileFault::none};

}  // namespace

void inject_file_fault(FileFault fault) { injected.store(fault, std::memory_order_relaxed); }

FileFault injected_file_fault() { return injected.load(std::memory_order_relaxed); }

}  // namespace vostrel
