#pragma once

#include <QFrame>
#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;
class QLabel;

namespace platform {

class EntryButton;

// A popup window that behaves like a menu: arrows walk its columns of entries,
// Escape closes it, a key tip or mnemonic letter chooses an entry. It carries
// a title (the text of what opened it), which assistive technology announces
// as the menu's name.
class PopupPanel : public QFrame {
  Q_OBJECT

 public:
  PopupPanel(QWidget* parent, const QString& name, const QString& title);

  std::vector<std::vector<QAbstractButton*>> columns;
  std::vector<EntryButton*> entries;  // every entry of this popup, for key tips and mnemonics
  bool closesOnLeft = false;
  std::function<void()> onHide;

  void focusFirst();
  // Where the popup opens, kept on the screen of anchor.
  void showAt(QPoint position, const QWidget* anchor);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void locate(const QAbstractButton* button, int& column, int& row) const;
  void step(int column, int row, int direction);
  void focusColumn(int column);
  bool chooseByKey(QChar key, QAbstractButton* current);
};

// A heading inside a popup; it issues nothing.
QLabel* MakeMenuLabel(const QString& text, QWidget* parent);

}  // namespace platform
