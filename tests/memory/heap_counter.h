#pragma once
// Counts what the program has on the heap, through a replacement of the
// global operator new and delete that only this test program links.
#include <cstddef>

namespace vostrel::test {

// Bytes allocated and not yet freed.
size_t heap_in_use();
// The most heap_in_use() has been since the last reset_heap_peak().
size_t heap_peak();
void reset_heap_peak();

}  // namespace vostrel::test
