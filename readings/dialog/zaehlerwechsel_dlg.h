#pragma once

// "Zählerwechsel...": the grid operator swaps a meter. On one date the old
// meter's last reading (Ausbau) and the new meter's first reading (Einbau,
// with its number) go into the book together, so that no kWh is lost
// between them. Checked against the whole book like every entry.

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"
#include "readings/reading.h"

class CZaehlerwechselDlg : public platform::Dialog {
 public:
  CZaehlerwechselDlg();

  // Handed in before each opening.
  std::vector<Reading> m_book;  // in the order of ReadingBefore
  DayNumber m_today = 0;
  // Where the exchange starts from: a reading that fell below its meter's
  // previous one is most likely the new meter's first.
  std::optional<Reading> m_proposal;

  // The fields, as typed.
  std::string m_strDate;
  std::string m_strRegister;
  std::string m_strOldMeter;
  std::string m_strOldValue;
  std::string m_strNewMeter;
  std::string m_strNewValue;

  // After IDOK: the book with both readings in their places.
  std::vector<Reading> m_result;

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  // The message, then the focus on the field to correct.
  void Refuse(const std::string& message, int fieldId);
};
