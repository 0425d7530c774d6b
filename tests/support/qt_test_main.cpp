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
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
