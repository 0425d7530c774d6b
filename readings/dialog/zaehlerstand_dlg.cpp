// One reading entered or changed: nothing reaches the book that the checks
// of the whole book refuse.
#include "readings/dialog/zaehlerstand_dlg.h"

#include <QComboBox>

#include "platform/base/qt_text.h"
#include "readings/dialog/typed_fields.h"
#include "readings/reading_checks.h"
#include "readings/reading_fields.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

const char kCaption[] = "Zählerstand";
const char kNoDate[] = "Bitte geben Sie das Datum der Ablesung als TT.MM.JJJJ ein.";
const char kNoRegister[] =
    "Bitte wählen Sie das Zählwerk: Bezug, Bezug HT, Bezug NT, Saldo, Einspeisung oder "
    "Erzeugung.";
const char kNoKind[] = "Bitte wählen Sie die Art: Ablesung, Abrechnung, Einbau oder Ausbau.";
// Appended to the check's message when the check offers a meter exchange, so one Yes/No answers
// both.
const char kOfferExchange[] = "\n\n„Zählerwechsel...“ jetzt öffnen?";
// The answers to a second reading of a day: keeping what is stored comes
// first, so that Enter keeps it.
const char kKeep[] = "Behalten";
const char kReplace[] = "Ersetzen";

}  // namespace

// An ordinary reading is shown as "Ablesung" and every other kind by KindName, matching the texts
// kNoKind names.
std::string KindFieldText(ReadingKind kind) {
  return kind == ReadingKind::Ordinary ? "Ablesung" : std::string(KindName(kind));
}

CZaehlerstandDlg::CZaehlerstandDlg()
    : platform::Dialog(resources::GetDialogTemplate(IDD_ZAEHLERSTAND)) {}

void CZaehlerstandDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Text(dx, IDC_ZB_DATE, m_strDate);
  platform::DDX_CBString(dx, IDC_ZB_METER, m_strMeter);
  platform::DDX_CBString(dx, IDC_ZB_REGISTER, m_strRegister);
  platform::DDX_Text(dx, IDC_ZB_VALUE, m_strValue);
  platform::DDX_CBString(dx, IDC_ZB_KIND, m_strKind);
  platform::DDX_Text(dx, IDC_ZB_NOTE, m_strNote);
}

bool CZaehlerstandDlg::OnInitDialog() {
  // The result of an earlier opening is cleared, so a cancel never hands back an old book.
  m_result.clear();
  // An index outside the book is dropped, and the dialog then enters a new reading.
  if (m_editIndex && *m_editIndex < m_book.size()) {
    const Reading& reading = m_book[*m_editIndex];
    m_strDate = GermanDate(reading.day);
    m_strMeter = reading.meter;
    m_strRegister = RegisterName(reading.reg);
    m_strValue = ValueText(reading.value, ',');
    m_strKind = KindFieldText(reading.kind);
    m_strNote = reading.note;
  } else {
    m_editIndex.reset();
    // Most readings continue the latest one: its meter and register.
    m_strDate = GermanDate(m_today);
    // With an empty book the meter stays blank and the register is Bezug.
    m_strMeter = m_book.empty() ? std::string() : m_book.back().meter;
    m_strRegister = RegisterName(m_book.empty() ? Register::Bezug : m_book.back().reg);
    m_strValue.clear();
    m_strKind = KindFieldText(ReadingKind::Ordinary);
    m_strNote.clear();
  }
  // The meter box offers each meter KnownMeters finds in the book.
  if (auto* meters = qobject_cast<QComboBox*>(GetDlgItem(IDC_ZB_METER))) {
    for (const std::string& meter : KnownMeters(m_book))
      meters->addItem(platform::ToQString(meter));
  }
  return platform::Dialog::OnInitDialog();
}

void CZaehlerstandDlg::Refuse(const std::string& message, int fieldId) {
  MessageBox(message, kCaption, platform::MessageIcon::Warning, platform::MessageButtons::Ok);
  FocusField(*this, fieldId);
}

bool CZaehlerstandDlg::Ask(const std::string& question) {
  return MessageBox(question, kCaption, platform::MessageIcon::Question,
                    platform::MessageButtons::YesNo) == platform::IDYES;
}

// The fields are checked in order: date, register, value, kind. The first failure focuses its
// field and yields nullopt. The value comes after meter, register and day because its neighbours
// depend on them.
std::optional<Reading> CZaehlerstandDlg::TakeReading() {
  UpdateData(true);
  Reading reading;
  const std::optional<DayNumber> day = TypedDay(m_strDate);
  if (!day) {
    Refuse(kNoDate, IDC_ZB_DATE);
    return std::nullopt;
  }
  reading.day = *day;
  // The meter is only trimmed; an empty meter is not refused here.
  reading.meter = std::string(TrimField(m_strMeter));
  const std::optional<Register> reg = ParseRegisterField(m_strRegister);
  if (!reg) {
    Refuse(kNoRegister, IDC_ZB_REGISTER);
    return std::nullopt;
  }
  reading.reg = *reg;
  const std::optional<MilliKwh> value =
      TakeTypedReading(*this, IDC_ZB_VALUE, kCaption,
                       NeighboursOf(m_book, reading.meter, reading.reg, reading.day, m_editIndex));
  if (!value) return std::nullopt;
  reading.value = *value;
  const std::optional<ReadingKind> kind = ParseKindField(m_strKind);
  if (!kind) {
    Refuse(kNoKind, IDC_ZB_KIND);
    return std::nullopt;
  }
  reading.kind = *kind;
  reading.note = m_strNote;
  return reading;
}

void CZaehlerstandDlg::OnOK() {
  const std::optional<Reading> reading = TakeReading();
  if (!reading) return;
  m_reading = *reading;
  // A changed reading is checked as the book without it plus the new one.
  std::vector<Reading> book = m_book;
  // A changed reading is checked as a change at its index, a new one as an addition. Both checks
  // use today for the date check.
  ReadingCheck check = m_editIndex ? CheckChangedReading(book, *m_editIndex, *reading, m_today)
                                   : CheckNewReading(book, *reading, m_today);
  if (check.outcome == CheckOutcome::OfferReplace && check.replaces) {
    // Keep is the first button. Keep or a closed box returns to the value field without changes.
    if (platform::ShowChoiceBox(window(), check.message, kCaption, platform::MessageIcon::Question,
                                kKeep, kReplace) != platform::IDNO) {
      FocusField(*this, IDC_ZB_VALUE);
      return;
    }
    const std::size_t replaced = *check.replaces;
    // Replacing another reading while editing removes the edited one first and shifts the replaced
    // index. Editing 2 and replacing 5 gives index 4; replacing 1 keeps 1.
    if (m_editIndex && *m_editIndex != replaced) {
      book.erase(book.begin() + static_cast<std::ptrdiff_t>(*m_editIndex));
      m_editIndex = replaced > *m_editIndex ? replaced - 1 : replaced;
    } else {
      m_editIndex = replaced;
    }
    // Checked again as a change of the replaced reading, so a second OfferReplace is refused
    // below.
    check = CheckChangedReading(book, *m_editIndex, *reading, m_today);
  }
  switch (check.outcome) {
    case CheckOutcome::Accepted:
      break;
    case CheckOutcome::OfferExchange:
      if (Ask(check.message + kOfferExchange)) {
        EndDialog(kOpenMeterExchange);
      } else {
        FocusField(*this, IDC_ZB_VALUE);
      }
      return;
    case CheckOutcome::Refused:
    case CheckOutcome::OfferReplace:
      // The check says whether its complaint is about the date; otherwise the value field gets the
      // focus.
      Refuse(check.message, check.aboutDate ? IDC_ZB_DATE : IDC_ZB_VALUE);
      return;
  }
  // The checked reading overwrites the edited or replaced entry, or is appended. After sorting,
  // the book goes to m_result for the caller to store.
  if (m_editIndex) {
    book[*m_editIndex] = *reading;
  } else {
    book.push_back(*reading);
  }
  SortReadings(book);
  m_result = std::move(book);
  EndDialog(platform::IDOK);
}

std::optional<platform::ControlColors> CZaehlerstandDlg::OnCtlColor(int controlId) {
  if (controlId == platform::kDialogItself) return palette::kBackground;
  return platform::FindControlColors(
      {
          {{platform::IDOK, platform::IDCANCEL, IDC_ZB_DATE, IDC_ZB_METER, IDC_ZB_REGISTER,
            IDC_ZB_KIND, IDC_ZB_NOTE},
           palette::kPlain},
          {{IDC_ZB_VALUE}, palette::kInput},
          {{IDC_STATIC}, palette::kLabelShaded},
      },
      controlId);
}
