#include <QApplication>

#include "app/command_line.h"
#include "app/pelmo1_app.h"
#include "platform/qt_translations.h"
#include "resources/app_resources.h"
#include "resources/resource.h"

int main(int argc, char** argv) {
  // --help, --version and --export are served without a window.
  if (const std::optional<int> exitCode = RunCommandLine(argc, argv)) return *exitCode;

  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Wattimo"));
  QApplication::setWindowIcon(resources::LoadIcon(IDR_MAINFRAME));

  // File, print and standard dialogs speak German like the rest of the program.
  platform::InstallGermanQtTranslations();

  CPelmo1App app;
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  if (!app.InitInstance(arguments)) return 1;
  const int result = QApplication::exec();
  app.ExitInstance();
  return result;
}
