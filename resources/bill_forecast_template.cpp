// "Abrechnung und Prognose...": the billing settings, the twelve months in
// billing order, the year's cost against the advances.
#include "platform/dialogs/message_box.h"
#include "resources/resource.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

// The choices for the price change month. "keine" comes first, so index 0 means no change, and
// each month sits one place later than in MonthList; that list's first month is at index 1.
std::vector<std::string> ChangeMonthList() {
  std::vector<std::string> list = {"keine"};
  // MonthList returns a fresh vector by value, so its strings can be moved out instead of copied.
  // The temporary lives until the loop ends.
  for (std::string& month : MonthList()) list.push_back(std::move(month));
  return list;
}

// A label naming the control below or beside it.
platform::ControlTemplate Label(const char* text, int x, int y, int cx, int buddy) {
  // Static text with id IDC_STATIC, a fixed height of 8, no style bits and no items. The last
  // field is the id of the control it names.
  return {
      IDC_STATIC, platform::ControlKind::StaticText, text, x, y, cx, 8, platform::kStyleNone, {},
      buddy};
}

}  // namespace

platform::DialogTemplate BillForecastTemplate() {
  using K = platform::ControlKind;
  using namespace platform;  // the style bits
  // Every drop-down combo in this dialog gets this style: a vertical scroll bar for its list.
  constexpr unsigned kList = kVScroll;
  // The style of the computed figures and of the basis line: the kResult bit plus kAutoHScroll, so
  // text longer than the field can scroll instead of stopping at its edge.
  constexpr unsigned kShown = kResult | kAutoHScroll;
  // IDOK, labelled "Zurück", is the visible button that goes back. The IDCANCEL button at the end
  // is hidden and disabled. Each Label carries the id of the field beside or below it.
  return {
      IDD_ABRECHNUNG,
      "Abrechnung und Prognose...",
      400,
      372,
      "MS Shell Dlg",
      8,
      {
          {IDC_BILL_CALCULATE, K::DefPushButton, "Berechnen", 7, 7, 90, 20},
          {IDC_BILL_PRINT, K::PushButton, "Drucken", 103, 7, 90, 20},
          {IDOK, K::PushButton, "Zurück", 300, 7, 93, 20},
          {IDC_STATIC, K::GroupBox, "Abrechnung", 7, 33, 386, 108},
          Label("Monatlicher Abschlag (€):", 14, 48, 110, IDC_BILL_ADVANCE),
          {IDC_BILL_ADVANCE, K::Edit, "", 130, 46, 60, 14, kInput},
          Label("Anzahl der Abschläge:", 205, 48, 90, IDC_BILL_COUNT),
          {IDC_BILL_COUNT, K::DropDownCombo, "", 300, 46, 60, 60, kList, {"11", "12"}},
          Label("Abrechnungsjahr beginnt im:", 14, 66, 110, IDC_BILL_FIRST_MONTH),
          {IDC_BILL_FIRST_MONTH, K::DropDownCombo, "", 130, 64, 60, 150, kList, MonthList()},
          Label("Preisänderung ab:", 205, 66, 90, IDC_BILL_CHANGE_MONTH),
          {IDC_BILL_CHANGE_MONTH, K::DropDownCombo, "", 300, 64, 60, 150, kList, ChangeMonthList()},
          Label("Neuer Preis pro kWh (€):", 14, 84, 110, IDC_BILL_NEW_PRICE),
          {IDC_BILL_NEW_PRICE, K::Edit, "", 130, 82, 60, 14, kInput},
          Label("Neue Grundgebühr (€):", 205, 84, 90, IDC_BILL_NEW_BASE_FEE),
          {IDC_BILL_NEW_BASE_FEE, K::Edit, "", 300, 82, 60, 14, kInput},
          Label("Vorjahr (.kwh-Datei):", 14, 106, 110, IDC_BILL_PREVIOUS_YEAR),
          {IDC_BILL_PREVIOUS_YEAR, K::Edit, "", 14, 117, 290, 14, kAutoHScroll | kInputEdges},
          {IDC_BILL_CHOOSE_PREVIOUS, K::PushButton, "Vorjahr wählen...", 310, 116, 76, 16},
          Label("Monate des Abrechnungsjahres:", 7, 148, 240, IDC_BILL_MONTHS),
          {IDC_BILL_MONTHS, K::ListView, "", 7, 158, 240, 170, kSingleSelection},
          Label("Jahresverbrauch:", 255, 148, 138, IDC_BILL_YEAR_KWH),
          {IDC_BILL_YEAR_KWH, K::Edit, "", 255, 158, 138, 14, kShown},
          Label("Jahreskosten:", 255, 177, 138, IDC_BILL_YEAR_EURO),
          {IDC_BILL_YEAR_EURO, K::Edit, "", 255, 187, 138, 14, kShown},
          Label("Abschläge:", 255, 206, 138, IDC_BILL_ADVANCES),
          {IDC_BILL_ADVANCES, K::Edit, "", 255, 216, 138, 14, kShown},
          Label("Nachzahlung oder Guthaben:", 255, 235, 138, IDC_BILL_DIFFERENCE),
          {IDC_BILL_DIFFERENCE, K::Edit, "", 255, 245, 138, 14, kShown},
          Label("Angemessener Abschlag:", 255, 264, 138, IDC_BILL_SUGGESTED),
          {IDC_BILL_SUGGESTED, K::Edit, "", 255, 274, 138, 14, kShown},
          Label("Grundlage der Schätzung:", 7, 336, 386, IDC_BILL_BASIS),
          {IDC_BILL_BASIS, K::Edit, "", 7, 346, 386, 14, kShown},
          {IDCANCEL, K::PushButton, "Zurück", 380, 7, 13, 20, kHidden | kDisabled},
      },
  };
}

}  // namespace resources
