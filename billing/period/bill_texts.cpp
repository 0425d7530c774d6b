/*
 * Turns a Bill into German text. Each BillLine becomes one line according to its kind: energy,
 * Grundpreis or §14a credit. The summary gives period, measured and estimated kWh, cost, advances,
 * difference, suggested advance, share of measured days and the basis of the estimate. Euro
 * amounts come from cents through EuroText, kWh through KwhText.
 */
#include "billing/period/bill_texts.h"

#include <cmath>

#include "billing/cents.h"
#include "record/amount_text.h"
#include "record/number_text.h"

namespace {

// "%.2f" of a kWh figure; what rounds to no hundredth is 0.00, never -0.00.
std::string KwhText(double kwh) {
  // A small negative figure rounds to -0, which compares equal to 0 and is replaced by +0.0, so no
  // minus sign appears.
  const double hundredths = std::round(kwh * 100);
  return FormatFixed(hundredths == 0 ? 0.0 : hundredths / 100, 2);
}

std::string Span(const BillLine& line) {
  return GermanDate(line.from) + " \xE2\x80\x93 " + GermanDate(line.to);
}

std::string DaysText(int days) {
  // Singular only for exactly 1.
  return std::to_string(days) + (days == 1 ? " Tag" : " Tage");
}

}  // namespace

std::string BasisName(const Bill& bill) {
  // A previous-year estimate is named "Vorjahr"; otherwise the name of the load profile the
  // readings were spread with.
  if (bill.basis == EstimateBasis::PreviousYear) return "Vorjahr";
  return std::string(ProfileName(bill.profile));
}

// The amount is shown without a sign and the word tells the direction: -2550 cents becomes a
// Guthaben of EuroText(2550).
std::string DifferenceText(long long differenceCents) {
  if (differenceCents > 0)
    return "Voraussichtliche Nachzahlung: " + EuroText(differenceCents) + " €";
  if (differenceCents < 0)
    return "Voraussichtliches Guthaben: " + EuroText(-differenceCents) + " €";
  return "Voraussichtlich weder Nachzahlung noch Guthaben: 0.00 €";
}

std::string BillLineText(const BillLine& line) {
  const std::string amount = " = " + EuroText(line.cents) + " €";
  switch (line.kind) {
    case BillLineKind::Energy:
      return Span(line) + " " + std::string(PriceLabel(line.zone)) + ": " + KwhText(line.kwh) +
             " kWh × " + AmountText(line.price, kPricePerKwh) + " €/kWh" + amount;
    case BillLineKind::BaseFee:
      // The Grundpreis shows the monthly figure when the tariff gave one, else the yearly one.
      return Span(line) + " Grundpreis: " + DaysText(line.days) + " zu " +
             (line.perMonth ? FormatFixed(*line.perMonth, 2) + " € im Monat"
                            : FormatFixed(line.perYear, 2) + " € im Jahr") +
             amount;
    case BillLineKind::Credit:
      return Span(line) + " Gutschrift §14a Modul 1: " + DaysText(line.days) + " zu " +
             FormatFixed(line.perYear, 2) + " € im Jahr" + amount;
  }
  // A kind outside the three gives an empty line.
  return {};
}

std::vector<std::string> BillSummaryLines(const Bill& bill) {
  // The lines come in this fixed order. With no due dates, the advances line still shows the
  // planned amount.
  return {
      "Abrechnungszeitraum: " + GermanDate(bill.from) + " - " + GermanDate(bill.to),
      "Verbrauch gemessen: " + KwhText(bill.measuredKwh) + " kWh",
      "Verbrauch geschätzt: " + KwhText(bill.estimatedKwh) + " kWh",
      "Kosten: " + EuroText(bill.costCents) + " €",
      AdvancesText(bill.advances, bill.plannedAdvanceCents),
      DifferenceText(bill.differenceCents),
      "Angemessener Abschlag: " + std::to_string(bill.suggestedAdvance) + " €",
      "Gemessene Tage: " + std::to_string(bill.measuredPercent) + " %",
      "Grundlage der Schätzung: " + BasisName(bill),
  };
}
