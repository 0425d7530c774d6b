#pragma once

// "Tagesverlauf" of the dynamic tariff's comparison in a window of its own:
// one day's consumption and dynamic prices, ← / → for the day, "Drucken"
// for one A4 page and "Schließen".

#include <memory>

#include "market/dialog/dynamic_day_chart.h"
#include "platform/dialogs/dialog.h"

class CDynamicDayDlg : public platform::Dialog {
 public:
  CDynamicDayDlg();

  // Handed in by the opener before each opening.
  std::shared_ptr<const ComparisonInput> m_input;
  DayNumber m_firstDay = 0;

  DynamicDayChart* Chart() const { return m_pChart; }

 protected:
  bool OnInitDialog() override;

 private:
  void OnPrint();

  DynamicDayChart* m_pChart = nullptr;  // owned by its window
};
