/*
 * Writes timestamped marks to the target that Begin opens. Mark and MarkFirstPaint do nothing
 * until Begin has opened a target. MarkFirstPaint attaches a watcher that reports one mark at the
 * widget's first paint and then removes and deletes itself.
 */
#include "app/startup_trace.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace startup_trace {
namespace {

std::FILE* g_out = nullptr;

// Forgets itself after the first paint that it reports.
class FirstPaintWatcher : public QObject {
 public:
  FirstPaintWatcher(QWidget* widget, const char* step) : QObject(widget), m_step(step) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      Mark(m_step);
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  const char* m_step;
};

}  // namespace

void Begin() {
  const char* target = std::getenv("WATTIMO_STARTUP_TRACE");
  if (target == nullptr || *target == '\0' || g_out != nullptr) return;
  // "-" alone selects the error output; otherwise the file is opened for appending. If fopen
  // fails, g_out stays null and tracing stays off.
  g_out = target[0] == '-' && target[1] == '\0' ? stderr : std::fopen(target, "a");
}

bool Enabled() {
  return g_out != nullptr;
}

void Mark(const char* step) {
  if (g_out == nullptr) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Seconds and nanoseconds become milliseconds with three decimals. Flushing after each mark
  // keeps every line written even if the program ends abruptly.
  std::fprintf(g_out, "%.3f %s\n", double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6, step);
  std::fflush(g_out);
}

void MarkFirstPaint(QWidget* widget, const char* step) {
  if (g_out != nullptr && widget != nullptr) new FirstPaintWatcher(widget, step);
}

}  // namespace startup_trace
