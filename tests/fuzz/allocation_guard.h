#pragma once

// Watches every allocation while one input is processed and stops the run
// when a single request is out of proportion to the input: a file must never
// make the program ask for more memory than its own bytes justify.

#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline volatile bool g_watching = false;
inline volatile std::size_t g_largest = 0;

inline void OnMalloc(const volatile void*, std::size_t size) {
  if (g_watching && size > g_largest) g_largest = size;
}
inline void OnFree(const volatile void*) {}

inline void InstallAllocationGuard() {
  __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree);
}

// Texts grow when Windows-1252 becomes UTF-8 (at most three bytes a byte)
// and strings keep some spare room; a file stream has its buffer of a few
// pages. Anything beyond this is a fault.
inline std::size_t AllowedAllocation(std::size_t inputSize) {
  return 8 * inputSize + 16384;
}

class AllocationScope {
 public:
  explicit AllocationScope(std::size_t inputSize) : m_inputSize(inputSize) {
    g_largest = 0;
    g_watching = true;
  }
  ~AllocationScope() {
    g_watching = false;
    if (g_largest > AllowedAllocation(m_inputSize)) {
      std::fprintf(stderr, "allocation of %zu bytes for an input of %zu bytes\n",
                   static_cast<std::size_t>(g_largest), m_inputSize);
      std::abort();
    }
  }
  AllocationScope(const AllocationScope&) = delete;
  AllocationScope& operator=(const AllocationScope&) = delete;

 private:
  std::size_t m_inputSize;
};

// A broken promise of the code under test: report and stop, so that the
// fuzzer keeps the input.
inline void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
