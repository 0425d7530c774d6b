/*
 * Replaces the global operator new so that, while an AllocationProbe lives, each request raises a
 * shared atomic maximum that Largest reports. Constructing a probe resets that maximum, and
 * destroying it stops the watching.
 */
#include "allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_watching{false};
std::atomic<std::size_t> g_largest{0};
}  // namespace

AllocationProbe::AllocationProbe() {
  g_largest = 0;
  g_watching = true;
}

AllocationProbe::~AllocationProbe() {
  g_watching = false;
}

std::size_t AllocationProbe::Largest() const {
  return g_largest;
}

void* operator new(std::size_t size) {
  if (g_watching) {
    std::size_t largest = g_largest;
    // Retries until the stored maximum is at least size; a failed exchange reloads largest with
    // the current value.
    while (size > largest && !g_largest.compare_exchange_weak(largest, size)) {
    }
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
