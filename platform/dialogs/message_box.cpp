#include "platform/dialogs/message_box.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QString>
#include <utility>
#include <vector>

#include "platform/base/modal_driver.h"
#include "platform/base/qt_text.h"

namespace platform {

namespace {

MessageBoxResponder& Responder() {
  static MessageBoxResponder responder;
  return responder;
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// A box as narrow as a short question has its caption cut short by the
// window manager ("Abrechnun… rognose..."): it is made wide enough for the
// caption in a bold title font beside the title bar's icon and buttons.
void FitCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  QFont titleFont = box.font();
  titleFont.setBold(true);
  const QFontMetrics title(titleFont);
  const int width = title.horizontalAdvance(box.windowTitle()) + 6 * title.height();
  // The box sizes itself from its layout when it is shown; a spacer across
  // the bottom row is what it keeps.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

int ShowBox(const MessageBoxRequest& request) {
  if (Responder()) return Responder()(request);
  const MessageButtons buttons = request.buttons;
  QMessageBox box(ToQtIcon(request.icon), ToQString(request.caption), ToQString(request.text),
                  QMessageBox::NoButton, request.owner);
  // The texts are laid out with blanks and line feeds; rich text would eat them.
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleName(ToQString(request.caption));

  struct Answer {
    QAbstractButton* button;
    int id;
  };
  std::vector<Answer> answers;
  auto add = [&](std::string_view text, QMessageBox::ButtonRole role, int id) {
    QPushButton* button = box.addButton(ToQString(text), role);
    answers.push_back({button, id});
    return button;
  };
  switch (buttons) {
    case MessageButtons::Ok:
      box.setEscapeButton(add("OK", QMessageBox::AcceptRole, IDOK));
      break;
    case MessageButtons::YesNo:
      box.setDefaultButton(add("&Ja", QMessageBox::YesRole, IDYES));
      box.setEscapeButton(add("&Nein", QMessageBox::NoRole, IDNO));
      break;
    case MessageButtons::YesNoKeep:
      add("&Ja", QMessageBox::YesRole, IDYES);
      box.setEscapeButton(add("&Nein", QMessageBox::NoRole, IDNO));
      box.setDefaultButton(qobject_cast<QPushButton*>(box.escapeButton()));
      break;
    case MessageButtons::YesNoCancel:
      box.setDefaultButton(add("&Ja", QMessageBox::YesRole, IDYES));
      add("&Nein", QMessageBox::NoRole, IDNO);
      box.setEscapeButton(add("Abbrechen", QMessageBox::RejectRole, IDCANCEL));
      break;
    case MessageButtons::Choice:
      // Neither button takes the role of a way out, so the box has no escape button.
      box.setDefaultButton(add(request.yesText, QMessageBox::AcceptRole, IDYES));
      add(request.noText, QMessageBox::DestructiveRole, IDNO);
      break;
  }

  FitCaption(box);
  ExecModal(box);
  const QAbstractButton* clicked = box.clickedButton();
  for (const Answer& answer : answers) {
    if (answer.button == clicked) return answer.id;
  }
  // Closed without a button (a driver that gave up): the escape answer.
  return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoKeep
             ? IDNO
             : (buttons == MessageButtons::Ok ? IDOK : IDCANCEL);
}

}  // namespace

void SetMessageBoxResponder(MessageBoxResponder responder) {
  Responder() = std::move(responder);
}

int ShowMessageBox(QWidget* owner, std::string_view utf8Text, std::string_view utf8Caption,
                   MessageIcon icon, MessageButtons buttons) {
  return ShowBox({std::string(utf8Text), std::string(utf8Caption), icon, buttons, owner, {}, {}});
}

int ShowChoiceBox(QWidget* owner, std::string_view utf8Text, std::string_view utf8Caption,
                  MessageIcon icon, std::string_view utf8YesText, std::string_view utf8NoText) {
  return ShowBox({std::string(utf8Text), std::string(utf8Caption), icon, MessageButtons::Choice,
                  owner, std::string(utf8YesText), std::string(utf8NoText)});
}

}  // namespace platform
