#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace platform {

// A picture that the user can click, as a link: it shows its image over its
// whole area, takes the keyboard focus like a button (Space presses it) and
// shows the focus as a dotted frame.
class PictureButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit PictureButton(QWidget* parent);

  void setPicture(const QPixmap& picture);
  const QPixmap& picture() const { return m_picture; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap m_picture;
};

}  // namespace platform
