#pragma once

// "Entfernen...": which stored quarter-hours to take out of the Lastgang,
// those one imported file brought (its `Quelle`) or those of a period from
// one day to another. The dialog only chooses: its opener asks the question
// and writes.

#include <string>
#include <vector>

#include "loadcurve/dialog/lastgang_store.h"
#include "platform/dialogs/dialog.h"

class CLastgangEntfernenDlg : public platform::Dialog {
 public:
  explicit CLastgangEntfernenDlg(const Lastgang& stored);
  ~CLastgangEntfernenDlg() override;

  // After IDOK: the Lastgang without the chosen rows, and the question
  // that names them ("Die 96 Viertelstunden aus „e_control.csv“ aus dem
  // Lastgang entfernen?").
  const LastgangRemoval& Removal() const { return m_removal; }
  const std::string& Question() const { return m_question; }

  std::string m_strWhat;
  std::string m_strFrom;
  std::string m_strTo;

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void Refuse(const std::string& message, int fieldId);

  const Lastgang& m_stored;
  std::vector<LastgangSource> m_sources;
  std::vector<std::string> m_choices;  // one per source, then the period
  LastgangRemoval m_removal;
  std::string m_question;
};
