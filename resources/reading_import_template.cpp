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
          // The label becomes the question when the file leaves the
          // separator open.
          {IDC_IMPORT_DECIMAL_QUESTION,
           K::StaticText,
           "Dezimaltrennzeichen:",
           7,
           28,
           290,
           8,
           kStyleNone,
           {},
           IDC_IMPORT_DECIMAL},
          {IDC_IMPORT_DECIMAL,
           K::DropDownCombo,
           "",
           300,
           26,
           153,
           40,
           kVScroll,
           {"Komma (,)", "Punkt (.)"}},
          Label("Erkannte Zählerstände:", 7, 45, 446, IDC_IMPORT_READINGS),
          {IDC_IMPORT_READINGS, K::ListView, "", 7, 55, 446, 92, kSingleSelection},
          Label("Nicht übernommene Zeilen:", 7, 152, 446, IDC_IMPORT_REFUSED),
          {IDC_IMPORT_REFUSED, K::ListView, "", 7, 162, 446, 48, kSingleSelection},
          Label("Vorgeschlagene Zählerwechsel:", 7, 215, 446, IDC_IMPORT_EXCHANGES),
          {IDC_IMPORT_EXCHANGES, K::ListView, "", 7, 225, 446, 32, kSingleSelection},
          // What "Zählerwechsel..." asks, for the exchange chosen above.
          Label("Datum des Wechsels:", 7, 265, 116, IDC_IMPORT_EXCHANGE_DATE),
          {IDC_IMPORT_EXCHANGE_DATE, K::DateField, "", 124, 263, 64, 14},
          Label("Letzter Stand des alten Zählers:", 7, 283, 116, IDC_IMPORT_OLD_LAST),
          {IDC_IMPORT_OLD_LAST, K::Edit, "", 124, 281, 64, 14, kAutoHScroll | kInputEdges},
          Label("Nummer des neuen Zählers:", 196, 265, 112, IDC_IMPORT_NEW_METER),
          {IDC_IMPORT_NEW_METER, K::Edit, "", 309, 263, 64, 14, kAutoHScroll | kInputEdges},
          Label("Erster Stand des neuen Zählers:", 196, 283, 112, IDC_IMPORT_NEW_FIRST),
          {IDC_IMPORT_NEW_FIRST, K::Edit, "", 309, 281, 64, 14, kAutoHScroll | kInputEdges},
          // Beside both rows, in two lines, so that the whole text shows.
          {IDC_IMPORT_TAKE_EXCHANGE,
           K::PushButton,
           "Zählerwechsel\neintragen",
           379,
           263,
           74,
           32,
           kMultiLine,
           {},
           0,
           "Zählerwechsel eintragen"},
          Label("Ergebnis:", 7, 303, 38, IDC_IMPORT_SUMMARY),
          {IDC_IMPORT_SUMMARY, K::Edit, "", 46, 301, 407, 14, kShown},
          {IDOK, K::DefPushButton, "Importieren", 320, 320, 64, 18},
          {IDCANCEL, K::PushButton, "Abbrechen", 389, 320, 64, 18},
      },
  };
}

}  // namespace resources
