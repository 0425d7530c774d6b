// The fields of the Zählerbuch's dialogs, read one way in all of them.
#include "readings/dialog/typed_fields.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/dialogs/dialog.h"
#include "readings/reading_fields.h"

// Reads the field's text once and refuses at once with the parser's own message. An unambiguous
// text is returned as it is. Only a text that reads two ways opens a choice box with two answers,
// the reading ProposedReading picks from the neighbours first.
std::optional<MilliKwh> TakeTypedReading(platform::Dialog& dialog, int fieldId,
                                         std::string_view caption,
                                         const NeighbourReadings& neighbours) {
  const TypedReading typed = ReadTypedReading(dialog.GetDlgItemText(fieldId));
  if (!typed.value) {
    dialog.MessageBox(typed.message, caption, platform::MessageIcon::Warning,
                      platform::MessageButtons::Ok);
    FocusField(dialog, fieldId);
    return std::nullopt;
  }
  if (!typed.ambiguous()) return typed.value;
  // Both readings are answers; the one that fits the meter's readings comes
  // first, so that Enter takes it.
  const MilliKwh proposed = ProposedReading(typed, neighbours);
  // The other answer is whichever of the two readings was not proposed. When the proposal is
  // typed.value, the one paired with ThousandsAnswer, the other is typed.decimal, and the reverse.
  const MilliKwh other = proposed == *typed.value ? *typed.decimal : *typed.value;
  // The button texts follow the same order as the values, so the first button always stands for
  // `proposed` and the second for `other`.
  const bool thousandsFirst = proposed == *typed.value;
  const int answer = platform::ShowChoiceBox(
      dialog.window(), AmbiguityQuestion(typed), caption, platform::MessageIcon::Question,
      thousandsFirst ? ThousandsAnswer(typed) : DecimalAnswer(typed),
      thousandsFirst ? DecimalAnswer(typed) : ThousandsAnswer(typed));
  // IDYES is the first button and IDNO the second. Any other answer, such as a closed box, leaves
  // the field focused and yields nullopt, as a refusal does.
  if (answer == platform::IDYES) return proposed;
  if (answer == platform::IDNO) return other;
  FocusField(dialog, fieldId);
  return std::nullopt;
}

// The import's date parser is tried first. Only if it finds no date is the trimmed text read as a
// German date, so both the import's forms and the short forms are accepted.
std::optional<DayNumber> TypedDay(std::string_view text) {
  if (const std::optional<DayNumber> day = ParseReadingDate(text)) return day;
  return ParseGermanDate(TrimField(text));
}

void FocusField(platform::Dialog& dialog, int fieldId) {
  QWidget* field = dialog.GetDlgItem(fieldId);
  if (field == nullptr) return;
  field->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
  // Only an editable combo box has a line edit, so a fixed list just gets the focus.
  if (auto* combo = qobject_cast<QComboBox*>(field); combo != nullptr && combo->lineEdit()) {
    combo->lineEdit()->selectAll();
  }
}
