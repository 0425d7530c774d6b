// "Zählerstände importieren": what a readings file gives, before anything is
// added to the Zählerbuch.
#include "platform/dialogs/message_box.h"
#include "resources/resource.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

// A label naming the control beside or below it.
platform::ControlTemplate Label(const char* text, int x, int y, int cx, int buddy) {
  return {
      IDC_STATIC, platform::ControlKind::StaticText, text, x, y, cx, 8, platform::kStyleNone, {},
      buddy};
}

}  // namespace

platform::DialogTemplate ReadingImportTemplate() {
  using K = platform::ControlKind;
  using namespace platform;  // the style bits
  constexpr unsigned kShown = kReadOnly | kAutoHScroll | kInputEdges;
  return {
      IDD_READING_IMPORT,
      "Zählerstände importieren",
      460,
      342,
      "MS Shell Dlg",
      8,
      {
          Label("Datei:", 7, 9, 30, IDC_IMPORT_FILE),
          {IDC_IMPORT_FILE, K::Edit, "", 40, 7, 413, 14, kShown},
          Label("Dezimaltrennzeichen:", 7, 28, 90, IDC_IMPORT_DECIMAL),
          {IDC_IMPORT_DECIMAL,
           K::DropDownCombo,
           "",
           100,
           26,
           80,
           40,
           kVScroll,
           {"Komma (,)", "Punkt (.)"}},
          Label("Erkannte Zählerstände:", 7, 46, 446, IDC_IMPORT_READINGS),
          {IDC_IMPORT_READINGS, K::ListView, "", 7, 56, 446, 110, kSingleSelection},
          Label("Nicht übernommene Zeilen:", 7, 172, 446, IDC_IMPORT_REFUSED),
          {IDC_IMPORT_REFUSED, K::ListView, "", 7, 182, 446, 56, kSingleSelection},
          Label("Vorgeschlagene Zählerwechsel:", 7, 244, 446, IDC_IMPORT_EXCHANGES),
          {IDC_IMPORT_EXCHANGES, K::ListView, "", 7, 254, 446, 36, kSingleSelection},
          Label("Letzter Stand des alten Zählers:", 7, 298, 110, IDC_IMPORT_OLD_LAST),
          {IDC_IMPORT_OLD_LAST, K::Edit, "", 118, 296, 70, 14, kAutoHScroll | kInputEdges},
          Label("Nummer des neuen Zählers:", 196, 298, 98, IDC_IMPORT_NEW_METER),
          {IDC_IMPORT_NEW_METER, K::Edit, "", 296, 296, 80, 14, kAutoHScroll | kInputEdges},
          {IDC_IMPORT_TAKE_EXCHANGE, K::PushButton, "Zählerwechsel eintragen", 381, 295, 72, 16},
          Label("Ergebnis:", 7, 322, 38, IDC_IMPORT_SUMMARY),
          {IDC_IMPORT_SUMMARY, K::Edit, "", 46, 320, 266, 14, kShown},
          {IDOK, K::DefPushButton, "Importieren", 320, 318, 64, 18},
          {IDCANCEL, K::PushButton, "Abbrechen", 389, 318, 64, 18},
      },
  };
}

}  // namespace resources
