/*
 * A clickable image button that paints its pixmap stretched over the whole widget and draws the
 * style's focus frame while it holds the keyboard focus.
 */
#include "platform/dialogs/picture_button.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace platform {

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
  // Strong focus lets both Tab and a click give it the focus.
  setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::setPicture(const QPixmap& picture) {
  m_picture = picture;
  update();
}

QSize PictureButton::sizeHint() const {
  // Without a picture it asks for 16 x 16; otherwise for the picture's size in device-independent
  // pixels.
  return m_picture.isNull() ? QSize(16, 16) : m_picture.deviceIndependentSize().toSize();
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!m_picture.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_picture);
  }
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // Inset by one pixel so the frame is drawn inside the widget's edge.
    option.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}

}  // namespace platform
