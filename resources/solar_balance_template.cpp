// "Solarbilanz...": the device's price and the year, the table of the
// twelve months and the year's line, the chart of the months beside what
// the figures rest on.
#include "platform/dialogs/message_box.h"
#include "resources/resource.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

// Each template file keeps its own Label in an unnamed namespace, so the copies don't clash when
// linked. The result has the shared IDC_STATIC id, a fixed height of 8, no style and no items, and
// carries buddy, the id of the control it names.
platform::ControlTemplate Label(const char* text, int x, int y, int cx, int buddy) {
  return {
      IDC_STATIC, platform::ControlKind::StaticText, text, x, y, cx, 8, platform::kStyleNone, {},
      buddy};
}

}  // namespace

platform::DialogTemplate SolarBalanceTemplate() {
  using K = platform::ControlKind;
  using namespace platform;  // the style bits
  // The width of 520 leaves a margin of 7 on each side. The months' table runs from 7 to 513, and
  // so do the chart (7 plus 300) and the notes list beside it (313 plus 200). Labels sit 2 below
  // their 14-high fields (36 against 34). The IDCANCEL button is hidden and disabled, and it lies
  // inside the OK button's area: 500 plus 13 ends at 513, like 433 plus 80.
  return {
      IDD_SOLARBILANZ,
      "Solarbilanz...",
      520,
      430,
      "MS Shell Dlg",
      8,
      {
          {IDC_SOLAR_CALCULATE, K::PushButton, "Berechnen", 7, 7, 80, 20},
          {IDC_SOLAR_PRINT, K::PushButton, "Drucken", 93, 7, 80, 20},
          {IDC_SOLAR_EXPORT, K::PushButton, "Exportieren...", 179, 7, 80, 20},
          {IDOK, K::DefPushButton, "Zurück", 433, 7, 80, 20},
          Label("Preis des Geräts (€):", 7, 36, 80, IDC_SOLAR_DEVICE_PRICE),
          {IDC_SOLAR_DEVICE_PRICE, K::Edit, "", 90, 34, 60, 14, kInput},
          Label("Jahr:", 170, 36, 25, IDC_SOLAR_YEAR),
          {IDC_SOLAR_YEAR, K::DropDownCombo, "", 198, 34, 50, 120, kVScroll},
          Label("Monate des Jahres:", 7, 56, 200, IDC_SOLAR_MONTHS),
          {IDC_SOLAR_MONTHS, K::ListView, "", 7, 66, 506, 150, kSingleSelection},
          Label("Diagramm der Monate:", 7, 222, 200, IDC_SOLAR_CHART),
          {IDC_SOLAR_CHART, K::Picture, "", 7, 232, 300, 150, kStyleNone},
          Label("Warum ein Wert fehlt:", 313, 222, 200, IDC_SOLAR_NOTES),
          {IDC_SOLAR_NOTES, K::ListView, "", 313, 232, 200, 150, kSingleSelection},
          Label("Amortisation:", 7, 388, 200, IDC_SOLAR_SUMMARY),
          {IDC_SOLAR_SUMMARY, K::StaticText, "", 7, 398, 506, 26, kStyleNone},
          {IDCANCEL, K::PushButton, "Zurück", 500, 7, 13, 20, kHidden | kDisabled},
      },
  };
}

}  // namespace resources
