// Test entry for code that needs Qt: a German process locale, one
// QApplication for all tests, drawn on the offscreen platform unless the
// caller chose another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

#include "tests/support/test_process.h"

int main(int argc, char** argv) {
  testsupport::UseGermanLocale();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // No test prints on the machine's printers: without a print system of the
  // test's own, there is none.
  if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
