#pragma once

#include <QSettings>

#include "tests/support/temp_home.h"

namespace testsupport {

// A temporary home that the per-user settings store follows too: Qt works
// out the settings folder once per process, so it is pointed at the new
// folder explicitly.
class QtTempHome : public TempHome {
 public:
  QtTempHome() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(configHome().string()));
  }
};

}  // namespace testsupport
