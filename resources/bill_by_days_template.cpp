// "Abrechnung und Prognose..." over a billing period from day to day: the
// period and the advances, the bill's lines, the results and the cost line.
#include "platform/dialogs/message_box.h"
#include "resources/resource.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

// Makes a static label 8 high with no style or items. Its last field names the control the label
// stands for, and every call below passes the edit, list or combo beside it.
platform::ControlTemplate Label(const char* text, int x, int y, int cx, int buddy) {
  return {
      IDC_STATIC, platform::ControlKind::StaticText, text, x, y, cx, 8, platform::kStyleNone, {},
      buddy};
}

}  // namespace

// Builds the dialog anew on each call. Unlike the About box and the appliance dialog, the default
// button here is "Berechnen". IDOK is an ordinary "Zurück" button, and a hidden, disabled IDCANCEL
// sits at the top right. The count of advances is a drop-down offering "11" and "12". The cost
// line gets an untitled group box with its own id, IDC_BILL_DAYS_COST_LINE.
platform::DialogTemplate BillByDaysTemplate() {
  using K = platform::ControlKind;
  using namespace platform;  // the style bits
  // Every result edit takes this style, the same one the appliance dialog gives its results.
  constexpr unsigned kShown = kResult | kAutoHScroll;
  // Two result columns 200 wide: the left runs from 7 to 207 and the right from 213 to 413. That
  // right edge is where the group box and the list end (7 + 406).
  constexpr int kLeft = 7;
  constexpr int kRight = 213;
  constexpr int kHalf = 200;
  // Rows run from the top down. The group box covers y 33 to 129 and the lines list 146 to 206.
  // The four result rows start at 212, 241, 270 and 299, a step of 29, with each edit 10 below its
  // label. The cost line's box covers 338 to 448, inside the height of 456.
  return {
      IDD_ABRECHNUNG_TAGE,
      "Abrechnung und Prognose...",
      420,
      456,
      "MS Shell Dlg",
      8,
      {
          {IDC_BILL_DAYS_CALCULATE, K::DefPushButton, "Berechnen", 7, 7, 80, 20},
          {IDC_BILL_DAYS_PRINT, K::PushButton, "Drucken", 93, 7, 80, 20},
          {IDC_BILL_DAYS_TARIFFS, K::PushButton, "Tarife...", 179, 7, 80, 20},
          {IDOK, K::PushButton, "Zurück", 327, 7, 86, 20},
          {IDC_STATIC, K::GroupBox, "Abrechnung", 7, 33, 406, 96},
          Label("Abrechnungszeitraum von:", 14, 48, 95, IDC_BILL_DAYS_FROM),
          {IDC_BILL_DAYS_FROM, K::Edit, "", 112, 46, 60, 14, kInput},
          Label("bis:", 215, 48, 90, IDC_BILL_DAYS_TO),
          {IDC_BILL_DAYS_TO, K::Edit, "", 310, 46, 60, 14, kInput},
          Label("Monatlicher Abschlag (€):", 14, 66, 95, IDC_BILL_DAYS_ADVANCE),
          {IDC_BILL_DAYS_ADVANCE, K::Edit, "", 112, 64, 60, 14, kInput},
          Label("Anzahl der Abschläge:", 215, 66, 90, IDC_BILL_DAYS_COUNT),
          {IDC_BILL_DAYS_COUNT, K::DropDownCombo, "", 310, 64, 60, 60, kVScroll, {"11", "12"}},
          Label("Fällig am Tag (1 bis 28):", 14, 84, 95, IDC_BILL_DAYS_DUE_DAY),
          {IDC_BILL_DAYS_DUE_DAY, K::Edit, "", 112, 82, 60, 14, kInput},
          Label("Neuer Abschlag ab:", 215, 84, 90, IDC_BILL_DAYS_CHANGE_FROM),
          {IDC_BILL_DAYS_CHANGE_FROM, K::Edit, "", 310, 82, 60, 14, kInput},
          {IDC_STATIC, K::StaticText, "Alle Preise brutto, wie der Versorger sie nennt.", 14, 104,
           195, 8},
          Label("Neuer Abschlag (€):", 215, 104, 90, IDC_BILL_DAYS_NEW_ADVANCE),
          {IDC_BILL_DAYS_NEW_ADVANCE, K::Edit, "", 310, 102, 60, 14, kInput},
          Label("Rechnungszeilen:", 7, 136, 406, IDC_BILL_DAYS_LINES),
          {IDC_BILL_DAYS_LINES, K::ListView, "", 7, 146, 406, 60, kSingleSelection},
          Label("Verbrauch gemessen:", kLeft, 212, kHalf, IDC_BILL_DAYS_KWH),
          {IDC_BILL_DAYS_KWH, K::Edit, "", kLeft, 222, kHalf, 14, kShown},
          Label("Verbrauch geschätzt:", kRight, 212, kHalf, IDC_BILL_DAYS_ESTIMATED),
          {IDC_BILL_DAYS_ESTIMATED, K::Edit, "", kRight, 222, kHalf, 14, kShown},
          Label("Kosten:", kLeft, 241, kHalf, IDC_BILL_DAYS_COST),
          {IDC_BILL_DAYS_COST, K::Edit, "", kLeft, 251, kHalf, 14, kShown},
          Label("Abschläge:", kRight, 241, kHalf, IDC_BILL_DAYS_ADVANCES),
          {IDC_BILL_DAYS_ADVANCES, K::Edit, "", kRight, 251, kHalf, 14, kShown},
          Label("Nachzahlung oder Guthaben:", kLeft, 270, kHalf, IDC_BILL_DAYS_DIFFERENCE),
          {IDC_BILL_DAYS_DIFFERENCE, K::Edit, "", kLeft, 280, kHalf, 14, kShown},
          Label("Angemessener Abschlag:", kRight, 270, kHalf, IDC_BILL_DAYS_SUGGESTED),
          {IDC_BILL_DAYS_SUGGESTED, K::Edit, "", kRight, 280, kHalf, 14, kShown},
          Label("Gemessene Tage:", kLeft, 299, kHalf, IDC_BILL_DAYS_MEASURED),
          {IDC_BILL_DAYS_MEASURED, K::Edit, "", kLeft, 309, kHalf, 14, kShown},
          Label("Grundlage der Schätzung:", kRight, 299, kHalf, IDC_BILL_DAYS_BASIS),
          {IDC_BILL_DAYS_BASIS, K::Edit, "", kRight, 309, kHalf, 14, kShown},
          {IDC_STATIC, K::StaticText, "Kostenverlauf:", 7, 328, 406, 8},
          {IDC_BILL_DAYS_COST_LINE, K::GroupBox, "", 7, 338, 406, 110},
          {IDCANCEL, K::PushButton, "Zurück", 400, 7, 13, 20, kHidden | kDisabled},
      },
  };
}

}  // namespace resources
