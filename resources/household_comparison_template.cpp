// "Haushaltsvergleich...": who lives in the household and how, the year and
// its CO2 figure on the left; the Stromspiegel's classes with the
// household's mark and the figures drawn below.
#include "platform/dialogs/message_box.h"
#include "resources/resource.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

// A buddy of 0 marks the heading and the note in brackets, which name no single control.
platform::ControlTemplate Label(const char* text, int x, int y, int cx, int buddy) {
  return {
      IDC_STATIC, platform::ControlKind::StaticText, text, x, y, cx, 8, platform::kStyleNone, {},
      buddy};
}

}  // namespace

// Two static texts are written out in full because they carry a name: the CO2 source next to its
// field, and the basis below the picture. The basis is 26 high, so it has room for several lines
// where the others are 8.
platform::DialogTemplate HouseholdComparisonTemplate() {
  using K = platform::ControlKind;
  using namespace platform;  // the style bits
  // The inputs stack on the left in rows 20 apart (y 50, 70, 90, 110), each field at x 110. The
  // picture and the basis span x 7 to 413, leaving 7 at each side of the 420-wide dialog.
  return {
      IDD_HAUSHALTSVERGLEICH,
      "Haushaltsvergleich...",
      420,
      330,
      "MS Shell Dlg",
      8,
      {
          {IDC_HH_CALCULATE, K::PushButton, "Vergleichen", 7, 7, 80, 20},
          {IDC_HH_PRINT, K::PushButton, "Drucken", 93, 7, 80, 20},
          {IDOK, K::DefPushButton, "Zurück", 333, 7, 80, 20},
          Label("Stromspiegel für Deutschland: Wie steht Ihr Haushalt unter Haushalten seiner "
                "Art?",
                7, 34, 406, 0),
          Label("Personen im Haushalt:", 7, 52, 100, IDC_HH_PERSONS),
          {IDC_HH_PERSONS, K::Edit, "", 110, 50, 40, 14, kInput},
          Label("Wohnform:", 170, 52, 50, IDC_HH_DWELLING),
          {IDC_HH_DWELLING, K::DropDownCombo, "", 222, 50, 70, 60, kStyleNone, {"Haus", "Wohnung"}},
          {IDC_HH_HOT_WATER, K::CheckBox, "Warmwasser mit Strom", 305, 51, 108, 12},
          Label("Abzug in kWh:", 7, 72, 100, IDC_HH_DEDUCTION),
          {IDC_HH_DEDUCTION, K::Edit, "", 110, 70, 40, 14, kInput},
          Label("(Wärmepumpe, Wallbox, Heizstrom)", 155, 72, 140, 0),
          Label("Jahr:", 7, 92, 100, IDC_HH_YEAR),
          {IDC_HH_YEAR, K::Edit, "", 110, 90, 40, 14, kInput},
          Label("CO2 in g/kWh:", 7, 112, 100, IDC_HH_CO2),
          {IDC_HH_CO2, K::Edit, "", 110, 110, 40, 14, kInput},
          {IDC_HH_CO2_SOURCE,
           K::StaticText,
           "",
           155,
           112,
           258,
           8,
           kStyleNone,
           {},
           0,
           "Herkunft des CO2-Werts"},
          Label("Ergebnis:", 7, 132, 100, IDC_HH_PICTURE),
          {IDC_HH_PICTURE, K::Picture, "", 7, 142, 406, 150, kStyleNone},
          {IDC_HH_BASIS,
           K::StaticText,
           "",
           7,
           298,
           406,
           26,
           kStyleNone,
           {},
           0,
           "Grundlage des Vergleichs"},
          {IDCANCEL, K::PushButton, "Zurück", 400, 7, 13, 20, kHidden | kDisabled},
      },
  };
}

}  // namespace resources
