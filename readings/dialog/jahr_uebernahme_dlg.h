#pragma once

// "In das Jahr übernehmen...": the twelve months of a year as the readings
// give them (the Bezug spread over the days, "vollständig", "teilweise n/N
// Tage" with the reason, or "leer") beside what the year holds now. The
// complete months that differ are ticked; a partial one, an empty one, or
// one whose Bezug comes out below zero cannot be, and says why. Each text
// beside a tick is named with its figure for a screen reader, and the tick
// is described by them.
// The days of the household's Lastgang count as the readings' days (a
// month's note names a Lastgang that differs from them by more than 1 %).
// The year comes from the opener (its file's name), else the user types
// it. The spread, "nach Standardlastprofil" or "gleichmäßig", is kept for
// the next opening. After IDOK the opener stores the ticked months.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "loadcurve/lastgang_days.h"
#include "platform/dialogs/dialog.h"
#include "readings/year_transfer.h"

// How the opener prices the months of the spread the dialog shows: the
// euro of a month, and why a month cannot be priced (empty when it can).
struct MonthPricing {
  MonthEuro euro;
  std::function<std::string(int year, int month)> refusal;
};

class CJahrUebernahmeDlg : public platform::Dialog {
 public:
  CJahrUebernahmeDlg();

  // Handed in before each opening.
  std::vector<Reading> m_readings;
  LastgangDays m_lastgangDays;                 // the complete days of Lastgang.csv; none without it
  int m_year = 0;                              // 0: not known, the user types it
  std::array<std::string, 12> m_heldKwhTexts;  // the year's kWh texts now, January first
  std::function<MonthPricing(const BezugDaySource& days)> m_pricing;

  // The fields.
  std::string m_strYear;
  std::string m_strSpread;
  std::array<bool, 12> m_bTicked{};

  // After IDOK: the months shown, and m_bTicked says which to store.
  std::array<TransferMonth, 12> m_months{};

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void OnShowYear();
  // Takes the year and the spread from the fields and shows their months;
  // false, after a message, for a year that is none.
  bool ShowMonths();
  void ClearMonths();
  // kWh from the readings, state, kWh in the year now: shown, named and
  // described.
  void ShowMonthTexts(int m, const std::array<std::string, 3>& texts);

  // What the months shown were computed from.
  int m_shownYear = 0;
  std::string m_shownSpread;
  std::optional<MergedBezug> m_days;
  MonthPricing m_shownPricing;
};

// "nach Standardlastprofil" unless the user chose "gleichmäßig" before.
SpreadMode StoredSpreadMode();
void StoreSpreadMode(SpreadMode mode);
