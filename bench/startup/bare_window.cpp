// The floor of the start-up and memory benchmarks: the least a Qt 6 program
// with a maximized main window does, titled like the real one.
//   bare_window          an empty window, as the goals are set against
//   bare_window --text   the same with one line of text in it, for a second
//                        look at the figures: the empty window never starts
//                        fontconfig nor loads a font
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Unbenannt - Wattimo"));
  if (QApplication::arguments().contains(QStringLiteral("--text"))) {
    window.setCentralWidget(new QLabel(QStringLiteral("Gesamt: 0 kWh")));
  }
  window.showMaximized();
  return QApplication::exec();
}
