// The floor of the start-up and memory benchmarks: the least a Qt 6 program
// with a maximized main window does, titled like the real one.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Unbenannt - Wattimo"));
  window.showMaximized();
  return QApplication::exec();
}
