#pragma once

#include <cstddef>

// Watches the sizes that operator new is asked for, so that a test can show
// that crafted input never makes the code ask for more than it was given.
class AllocationProbe {
 public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  // The largest single request while this probe lived.
  std::size_t Largest() const;
};
