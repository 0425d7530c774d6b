#include "app/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

// Lives as a child of the widget until the work has run.
class FirstPaintFollower : public QObject {
 public:
  FirstPaintFollower(QWidget* widget, std::function<void()> work, int latestMs)
      : QObject(widget), m_widget(widget), m_work(std::move(work)) {
    widget->installEventFilter(this);
    m_latest.setSingleShot(true);
    connect(&m_latest, &QTimer::timeout, this, [this] { Run(); });
    m_latest.start(latestMs);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_painted) {
      m_painted = true;
      // The paint hands its picture to the screen when it has returned.
      QTimer::singleShot(0, this, [this] { Run(); });
    }
    return false;
  }

 private:
  void Run() {
    if (m_done) return;
    m_done = true;
    m_latest.stop();
    m_widget->removeEventFilter(this);
    // The work may run a modal loop; this object goes only after it.
    const std::function<void()> work = std::move(m_work);
    deleteLater();
    work();
  }

  QWidget* m_widget;
  std::function<void()> m_work;
  QTimer m_latest;
  bool m_painted = false;
  bool m_done = false;
};

}  // namespace

void AfterFirstPaint(QWidget* widget, std::function<void()> work, int latestMs) {
  new FirstPaintFollower(widget, std::move(work), latestMs);
}
