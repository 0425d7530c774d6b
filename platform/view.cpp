/*
 * A widget that fills itself white and then paints through OnDraw on a PainterCanvas.
 * OnInitialUpdate schedules a repaint, and InvalidateAndUpdate repaints at once.
 */
#include "platform/view.h"

#include <QPainter>

#include "platform/canvas.h"

namespace platform {

View::View(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void View::OnInitialUpdate() {
  update();
}

void View::InvalidateAndUpdate() {
  repaint();
}

void View::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  PainterCanvas canvas(painter);
  OnDraw(canvas);
}

}  // namespace platform
