// "Strompreis eingeben...": asks for the price per kWh when none is stored.
#include "platform/dialogs/message_box.h"
#include "resources/resource.h"
#include "resources/template_parts.h"

namespace resources {

// The dialog is 241 units wide. "Übernehmen" (IDOK) sits at the top right and ends at 120 + 114 =
// 234, which leaves a 7-unit margin.
platform::DialogTemplate PriceEntryTemplate() {
  using K = platform::ControlKind;
  using namespace platform;  // the style bits
  // The first sentence is the label named for the price edit. The two lines below it explain where
  // the price comes from. IDCANCEL exists but is hidden and disabled, so "Übernehmen" is the only
  // visible button.
  return {
      IDD_STROMPREIS,
      "Strompreis eingeben...",
      241,
      124,
      "MS Shell Dlg",
      8,
      {
          {IDOK, K::DefPushButton, "Übernehmen", 120, 7, 114, 23},
          {IDC_STATIC,
           K::StaticText,
           "Bitte geben Sie Ihren Strompreis ein.",
           60,
           43,
           152,
           8,
           kStyleNone,
           {},
           IDC_PRICE_ENTRY_PRICE},
          {IDC_STATIC, K::StaticText, "Die Kosten pro Kilowattstunde, erfahren Sie", 60, 55, 174,
           8},
          {IDC_STATIC, K::StaticText, " bei Ihrem Stromanbieter. ", 58, 67, 146, 8},
          {IDC_PRICE_ENTRY_PRICE, K::Edit, "", 89, 85, 62, 14, kInput},
          {IDCANCEL, K::PushButton, "Abbrechen", 184, 103, 50, 14, kHidden | kDisabled},
      },
  };
}

}  // namespace resources
