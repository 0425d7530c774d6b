// The year's edits: a month reaches the year or leaves it only here. Each
// edit writes the chart label table, the view's bar values and the document
// alike, so the three never drift apart, and marks the document modified.
#include "chart/label_texts.h"
#include "chart/pelmo1_view.h"
#include "chart/year_totals.h"
#include "platform/dialogs/message_box.h"
#include "record/pelmo1_doc.h"

namespace {

constexpr double kSmallRange = 800.0;
constexpr double kLargeRange = 1600.0;

const char kRangeCaption[] = "Anzeigebereich kWh...";
// "Zuzuvirodorovu": the program's own word for its figures, here the month's kWh.
const char kRangeExtended[] =
    "Der Zuzuvirodorovu ist grösser, als  \n"
    "der Anzeigebereich 800 kWh           \n"
    "                                     \n"
    "Der Anzeigebereich wird auf 1600 kWh \n"
    "erweitert.";
const char kRangeEnd[] =
    "Der Zuzuvirodorovu ist grösser, als  \n"
    "der Anzeigebereich 1600 kWh          \n"
    "                                     \n"
    "Das Ende des Anzeigebereichs wurde   \n"
    "erreicht.                            \n"
    "Dies hat keine Auswirkungen auf die  \n"
    "angezeigten Werte (kWh, Euro)";

}  // namespace

void CPelmo1View::SwitchScaleFor(double kwh) {
  CPelmo1Doc* d = GetDocument();
  if (d == nullptr) return;
  if (kwh > kSmallRange && !LargeScale()) {
    platform::ShowMessageBox(this, kRangeExtended, kRangeCaption,
                             platform::MessageIcon::Information, platform::MessageButtons::Ok);
  }
  if (kwh > kSmallRange) {
    m_strScale = kLargeScaleMarker;
    d->m_strScale = m_strScale;
  }
  if (kwh > kLargeRange) {
    platform::ShowMessageBox(this, kRangeEnd, kRangeCaption, platform::MessageIcon::Information,
                             platform::MessageButtons::Ok);
  }
}

void CPelmo1View::RecordLastEntry(const LastMeterEntry& entry) {
  CPelmo1Doc* d = GetDocument();
  if (d == nullptr) return;
  d->m_strLastKwh = FormatFixed(entry.kwh, 2);
  d->m_strLastEuro = FormatFixed(entry.euro, 2);
  d->m_dPrice = entry.price;
  d->m_strLastMonth = entry.month;
  d->m_strLastStart = entry.start;
  d->m_strLastEnd = entry.end;
  SetDocumentModified();
}

void CPelmo1View::StoreMonth(int m, double kwh, double euro) {
  CPelmo1Doc* d = GetDocument();
  if (d == nullptr) return;
  SetDocumentModified();
  if (m >= 0 && m < 12) {
    const std::string kwhText = KwhText(kwh);
    const std::string euroText = EuroText(euro);
    g_chartLabels.euro[m] = euroText;
    g_chartLabels.kwh[m] = kwhText;
    m_dKwh[m] = kwh;
    d->m_dKwh[m] = kwh;
    d->m_strKwh[m] = kwhText;
    d->m_strEuro[m] = euroText;
  }
  // The totals are sums of the two-decimal month texts as shown.
  const YearTotals totals = TotalsOfMonthTexts(g_chartLabels);
  g_chartLabels.totalKwh = TotalKwhText(totals.kwh);
  d->m_strTotalKwh = g_chartLabels.totalKwh;
  g_chartLabels.totalEuro = TotalEuroText(totals.euro);
  d->m_strTotalEuro = g_chartLabels.totalEuro;
}

void CPelmo1View::DeleteMonth(int m) {
  CPelmo1Doc* d = GetDocument();
  if (d == nullptr || m < 0 || m >= 12) return;
  const YearTotals totals = TotalsWithoutMonth(g_chartLabels, m);
  g_chartLabels.euro[m].clear();
  g_chartLabels.kwh[m].clear();
  g_chartLabels.totalEuro = TotalEuroText(totals.euro);
  g_chartLabels.totalKwh = TotalKwhText(totals.kwh);

  d->m_strTotalKwh = g_chartLabels.totalKwh;
  d->m_strTotalEuro = g_chartLabels.totalEuro;
  d->m_strEuro[m].clear();
  d->m_strKwh[m].clear();
  m_dKwh[m] = 0;
  d->m_dKwh[m] = 0;
  SetDocumentModified();
}
