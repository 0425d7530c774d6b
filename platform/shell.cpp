#include "platform/shell.h"

#include <QProcess>
#include <QStringList>
#include <utility>

#include "platform/shell_testing.h"

namespace platform {

namespace {

// The calculators of the common desktops, the GNOME one first; xcalc is the
// last resort that almost every X installation has.
const char* const kCalculators[] = {
    "gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "mate-calc", "xcalc",
};

DetachedStarter& Starter() {
  static DetachedStarter starter;
  return starter;
}

bool StartDetached(const QString& program) {
  if (Starter()) return Starter()(program);
  return QProcess::startDetached(program, QStringList());
}

}  // namespace

void SetDetachedStarter(DetachedStarter starter) {
  Starter() = std::move(starter);
}

bool StartDesktopCalculator() {
  for (const char* program : kCalculators) {
    if (StartDetached(QString::fromLatin1(program))) return true;
  }
  return false;
}

}  // namespace platform
