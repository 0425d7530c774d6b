// "Verbrauch einzelner Geräte berechnen...": kWh and cost of one appliance.
#include "platform/dialogs/message_box.h"
#include "resources/resource.h"
#include "resources/template_parts.h"

namespace resources {

// Builds the dialog anew on each call. Three kInput edits take the watts, the hours and the price,
// and two kResult edits show the kWh and the cost. Each label's last field names the edit it
// stands for, so "Preis pro kWh" names IDC_APPLIANCE_PRICE. The default button is IDOK, titled
// "Zurück", not "Berechnen".
platform::DialogTemplate ApplianceCalculatorTemplate() {
  using K = platform::ControlKind;
  using namespace platform;  // the style bits
  // The box is 389 by 304, and the group "Daten - Eingabe" spans 32,46 to 356,297. The one-high
  // BlackFrameLine at y 202 parts the inputs above from the results below. A hidden, disabled
  // IDCANCEL button with the same title sits at 44,274.
  return {
      IDD_EINZELN_VERBRAUCH,
      "Verbrauch einzelner Geräte berechnen...",
      389,
      304,
      "MS Shell Dlg",
      8,
      {
          {IDC_TOOL_START_CALCULATOR, K::PushButton, "Rechner", 7, 7, 83, 23},
          {IDOK, K::DefPushButton, "Zurück", 270, 7, 112, 23},
          {IDC_STATIC, K::GroupBox, "Daten - Eingabe", 32, 46, 324, 251},
          {IDC_STATIC,
           K::StaticText,
           "Geben Sie den Verbrauch des Gerätes ein ( Watt ):",
           95,
           62,
           168,
           8,
           kStyleNone,
           {},
           IDC_APPLIANCE_WATT},
          {IDC_APPLIANCE_WATT, K::Edit, "", 120, 75, 120, 14, kInput},
          {IDC_STATIC,
           K::StaticText,
           "Geben Sie ein, wie lange das Gerät eingeschalten ist ( Stunden ):",
           72,
           99,
           215,
           8,
           kStyleNone,
           {},
           IDC_APPLIANCE_HOURS},
          {IDC_APPLIANCE_HOURS, K::Edit, "", 120, 112, 120, 14, kInput},
          {IDC_STATIC,
           K::StaticText,
           "Preis pro kWh",
           156,
           136,
           47,
           8,
           kStyleNone,
           {},
           IDC_APPLIANCE_PRICE},
          {IDC_APPLIANCE_PRICE, K::Edit, "", 121, 148, 119, 14, kInput},
          {IDC_TOOL_CALCULATE, K::PushButton, "Berechnen", 121, 168, 118, 27},
          {IDC_STATIC, K::BlackFrameLine, "", 120, 202, 120, 1},
          {IDC_STATIC,
           K::StaticText,
           "Verbrauchte Kilowatt - Stunden:",
           126,
           212,
           106,
           8,
           kStyleNone,
           {},
           IDC_APPLIANCE_KWH},
          {IDC_APPLIANCE_KWH, K::Edit, "", 120, 225, 120, 14, kResult | kAutoHScroll},
          {IDC_STATIC,
           K::StaticText,
           "Kosten ( € ):",
           158,
           248,
           42,
           8,
           kStyleNone,
           {},
           IDC_APPLIANCE_COST},
          {IDC_APPLIANCE_COST, K::Edit, "", 120, 261, 120, 14, kResult | kAutoHScroll},
          {IDCANCEL, K::PushButton, "Zurück", 44, 274, 17, 23, kHidden | kDisabled},
      },
  };
}

}  // namespace resources
