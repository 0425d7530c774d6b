#pragma once

#include <QString>
#include <QToolButton>

namespace platform {

// A button of the command surface. Qt's tool buttons are pressed with Space
// only; Return and Enter press these as well, as in a menu.
class KeyButton : public QToolButton {
  Q_OBJECT

 public:
  explicit KeyButton(QWidget* parent);
  ~KeyButton() override;

  // Takes the entry's face: text, names for assistive technology, tooltip.
  // An entry without text is named by its tooltip title, or else by its
  // description.
  void setEntryText(const QString& text, const QString& description,
                    const QString& toolTipTitle = QString());

  // The popup this button opens, if any; assistive technology finds the
  // popup below the button, as it finds a menu below its menu bar entry.
  void setPopup(QWidget* popup) { m_popup = popup; }
  QWidget* popup() const { return m_popup; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* m_popup = nullptr;
};

}  // namespace platform
