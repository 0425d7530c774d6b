// A meter exchange: two readings on one day, checked together.
#include "readings/dialog/zaehlerwechsel_dlg.h"

#include <QComboBox>
#include <algorithm>

#include "platform/base/qt_text.h"
#include "readings/dialog/typed_fields.h"
#include "readings/reading_checks.h"
#include "readings/reading_fields.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

// Title of every message and choice box this dialog shows.
const char kCaption[] = "Zählerwechsel...";
const char kNoDate[] = "Bitte geben Sie das Datum des Wechsels als TT.MM.JJJJ ein.";
const char kNoRegister[] =
    "Bitte wählen Sie das Zählwerk: Bezug, Bezug HT, Bezug NT, Saldo, Einspeisung oder "
    "Erzeugung.";
const char kSameMeter[] = "Der neue Zähler braucht eine andere Nummer als der alte.";
// Keeping the reading stored comes first, so that Enter keeps it.
const char kKeep[] = "Behalten";
const char kReplace[] = "Ersetzen";

// The meter of the latest reading of a register before a day: the one that
// most likely leaves.
std::string MeterBefore(const std::vector<Reading>& book, Register reg, DayNumber day) {
  // Stays empty when no reading of the register lies on or before the day, and the old meter field
  // then starts blank.
  std::string meter;
  for (const Reading& reading : book) {
    // Readings on the day itself count too. Because the book is in ReadingBefore order, the last
    // match is the latest.
    if (reading.reg == reg && reading.day <= day) meter = reading.meter;
  }
  return meter;
}

}  // namespace

CZaehlerwechselDlg::CZaehlerwechselDlg()
    : platform::Dialog(resources::GetDialogTemplate(IDD_ZAEHLERWECHSEL)) {}

void CZaehlerwechselDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Text(dx, IDC_ZB_EXCHANGE_DATE, m_strDate);
  platform::DDX_CBString(dx, IDC_ZB_EXCHANGE_REGISTER, m_strRegister);
  platform::DDX_CBString(dx, IDC_ZB_OLD_METER, m_strOldMeter);
  platform::DDX_Text(dx, IDC_ZB_OLD_VALUE, m_strOldValue);
  platform::DDX_Text(dx, IDC_ZB_NEW_METER, m_strNewMeter);
  platform::DDX_Text(dx, IDC_ZB_NEW_VALUE, m_strNewValue);
}

bool CZaehlerwechselDlg::OnInitDialog() {
  // Cleared so that a cancelled opening leaves no result from an earlier one.
  m_result.clear();
  // A proposal sets both day and register. Otherwise the day is today and the register is that of
  // the book's last reading, or Bezug for an empty book.
  const DayNumber day = m_proposal ? m_proposal->day : m_today;
  const Register reg = m_proposal       ? m_proposal->reg
                       : m_book.empty() ? Register::Bezug
                                        : m_book.back().reg;
  m_strDate = GermanDate(day);
  m_strRegister = RegisterName(reg);
  m_strOldMeter = MeterBefore(m_book, reg, day);
  m_strOldValue.clear();
  m_strNewMeter.clear();
  // The proposed value is the reading that fell, so it goes into the new meter's field. The old
  // value always starts empty.
  m_strNewValue = m_proposal ? ValueText(m_proposal->value, ',') : std::string();
  // The old meter combo offers every numbered meter of the book; the new meter is typed as plain
  // text.
  if (auto* meters = qobject_cast<QComboBox*>(GetDlgItem(IDC_ZB_OLD_METER))) {
    for (const std::string& meter : KnownMeters(m_book))
      meters->addItem(platform::ToQString(meter));
  }
  return platform::Dialog::OnInitDialog();
}

void CZaehlerwechselDlg::Refuse(const std::string& message, int fieldId) {
  MessageBox(message, kCaption, platform::MessageIcon::Warning, platform::MessageButtons::Ok);
  FocusField(*this, fieldId);
}

void CZaehlerwechselDlg::OnOK() {
  UpdateData(true);
  // Checks run in field order: date, register, meter numbers, old value, new value. The first
  // failure stops with its field focused.
  const std::optional<DayNumber> day = TypedDay(m_strDate);
  if (!day) return Refuse(kNoDate, IDC_ZB_EXCHANGE_DATE);
  const std::optional<Register> reg = ParseRegisterField(m_strRegister);
  if (!reg) return Refuse(kNoRegister, IDC_ZB_EXCHANGE_REGISTER);
  Reading ausbau{*day, std::string(TrimField(m_strOldMeter)), *reg, 0, ReadingKind::Ausbau, ""};
  Reading einbau{*day, std::string(TrimField(m_strNewMeter)), *reg, 0, ReadingKind::Einbau, ""};
  // The trimmed numbers are compared, so two empty numbers count as the same meter and are
  // refused.
  if (ausbau.meter == einbau.meter) return Refuse(kSameMeter, IDC_ZB_NEW_METER);
  // Each value is judged against the neighbours of its own meter and register on that day.
  const std::optional<MilliKwh> oldValue = TakeTypedReading(
      *this, IDC_ZB_OLD_VALUE, kCaption, NeighboursOf(m_book, ausbau.meter, *reg, *day));
  if (!oldValue) return;
  const std::optional<MilliKwh> newValue = TakeTypedReading(
      *this, IDC_ZB_NEW_VALUE, kCaption, NeighboursOf(m_book, einbau.meter, *reg, *day));
  if (!newValue) return;
  ausbau.value = *oldValue;
  einbau.value = *newValue;

  // Works on a copy, so m_book is unchanged whenever the dialog refuses or stays open.
  std::vector<Reading> book = m_book;
  // Both readings are checked as one change, so their conflicts with the book are found together.
  ReadingCheck check = CheckNewReadings(book, {ausbau, einbau}, m_today);
  // The old meter's reading of that day, entered before the exchange was
  // known, becomes its Ausbau; keeping it is the answer Enter gives.
  if (check.outcome == CheckOutcome::OfferReplace && check.replaces) {
    // Any answer other than IDNO keeps the stored reading and returns to the old value field with
    // nothing changed.
    if (platform::ShowChoiceBox(window(), check.message, kCaption, platform::MessageIcon::Question,
                                kKeep, kReplace) != platform::IDNO) {
      FocusField(*this, IDC_ZB_OLD_VALUE);
      return;
    }
    // The index refers to the copy, which still equals m_book here. The check then runs again
    // without the replaced reading.
    book.erase(book.begin() + static_cast<std::ptrdiff_t>(*check.replaces));
    check = CheckNewReadings(book, {ausbau, einbau}, m_today);
  }
  if (!check.accepted()) {
    // Date problems focus the date field; every other refusal lands on the old value.
    return Refuse(check.message, check.aboutDate ? IDC_ZB_EXCHANGE_DATE : IDC_ZB_OLD_VALUE);
  }
  book.push_back(ausbau);
  book.push_back(einbau);
  // Sorting puts the Ausbau before the Einbau on the exchange day, as KindRank orders them.
  SortReadings(book);
  m_result = std::move(book);
  EndDialog(platform::IDOK);
}

// The dialog background and three groups of controls get fixed colours, and FindControlColors
// decides for any other id.
std::optional<platform::ControlColors> CZaehlerwechselDlg::OnCtlColor(int controlId) {
  if (controlId == platform::kDialogItself) return palette::kBackground;
  return platform::FindControlColors(
      {
          {{platform::IDOK, platform::IDCANCEL, IDC_ZB_EXCHANGE_DATE, IDC_ZB_EXCHANGE_REGISTER,
            IDC_ZB_OLD_METER, IDC_ZB_NEW_METER},
           palette::kPlain},
          {{IDC_ZB_OLD_VALUE, IDC_ZB_NEW_VALUE}, palette::kInput},
          {{IDC_STATIC}, palette::kLabelShaded},
      },
      controlId);
}
