#pragma once

// How every test program sets up its process, whether ctest starts it or a
// developer does: the German locale (number code must not notice it) and the
// sanitizers' settings. Included by exactly one file per test program, its main.

#include <clocale>
#include <cstdio>
#include <cstdlib>

extern "C" {
// Stop at the first undefined behaviour, with a stack trace.
const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}
// Allocations that system libraries keep for the life of the process.
const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libdbus\nleak:libglib\n";
}
}

namespace testsupport {

inline void UseGermanLocale() {
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  setenv("LANG", "de_DE.UTF-8", 1);
  if (std::setlocale(LC_ALL, "") == nullptr) {
    std::fprintf(stderr, "warning: the locale de_DE.UTF-8 is not installed (locale-gen)\n");
  }
}

}  // namespace testsupport
