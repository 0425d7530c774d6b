// "Dynamischer Tarif...": the stored exchange prices, the tariff's terms on
// dates with their fields, the period, and the comparison as the year line,
// a chart of the months and the lines of the months and the dearest
// intervals. "Aufschlag berechnen..." sums the adders from their parts;
// "Tagesverlauf..." shows one day of the comparison.
#include "platform/dialogs/message_box.h"
#include "resources/resource.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

// Static text with height 8, no style and no items; the last field is the id of the control it
// names. Each template file keeps its own copy of this helper in an unnamed namespace, so the
// copies do not clash at link time.
platform::ControlTemplate Label(const char* text, int x, int y, int cx, int buddy) {
  return {
      IDC_STATIC, platform::ControlKind::StaticText, text, x, y, cx, 8, platform::kStyleNone, {},
      buddy};
}

// A static text that starts empty and names no control (buddy 0). Its last field carries name, the
// only text the template gives it.
platform::ControlTemplate Result(int id, int x, int y, int cx, int cy, const char* name) {
  return {id,  platform::ControlKind::StaticText, "", x, y, cx, cy, platform::kStyleNone, {}, 0,
          name};
}

}  // namespace

// The region combo offers only "DE-LU" and "AT"; the period combo offers "Kalenderjahr" and
// "Abrechnungszeitraum". IDOK, labelled "Zurück", is the default button. The hidden, disabled
// IDCANCEL button lies within IDOK's area at x 460 with width 13.
platform::DialogTemplate DynamicTariffTemplate() {
  using K = platform::ControlKind;
  using namespace platform;  // the style bits
  // The widest controls run from x 7 to 7 + 466 = 473, which leaves 7 at each side of the 480-wide
  // dialog. The chart and the lines list share the bottom rows, 210 and 250 wide, with a gap of 6
  // between them.
  return {
      IDD_DYNAMISCHER_TARIF,
      "Dynamischer Tarif...",
      480,
      400,
      "MS Shell Dlg",
      8,
      {
          {IDC_DYN_IMPORT, K::PushButton, "Börsenpreise importieren...", 7, 7, 110, 20},
          {IDC_DYN_COMPARE, K::PushButton, "Vergleichen", 123, 7, 80, 20},
          {IDC_DYN_PRINT, K::PushButton, "Drucken", 209, 7, 80, 20},
          {IDC_DYN_DAY, K::PushButton, "Tagesverlauf...", 295, 7, 80, 20},
          {IDOK, K::DefPushButton, "Zurück", 393, 7, 80, 20},
          Result(IDC_DYN_PRICES, 7, 32, 466, 8, "Gespeicherte Börsenpreise"),
          Label("Dynamischer Tarif:", 7, 46, 200, IDC_DYN_TERMS),
          {IDC_DYN_TERMS, K::ListView, "", 7, 56, 466, 50, kSingleSelection},
          Label("Gültig ab:", 7, 114, 60, IDC_DYN_VALID_FROM),
          {IDC_DYN_VALID_FROM, K::Edit, "", 70, 112, 55, 14, kInput},
          Label("Gebiet:", 135, 114, 40, IDC_DYN_REGION),
          {IDC_DYN_REGION, K::DropDownCombo, "", 178, 112, 50, 60, kStyleNone, {"DE-LU", "AT"}},
          Label("Aufschlag netto (ct/kWh):", 238, 114, 95, IDC_DYN_ADDERS),
          {IDC_DYN_ADDERS, K::Edit, "", 336, 112, 45, 14, kInput},
          {IDC_DYN_ADDER_PARTS, K::PushButton, "Aufschlag berechnen...", 388, 110, 85, 18},
          Label("Faktor:", 7, 134, 60, IDC_DYN_FACTOR),
          {IDC_DYN_FACTOR, K::Edit, "", 70, 132, 55, 14, kInput},
          Label("Mehrwertsteuer (%):", 135, 134, 70, IDC_DYN_VAT),
          {IDC_DYN_VAT, K::Edit, "", 208, 132, 30, 14, kInput},
          Label("Grundpreis pro Monat (€):", 248, 134, 95, IDC_DYN_BASE_FEE),
          {IDC_DYN_BASE_FEE, K::Edit, "", 346, 132, 35, 14, kInput},
          Label("Obergrenze (ct/kWh):", 7, 154, 80, IDC_DYN_CAP),
          {IDC_DYN_CAP, K::Edit, "", 90, 152, 35, 14, kInput},
          Label("Untergrenze (ct/kWh):", 135, 154, 80, IDC_DYN_FLOOR),
          {IDC_DYN_FLOOR, K::Edit, "", 218, 152, 35, 14, kInput},
          {IDC_DYN_ADD, K::PushButton, "Hinzufügen", 265, 150, 65, 18},
          {IDC_DYN_EDIT, K::PushButton, "Bearbeiten", 336, 150, 65, 18},
          {IDC_DYN_DELETE, K::PushButton, "Löschen", 408, 150, 65, 18},
          Result(IDC_DYN_REGION_NOTE, 7, 172, 466, 8, "Hinweis zum Gebiet"),
          Label("Zeitraum:", 7, 188, 60, IDC_DYN_PERIOD),
          {IDC_DYN_PERIOD,
           K::DropDownCombo,
           "",
           70,
           186,
           100,
           60,
           kStyleNone,
           {"Kalenderjahr", "Abrechnungszeitraum"}},
          Label("Jahr:", 180, 188, 25, IDC_DYN_YEAR),
          {IDC_DYN_YEAR, K::Edit, "", 208, 186, 40, 14, kInput},
          Result(IDC_DYN_YEAR_LINE, 7, 206, 466, 18, "Ergebnis"),
          Label("Monate:", 7, 228, 100, IDC_DYN_CHART),
          {IDC_DYN_CHART, K::Picture, "", 7, 238, 210, 155, kStyleNone},
          Label("Monate, Grundlage und die teuersten Zeiten:", 223, 228, 250, IDC_DYN_LINES),
          {IDC_DYN_LINES, K::ListView, "", 223, 238, 250, 155, kSingleSelection},
          {IDCANCEL, K::PushButton, "Zurück", 460, 7, 13, 20, kHidden | kDisabled},
      },
  };
}

// The picture fills the dialog below the buttons. Its right edge is 7 + 446 = 453, 7 short of the
// width of 460. Its bottom edge is 46 + 237 = 283, 7 short of the height of 290.
platform::DialogTemplate DynamicDayTemplate() {
  using K = platform::ControlKind;
  using namespace platform;  // the style bits
  return {
      IDD_DYN_TAGESVERLAUF,
      "Tagesverlauf",
      460,
      290,
      "MS Shell Dlg",
      8,
      {
          {IDC_DYN_DAY_PRINT, K::PushButton, "Drucken", 7, 7, 80, 20},
          {IDOK, K::DefPushButton, "Schließen", 373, 7, 80, 20},
          Label("Verbrauch und dynamischer Preis (← und → wechseln den Tag):", 7, 34, 446,
                IDC_DYN_DAY_CHART),
          {IDC_DYN_DAY_CHART, K::Picture, "", 7, 46, 446, 237, kStyleNone},
          {IDCANCEL, K::PushButton, "Schließen", 440, 7, 13, 20, kHidden | kDisabled},
      },
  };
}

// Unlike the other two templates here, this one shows IDCANCEL as a visible "Abbrechen" button
// next to IDOK "Übernehmen", which is the default button.
platform::DialogTemplate AdderPartsTemplate() {
  using K = platform::ControlKind;
  using namespace platform;  // the style bits
  // The town combo lists four town sizes from smallest to largest and then "Schwachlast", so index
  // 0 is the smallest towns and index 4 is "Schwachlast".
  return {
      IDD_AUFSCHLAG,
      "Aufschlag berechnen...",
      280,
      210,
      "MS Shell Dlg",
      8,
      {
          Label("Jahr:", 7, 9, 150, IDC_ADD_YEAR),
          {IDC_ADD_YEAR, K::Edit, "", 160, 7, 45, 14, kInput},
          Label("Arbeitspreis des Lieferanten (ct/kWh netto):", 7, 27, 150, IDC_ADD_MARKUP),
          {IDC_ADD_MARKUP, K::Edit, "", 160, 25, 45, 14, kInput},
          Label("Netzentgelt (ct/kWh netto):", 7, 45, 150, IDC_ADD_GRID),
          {IDC_ADD_GRID, K::Edit, "", 160, 43, 45, 14, kInput},
          Label("Gemeinde:", 7, 63, 150, IDC_ADD_TOWN),
          {IDC_ADD_TOWN,
           K::DropDownCombo,
           "",
           160,
           61,
           113,
           80,
           kStyleNone,
           {"bis 25.000 Einwohner", "bis 100.000 Einwohner", "bis 500.000 Einwohner",
            "über 500.000 Einwohner", "Schwachlast"}},
          {IDC_ADD_CALCULATE, K::PushButton, "Berechnen", 7, 80, 70, 18},
          Label("Bestandteile:", 7, 104, 150, IDC_ADD_PARTS),
          {IDC_ADD_PARTS, K::ListView, "", 7, 114, 266, 64, kSingleSelection},
          Result(IDC_ADD_NOTE, 7, 182, 266, 8, "Hinweis zu den Werten"),
          {IDOK, K::DefPushButton, "Übernehmen", 123, 186, 72, 18},
          {IDCANCEL, K::PushButton, "Abbrechen", 201, 186, 72, 18},
      },
  };
}

}  // namespace resources
