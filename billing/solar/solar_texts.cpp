/*
 * Turns a SolarBalance into the strings that the dialog, the printed page and the CSV file show.
 * Cells is the one formatter behind both cell functions, which differ only in their CellStyle: the
 * decimal character, the text for an unknown figure and the suffix after a percentage. SolarNotes
 * gathers the rows' reasons for the printed note list. EncodeSolarCsv writes the header from
 * kSolarColumns, then every month row and the year's line, each through SolarRowLabel and
 * SolarFileCells.
 */
#include "billing/solar/solar_texts.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "billing/cents.h"
#include "record/months.h"
#include "record/number_text.h"

namespace {

// Hundredths as "%.2f" writes them, from the whole number exactly.
std::string TwoDecimals(long long hundredths, char decimal) {
  // The decimal point is taken to be the third character from the end of EuroText's text, and only
  // that character is replaced: "180.00" becomes "180,00".
  std::string text = EuroText(hundredths);
  if (decimal != '.') text[text.size() - 3] = decimal;
  return text;
}

std::string OneDecimal(long long tenths, char decimal) {
  // The magnitude is formatted and the sign put in front, so a value between -1 and 0 keeps its
  // sign: -5 gives "-0.5" and 714 gives "71.4".
  const long long size = tenths < 0 ? -tenths : tenths;
  return (tenths < 0 ? "-" : "") + std::to_string(size / 10) + decimal + std::to_string(size % 10);
}

struct CellStyle {
  char decimal;
  std::string_view unknown;
  std::string_view percent;  // after a percentage
};

// Cells follow kSolarColumns: five kWh figures in hundredths, the two quotas in tenths of a
// percent, and the Ersparnis in cents, written with two decimals like the kWh.
std::array<std::string, 8> Cells(const SolarMonth& row, const CellStyle& style) {
  const std::optional<long long> kwh[] = {row.erzeugung, row.eigenverbrauch, row.einspeisung,
                                          row.bezug, row.hausverbrauch};
  std::array<std::string, 8> cells;
  for (std::size_t i = 0; i < 5; ++i)
    cells[i] = kwh[i] ? TwoDecimals(*kwh[i], style.decimal) : std::string(style.unknown);
  const std::optional<long long> quotas[] = {row.eigenverbrauchsquote, row.autarkiegrad};
  for (std::size_t i = 0; i < 2; ++i)
    cells[5 + i] = quotas[i] ? OneDecimal(*quotas[i], style.decimal) + std::string(style.percent)
                             : std::string(style.unknown);
  cells[7] =
      row.ersparnis ? TwoDecimals(*row.ersparnis, style.decimal) : std::string(style.unknown);
  return cells;
}

}  // namespace

std::string SolarRowLabel(const SolarMonth& row) {
  // Any month outside 1 to 12 is labelled as the total, including the 0 of the year's line.
  if (row.month < 1 || row.month > 12) return std::string(kSolarTotalLabel);
  return std::string(kMonthNames[static_cast<std::size_t>(row.month - 1)]);
}

std::array<std::string, 8> SolarScreenCells(const SolarMonth& row) {
  return Cells(row, {'.', kUnknownFigure, " %"});
}

std::array<std::string, 8> SolarFileCells(const SolarMonth& row) {
  return Cells(row, {',', "", ""});
}

std::string AmortisationText(const SolarAmortisation& a) {
  const std::string price = "Das Gerät (" + EuroText(a.priceCents) + " €)";
  std::string saved = "Bisher gespart: " + EuroText(a.savedCents) + " € in " +
                      std::to_string(a.savedMonths) + (a.savedMonths == 1 ? " Monat" : " Monaten");
  // Only a rateFromMonth of 1 to 12 means there are twelve complete months in a row; the 0 set
  // without them skips the rate's clause.
  const bool rate = a.rateFromMonth >= 1 && a.rateFromMonth <= 12;
  if (rate) {
    // The window ends eleven months after its first month: from June 2025 it runs to May 2026, and
    // from January to December of the same year.
    const int lastMonth = a.rateFromMonth == 1 ? 12 : a.rateFromMonth - 1;
    const int lastYear = a.rateFromMonth == 1 ? a.rateFromYear : a.rateFromYear + 1;
    saved += ", davon " + EuroText(a.yearRateCents) + " € in den letzten 12 Monaten (" +
             std::string(kMonthNames[static_cast<std::size_t>(a.rateFromMonth - 1)]) + " " +
             std::to_string(a.rateFromYear) + " bis " +
             std::string(kMonthNames[static_cast<std::size_t>(lastMonth - 1)]) + " " +
             std::to_string(lastYear) + ")";
  }
  saved += ". ";
  // What is saved already is a fact; a payback to come needs a whole year's rate.
  if (a.paid) return saved + price + " hat sich bereits bezahlt gemacht.";
  // Without a rate, fewer than twelve saved months get one sentence, and twelve or more that are
  // not in a row get the other.
  if (!rate) {
    return saved + (a.savedMonths < 12 ? "Eine Amortisation lässt sich erst mit 12 vollständigen "
                                         "Monaten abschätzen."
                                       : "Eine Amortisation lässt sich erst mit 12 vollständigen "
                                         "Monaten in Folge abschätzen.");
  }
  // Being paid and having no rate are both handled above, so a missing yearsLeft here means the
  // rate never reaches the price.
  if (!a.yearsLeft) return saved + price + " macht sich bei dieser Ersparnis nicht bezahlt.";
  return saved + price + " hat sich in etwa " + FormatFixed(*a.yearsLeft, 1) +
         " weiteren Jahren bezahlt gemacht.";
}

std::vector<SolarNote> SolarNotes(const SolarBalance& balance) {
  // Groups keep the order in which each reason first appears, and a reason's months are appended
  // in the order of balance.months; MonthListText needs them ascending.
  std::vector<std::pair<std::string, std::vector<int>>> grouped;
  for (const SolarMonth& month : balance.months) {
    for (const std::string& reason : month.reasons) {
      auto same = std::find_if(grouped.begin(), grouped.end(),
                               [&reason](const auto& group) { return group.first == reason; });
      if (same == grouped.end()) {
        grouped.push_back({reason, {month.month}});
      } else {
        same->second.push_back(month.month);
      }
    }
  }
  std::vector<SolarNote> notes;
  for (const auto& [reason, months] : grouped) notes.push_back({MonthListText(months), reason});
  // The year's reasons are not grouped: each one becomes its own note, labelled as the total.
  for (const std::string& reason : balance.total.reasons)
    notes.push_back({SolarRowLabel(balance.total), reason});
  return notes;
}

std::string EncodeSolarCsv(const SolarBalance& balance) {
  // The BOM comes before the first header cell, and CR LF ends every line, the header included.
  std::string text = "\xEF\xBB\xBFMonat";
  for (std::string_view column : kSolarColumns) text += ";" + std::string(column);
  text += "\r\n";
  auto line = [&text](const SolarMonth& row) {
    text += SolarRowLabel(row);
    for (const std::string& cell : SolarFileCells(row)) text += ";" + cell;
    text += "\r\n";
  };
  for (const SolarMonth& row : balance.months) line(row);
  line(balance.total);
  return text;
}
