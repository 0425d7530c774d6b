// The floor of the start-up and memory benchmarks: the least a Qt 6 program
// with a maximized main window does, titled like the real one.
//   bare_window            an empty window, as the goals are set against
//   bare_window --text     the same with one line of text in it, for a second
//                          look at the figures: the empty window never starts
//                          fontconfig nor loads a font
//   bare_window --splash   the window with its line of text, and before it a
//                          splash window of the program's size and kind with
//                          a line of its own: what a window manager that
//                          takes one window at a time makes any program pay
//                          that greets with a splash of its own
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Unbenannt - Wattimo"));
  const QStringList arguments = QApplication::arguments();
  const bool splash = arguments.contains(QStringLiteral("--splash"));
  if (splash || arguments.contains(QStringLiteral("--text"))) {
    window.setCentralWidget(new QLabel(QStringLiteral("Gesamt: 0 kWh")));
  }
  if (splash) {
    // Owned by the main window, frameless and never taking the keyboard.
    window.winId();
    auto* picture =
        new QLabel(QStringLiteral("Wattimo"), &window,
                   Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    picture->setWindowTitle(QStringLiteral("Startbild"));
    picture->setAlignment(Qt::AlignCenter);
    picture->resize(470, 112);
    picture->show();
  }
  window.showMaximized();
  return QApplication::exec();
}
