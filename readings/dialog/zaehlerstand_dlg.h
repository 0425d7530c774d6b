#pragma once

// One reading of the Zählerbuch, new or changed: the day (a German
// calendar, today proposed), the meter (the known ones offered), the
// register, the value (see typed_reading.h), the kind and a note. "OK" checks the
// reading against the whole book, before and after it; a refusal says why
// in German and keeps the dialog open with nothing stored. The opener hands
// in the book and today, and after IDOK takes the whole new book.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"
#include "readings/reading.h"

// DoModal's answer when the user took up the offer of "Zählerwechsel..."
// for a value below the meter's previous one.
inline constexpr int kOpenMeterExchange = 100;

class CZaehlerstandDlg : public platform::Dialog {
 public:
  CZaehlerstandDlg();

  // Handed in before each opening.
  std::vector<Reading> m_book;             // in the order of ReadingBefore
  std::optional<std::size_t> m_editIndex;  // the reading changed; none: a new one
  DayNumber m_today = 0;

  // The fields, as typed.
  std::string m_strDate;  // "TT.MM.JJJJ"
  std::string m_strMeter;
  std::string m_strRegister;
  std::string m_strValue;
  std::string m_strKind;
  std::string m_strNote;

  // After IDOK: the book with the reading in its place. After
  // kOpenMeterExchange: the reading as typed, for the exchange to start from.
  std::vector<Reading> m_result;
  Reading m_reading;

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  // The reading the fields give; nullopt after the message that says why not.
  std::optional<Reading> TakeReading();
  // The message, then the focus on the field to correct.
  void Refuse(const std::string& message, int fieldId);
  bool Ask(const std::string& question);
};

// "Ablesung" for an ordinary reading, else the kind's name: what the kind
// field shows.
std::string KindFieldText(ReadingKind kind);
