// The demo display: a fixed year shown in the chart only, never in the document.
#include <array>

#include "chart/pelmo1_view.h"
#include "platform/dialogs/message_box.h"

// Set to "Ja" by OnDemoDisplay as soon as any month's euro label already holds text.
std::string g_strDemoLocked;

namespace {

struct DemoMonth {
  const char* kwh;
  const char* euro;
  double value;
};

// Each month is priced at 0.16 € per kWh (50 kWh gives 8 €); the kWh sum, 4400, and the euro sum,
// 704, match the totals written below.
constexpr std::array<DemoMonth, 12> kDemoYear = {{
    {"50 kWh", "8 €", 50.0},
    {"100 kWh", "16 €", 100.0},
    {"150 kWh", "24 €", 150.0},
    {"200 kWh", "32 €", 200.0},
    {"250 kWh", "40 €", 250.0},
    {"300 kWh", "48 €", 300.0},
    {"350 kWh", "56 €", 350.0},
    {"400 kWh", "64 €", 400.0},
    {"500 kWh", "80 €", 500.0},
    {"600 kWh", "96 €", 600.0},
    {"700 kWh", "112 €", 700.0},
    {"800 kWh", "128 €", 800.0},
}};

const char kRefusal[] =
    "Sie Arbeiten gerade an einem geöffneten       \n"
    "Wattimo-Dokument (.kwh).                  \n"
    "Keine Demo-Anzeige möglich.                   \n";

}  // namespace

void CPelmo1View::OnDemoDisplay() {
  // A non-empty euro label for any month refuses the demo; the break keeps it to one message
  // however many months are filled.
  for (const std::string& euro : g_chartLabels.euro) {
    if (!euro.empty()) {
      platform::ShowMessageBox(this, kRefusal, "Demo-Anzeige...",
                               platform::MessageIcon::Information, platform::MessageButtons::Ok);
      g_strDemoLocked = "Ja";
      break;
    }
  }
  if (DemoLocked()) return;

  for (int m = 0; m < 12; ++m) g_chartLabels.euro[m] = kDemoYear[m].euro;
  for (int m = 0; m < 12; ++m) g_chartLabels.kwh[m] = kDemoYear[m].kwh;
  for (int m = 0; m < 12; ++m) m_dKwh[m] = kDemoYear[m].value;
  // EndDemoDisplay tests this marker, so it must be set whenever the demo figures are in the
  // chart.
  m_strMarker = "Demo";
  g_chartLabels.totalKwh = "Gesamt: 4400 kWh";
  g_chartLabels.totalEuro = "Gesamt: 704 €";
  InvalidateAndUpdate();
}

// The view is reloaded from the document only while the demo is showing; otherwise the call
// changes nothing.
void CPelmo1View::EndDemoDisplay() {
  if (m_strMarker == "Demo") UpdateFromDocument();
}
