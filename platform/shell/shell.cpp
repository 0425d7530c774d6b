#include "platform/shell/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <utility>

#include "platform/shell/shell_testing.h"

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

LinkOpener& TestLinkOpener() {
  static LinkOpener opener;
  return opener;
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

void SetLinkOpenerForTesting(LinkOpener opener) {
  TestLinkOpener() = std::move(opener);
}

void OpenLink(const std::string& url) {
  if (TestLinkOpener()) {
    TestLinkOpener()(url);
    return;
  }
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace platform
