/*
 * Replaces the global operator new and delete so that every allocation passes through allocate and
 * every release through release. These keep the bytes in use, and the highest value they reach, in
 * two atomics that the test functions read and reset. Each block comes from malloc with a header
 * in front that holds the requested size. release then subtracts exactly what was added, whether
 * or not a sized delete is called.
 */
#include "memory/heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace vostrel::test {
namespace {

std::atomic<size_t> in_use{0};
std::atomic<size_t> peak{0};

// Each block carries its size in front, so that delete knows what it frees.
constexpr size_t kHeader = alignof(std::max_align_t);

void* allocate(size_t size) {
  void* block = std::malloc(size + kHeader);
  if (!block) throw std::bad_alloc();
  *static_cast<size_t*>(block) = size;
  const size_t now = in_use += size;
  size_t seen = peak.load();
  // Raises peak only while now is higher. A failed exchange reloads seen, so a higher peak stored
  // by another thread ends the loop.
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void release(void* p) {
  if (!p) return;
  void* block = static_cast<char*>(p) - kHeader;
  in_use -= *static_cast<size_t*>(block);
  std::free(block);
}

}  // namespace

size_t heap_in_use() { return in_use; }
size_t heap_peak() { return peak; }
void reset_heap_peak() { peak = in_use.load(); }

}  // namespace vostrel::test

void* operator new(size_t size) { return vostrel::test::allocate(size); }
void* operator new[](size_t size) { return vostrel::test::allocate(size); }
void operator delete(void* p) noexcept { vostrel::test::release(p); }
void operator delete[](void* p) noexcept { vostrel::test::release(p); }
void operator delete(void* p, size_t) noexcept { vostrel::test::release(p); }
void operator delete[](void* p, size_t) noexcept { vostrel::test::release(p); }
