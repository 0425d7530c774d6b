/*
 * TransferYear builds one TransferMonth per calendar month from the source's BezugMonth figure,
 * beside the text the year already holds for that month. Each month's Bezug is rounded to two
 * decimals through its own text, so the stored kWh, the shown text and the comparison with the
 * held text all agree. Only complete, non-negative months are offered, and only offered months
 * whose text differs start ticked. A partial month without reasons gets its first unmeasured day
 * from FirstDayNotMeasured. TransferStateText joins state, reasons, the not-offered text and notes
 * with commas.
 */
#include "readings/year_transfer.h"

#include <cmath>

#include "readings/calendar.h"
#include "record/number_text.h"

namespace {

// Scans the month's day series and names the first day whose measured flag is 0; the day of index
// i is days.first + i. Returns an empty string when every day is measured.
std::string FirstDayNotMeasured(const BezugDaySource& source, int year, int month) {
  const DayNumber from = MonthBegin(year, month);
  const DaySeries days = source.BezugDays(from, MonthEnd(year, month));
  for (std::size_t i = 0; i < days.measured.size(); ++i) {
    if (days.measured[i] == 0)
      return "der " + GermanDate(days.first + static_cast<DayNumber>(i)) + " ist nicht gemessen";
  }
  return {};
}

}  // namespace

std::array<TransferMonth, 12> TransferYear(const BezugDaySource& source, int year,
                                           const std::array<std::string, 12>& heldKwhTexts,
                                           const MonthEuro& euroOf) {
  std::array<TransferMonth, 12> months;
  for (int m = 0; m < 12; ++m) {
    TransferMonth& month = months[static_cast<std::size_t>(m)];
    month.bezug = source.BezugMonth(year, m + 1);
    // The figure the text shows is the figure stored: the cents of the text.
    // Below zero at the readings' own resolution of 0.001 kWh is below zero;
    // a figure that only rounds to zero is written without a sign.
    const bool negative = std::llround(month.bezug.kwh * 1000) < 0;
    month.kwh = ParseNumber(FormatFixed(month.bezug.kwh, 2));
    // A parsed -0 compares equal to 0, and assigning 0 replaces it with +0.
    if (month.kwh == 0) month.kwh = 0;
    month.kwhText = FormatFixed(month.kwh, 2) + " kWh";
    month.euro = euroOf ? euroOf(year, m + 1, month.kwh) : 0;
    month.heldText = heldKwhTexts[static_cast<std::size_t>(m)];
    month.differs = month.kwhText != month.heldText;
    month.offered = month.bezug.state == MonthState::Complete && !negative;
    month.ticked = month.offered && month.differs;
    // A partial month that already has reasons keeps them. A partial month without reasons gets
    // only the day text, even when it is also negative, because this branch comes first.
    if (month.bezug.state == MonthState::Partial && month.bezug.reasons.empty()) {
      month.notOffered = FirstDayNotMeasured(source, year, m + 1);
    } else if (month.bezug.state != MonthState::Empty && negative) {
      month.notOffered = "der Bezug liegt unter null";
    }
  }
  return months;
}

// The order is fixed: state text, then each reason, then notOffered, then each note, all joined by
// ", ".
std::string TransferStateText(const TransferMonth& month) {
  std::string text = MonthStateText(month.bezug);
  for (const std::string& reason : month.bezug.reasons) text += ", " + reason;
  if (!month.notOffered.empty()) text += ", " + month.notOffered;
  for (const std::string& note : month.bezug.notes) text += ", " + note;
  return text;
}
