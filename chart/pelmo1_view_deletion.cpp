// Deleting one month from the chart and the document.

#include "chart/label_texts.h"
#include "chart/pelmo1_view.h"
#include "platform/dialogs/message_box.h"
#include "record/months.h"
#include "record/number_text.h"
#include "record/pelmo1_doc.h"

namespace {

std::string DeleteQuestion(int month) {
  return "Wollen Sie wirklich die Daten für " + std::string(kMonthNames[month]) +
         "  \naus dem Diagramm löschen?                 \n";
}

// The number behind "Gesamt: " in a total text.
double TotalValue(std::string text) {
  const std::string word = "Gesamt: ";
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word))
    text.erase(at, word.size());
  return ParseNumber(text);
}

// A total that a subtraction brought to a tiny negative remainder shows 0.00,
// not -0.00.
double WithoutNegativeZero(double total) {
  return FormatFixed(total, 2) == "-0.00" ? 0.0 : total;
}

}  // namespace

void CPelmo1View::OnDeleteMonth(int m) {
  CPelmo1Doc* d = GetDocument();
  if (d == nullptr || m < 0 || m >= 12) return;
  const int answer =
      platform::ShowMessageBox(this, DeleteQuestion(m), "Daten löschen...",
                               platform::MessageIcon::Question, platform::MessageButtons::YesNo);
  if (answer != platform::IDYES) return;
  EndDemoDisplay();

  const double oldEuro = TotalValue(g_chartLabels.totalEuro);
  const double oldKwh = TotalValue(g_chartLabels.totalKwh);
  const double monthEuro = ParseNumber(g_chartLabels.euro[m]);
  const double monthKwh = ParseNumber(g_chartLabels.kwh[m]);
  const double newEuro = oldEuro - monthEuro;
  const double newKwh = oldKwh - monthKwh;

  g_chartLabels.euro[m].clear();
  g_chartLabels.kwh[m].clear();
  g_chartLabels.totalEuro = TotalEuroText(WithoutNegativeZero(newEuro));
  g_chartLabels.totalKwh = TotalKwhText(WithoutNegativeZero(newKwh));

  d->m_strTotalKwh = g_chartLabels.totalKwh;
  d->m_strTotalEuro = g_chartLabels.totalEuro;
  d->m_strEuro[m].clear();
  d->m_strKwh[m].clear();
  m_dKwh[m] = 0;
  d->m_dKwh[m] = 0;
  SetDocumentModified();
  InvalidateAndUpdate();
}
