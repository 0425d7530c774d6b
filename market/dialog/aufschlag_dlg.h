#pragma once

// "Aufschlag berechnen...": the net adders of a German dynamic tariff from
// their parts, the household's own figures (the supplier's price and the
// grid fee) and the year's levies and taxes with the Konzessionsabgabe of
// the town's size. "Berechnen" shows the parts and their sum, "Übernehmen"
// hands the sum to the opener; a refused field computes nothing.

#include <optional>
#include <string>

#include "market/adder_parts.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/list_control.h"

class CAufschlagDlg : public platform::Dialog {
 public:
  CAufschlagDlg();

  // The fields, as typed; the year handed in by the opener.
  std::string m_strYear;
  std::string m_strMarkup;
  std::string m_strGrid;
  std::string m_strTown;
  platform::ListControl m_listParts;
  // The sum last shown; what "Übernehmen" hands over.
  std::optional<AdderSum> m_sum;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  bool OnCalculate();
};
