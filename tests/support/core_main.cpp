// Test entry for code without a display: runs every test under the process
// locale that the environment names (de_DE.UTF-8 in the test command), so
// that number code that leaned on the locale would fail here.
#include <clocale>
#include <cstdio>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (std::setlocale(LC_ALL, "") == nullptr) {
    std::fprintf(stderr, "warning: the locale named by the environment is not installed\n");
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
