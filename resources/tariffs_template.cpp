// "Tarife...": the household's tariffs on dates as a table, the fields of
// one row below it and the buttons that add, change and delete rows.
#include "platform/dialogs/message_box.h"
#include "resources/resource.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

// This Label has the same shape as the other template files' Label: IDC_STATIC, height 8, no style
// and no items, with the named control's id as buddy.
platform::ControlTemplate Label(const char* text, int x, int y, int cx, int buddy) {
  return {
      IDC_STATIC, platform::ControlKind::StaticText, text, x, y, cx, 8, platform::kStyleNone, {},
      buddy};
}

}  // namespace

platform::DialogTemplate TariffsTemplate() {
  using K = platform::ControlKind;
  using namespace platform;  // the style bits
  // The fields form two columns, with labels at 14 and 215 and their edits at 130 and 340. The
  // rows are 18 apart, starting at 136. Each label sits 2 below its 14-high edit, and the
  // right-hand edits end at 410, inside the width of 420. Only the yearly credit stands alone in
  // the fourth row. All seven edits use kInput, so they are centred, scroll horizontally and have
  // the input edges. The five buttons are 76 wide at y 235 and end at 255, which leaves 7 of the
  // height of 262. The hidden, disabled IDCANCEL lies over the heading label's area at 400, 7.
  return {
      IDD_TARIFE,
      "Tarife...",
      420,
      262,
      "MS Shell Dlg",
      8,
      {
          Label("Tarife ab ihrem Datum (Preise brutto, wie der Versorger sie nennt):", 7, 7, 406,
                IDC_TARIFF_LIST),
          {IDC_TARIFF_LIST, K::ListView, "", 7, 17, 406, 110, kSingleSelection},
          Label("Gültig ab (TT.MM.JJJJ):", 14, 138, 110, IDC_TARIFF_VALID_FROM),
          {IDC_TARIFF_VALID_FROM, K::Edit, "", 130, 136, 70, 14, kInput},
          Label("Arbeitspreis (€/kWh):", 215, 138, 120, IDC_TARIFF_PRICE),
          {IDC_TARIFF_PRICE, K::Edit, "", 340, 136, 70, 14, kInput},
          Label("Arbeitspreis NT (€/kWh):", 14, 156, 110, IDC_TARIFF_PRICE_NT),
          {IDC_TARIFF_PRICE_NT, K::Edit, "", 130, 154, 70, 14, kInput},
          Label("Grundpreis pro Monat (€):", 215, 156, 120, IDC_TARIFF_FEE_MONTH),
          {IDC_TARIFF_FEE_MONTH, K::Edit, "", 340, 154, 70, 14, kInput},
          Label("Grundpreis pro Jahr (€):", 14, 174, 110, IDC_TARIFF_FEE_YEAR),
          {IDC_TARIFF_FEE_YEAR, K::Edit, "", 130, 172, 70, 14, kInput},
          Label("Einspeisevergütung (€/kWh):", 215, 174, 120, IDC_TARIFF_FEED_IN),
          {IDC_TARIFF_FEED_IN, K::Edit, "", 340, 172, 70, 14, kInput},
          Label("Gutschrift pro Jahr (€, §14a):", 14, 192, 110, IDC_TARIFF_CREDIT),
          {IDC_TARIFF_CREDIT, K::Edit, "", 130, 190, 70, 14, kInput},
          {IDC_TARIFF_ADD, K::PushButton, "Hinzufügen", 7, 235, 76, 20},
          {IDC_TARIFF_EDIT, K::PushButton, "Bearbeiten", 89, 235, 76, 20},
          {IDC_TARIFF_CHANGE, K::PushButton, "Ändern", 171, 235, 76, 20},
          {IDC_TARIFF_DELETE, K::PushButton, "Löschen", 253, 235, 76, 20},
          {IDOK, K::DefPushButton, "Zurück", 337, 235, 76, 20},
          {IDCANCEL, K::PushButton, "Zurück", 400, 7, 13, 8, kHidden | kDisabled},
      },
  };
}

}  // namespace resources
