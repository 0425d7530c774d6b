#include <QApplication>
#include <QTimer>

#include "app/command_line.h"
#include "app/pelmo1_app.h"
#include "app/startup_trace.h"
#include "platform/base/font_database_warm_up.h"
#include "platform/base/qt_translations.h"
#include "resources/app_resources.h"
#include "resources/resource.h"

int main(int argc, char** argv) {
  startup_trace::Begin();
  startup_trace::Mark("main");
  // --help, --version and --export are served without a window.
  if (const std::optional<int> exitCode = RunCommandLine(argc, argv)) return *exitCode;

  QApplication application(argc, argv);
  startup_trace::Mark("application object");
  // The splash measures its texts before it shows; the font database is
  // filled meanwhile, while the main window is built.
  const platform::FontDatabaseWarmUp fonts;
  // No application display name: on X11 Qt would append it to the caption
  // of every dialog and message box, and each caption is to read exactly as
  // written. The main window names the program in its own caption.
  QApplication::setWindowIcon(resources::LoadIcon(IDR_MAINFRAME));
  startup_trace::Mark("window icon");

  // File, print and standard dialogs speak German like the rest of the program.
  platform::InstallGermanQtTranslations();
  startup_trace::Mark("Qt translations");

  CPelmo1App app;
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  if (!app.InitInstance(arguments)) return 1;
  if (startup_trace::Enabled()) {
    QTimer::singleShot(0, [] { startup_trace::Mark("event loop"); });
  }
  const int result = QApplication::exec();
  app.ExitInstance();
  return result;
}
