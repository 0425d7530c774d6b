// Test entry for code without a display: every test runs under a German
// process locale, so that number code that leaned on the locale would fail.
#include <gtest/gtest.h>

#include "tests/support/test_process.h"

int main(int argc, char** argv) {
  testsupport::UseGermanLocale();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
