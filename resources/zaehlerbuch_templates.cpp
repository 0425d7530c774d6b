// The Zählerbuch's dialogs: the readings with their commands, one reading,
// a meter exchange, and the months of a year taken over from the readings.
#include "platform/dialogs/message_box.h"
#include "resources/resource.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

using K = platform::ControlKind;

// A label naming the control beside or below it.
platform::ControlTemplate Label(const char* text, int x, int y, int cx, int buddy) {
  // Every label here gets IDC_STATIC, a fixed height of 8, no style or items, and buddy set to the
  // id of the control it names.
  return {IDC_STATIC, K::StaticText, text, x, y, cx, 8, platform::kStyleNone, {}, buddy};
}

// The registers as the Zählerbuch names them, in its order.
std::vector<std::string> RegisterList() {
  // Each call builds a new vector. ZaehlerstandTemplate and ZaehlerwechselTemplate both use it, so
  // their register combos offer the same six entries at the same positions.
  return {"Bezug", "Bezug HT", "Bezug NT", "Saldo", "Einspeisung", "Erzeugung"};
}

}  // namespace

platform::DialogTemplate ZaehlerbuchTemplate() {
  using namespace platform;  // the style bits
  // The table runs from 7 to 447, and the command buttons start 6 further right, at 453. At 100
  // wide they end at 553, which leaves 7 of the width of 560. They stand every 20 down from 17 and
  // are 16 high, so 4 lie between them. The notes list ends at 234 plus 59, which is 293, the same
  // bottom as the Schließen button at 277 plus 16. That button is IDCANCEL; this dialog has no
  // IDOK.
  return {
      IDD_ZAEHLERBUCH,
      "Zählerstände...",
      560,
      300,
      "MS Shell Dlg",
      8,
      {
          Label("Ablesungen:", 7, 7, 440, IDC_ZB_TABLE),
          {IDC_ZB_TABLE, K::ListView, "", 7, 17, 440, 200, kSingleSelection},
          {IDC_ZB_NEW, K::PushButton, "Neu...", 453, 17, 100, 16},
          {IDC_ZB_EDIT, K::PushButton, "Bearbeiten...", 453, 37, 100, 16},
          {IDC_ZB_DELETE, K::PushButton, "Löschen", 453, 57, 100, 16},
          {IDC_ZB_EXCHANGE, K::PushButton, "Zählerwechsel...", 453, 77, 100, 16},
          {IDC_ZB_IMPORT, K::PushButton, "Importieren...", 453, 97, 100, 16},
          {IDC_ZB_TRANSFER, K::PushButton, "In das Jahr übernehmen...", 453, 117, 100, 16},
          Label("Hinweise:", 7, 224, 440, IDC_ZB_NOTES),
          {IDC_ZB_NOTES, K::ListView, "", 7, 234, 440, 59, kSingleSelection},
          {IDCANCEL, K::PushButton, "Schließen", 453, 277, 100, 16},
      },
  };
}

platform::DialogTemplate ZaehlerstandTemplate() {
  using namespace platform;
  // Rows step by 18 from 7, with each label 2 below its field. The kind combo carries its four
  // entries inline. The note uses kAutoHScroll and kInputEdges without kCentered, so unlike the
  // number fields built with kInput, its text is not centred.
  return {
      IDD_ZAEHLERSTAND,
      "Zählerstand",
      230,
      150,
      "MS Shell Dlg",
      8,
      {
          Label("Datum:", 7, 9, 70, IDC_ZB_DATE),
          {IDC_ZB_DATE, K::DateField, "", 80, 7, 90, 14},
          Label("Zähler:", 7, 27, 70, IDC_ZB_METER),
          {IDC_ZB_METER, K::DropDownCombo, "", 80, 25, 140, 100, kVScroll},
          Label("Zählwerk:", 7, 45, 70, IDC_ZB_REGISTER),
          {IDC_ZB_REGISTER, K::DropDownCombo, "", 80, 43, 140, 100, kVScroll, RegisterList()},
          Label("Stand (kWh):", 7, 63, 70, IDC_ZB_VALUE),
          {IDC_ZB_VALUE, K::Edit, "", 80, 61, 90, 14, kInput},
          Label("Art:", 7, 81, 70, IDC_ZB_KIND),
          {IDC_ZB_KIND,
           K::DropDownCombo,
           "",
           80,
           79,
           140,
           100,
           kVScroll,
           {"Ablesung", "Abrechnung", "Einbau", "Ausbau"}},
          Label("Notiz:", 7, 99, 70, IDC_ZB_NOTE),
          {IDC_ZB_NOTE, K::Edit, "", 80, 97, 140, 14, kAutoHScroll | kInputEdges},
          {IDOK, K::DefPushButton, "OK", 80, 125, 65, 16},
          {IDCANCEL, K::PushButton, "Abbrechen", 155, 125, 65, 16},
      },
  };
}

platform::DialogTemplate ZaehlerwechselTemplate() {
  using namespace platform;
  // The two group boxes span 7 to 233 and stack at 45 to 95 and 101 to 151. The controls inside
  // them are indented to 14, and their fields end at 226, within the group edge. The old meter is
  // picked from a combo, while the new meter's number is typed into an edit that, like the note,
  // is left uncentred.
  return {
      IDD_ZAEHLERWECHSEL,
      "Zählerwechsel...",
      240,
      190,
      "MS Shell Dlg",
      8,
      {
          Label("Datum des Wechsels:", 7, 9, 80, IDC_ZB_EXCHANGE_DATE),
          {IDC_ZB_EXCHANGE_DATE, K::DateField, "", 90, 7, 90, 14},
          Label("Zählwerk:", 7, 27, 80, IDC_ZB_EXCHANGE_REGISTER),
          {IDC_ZB_EXCHANGE_REGISTER, K::DropDownCombo, "", 90, 25, 140, 100, kVScroll,
           RegisterList()},
          {IDC_STATIC, K::GroupBox, "Alter Zähler (Ausbau)", 7, 45, 226, 50},
          Label("Zähler:", 14, 59, 73, IDC_ZB_OLD_METER),
          {IDC_ZB_OLD_METER, K::DropDownCombo, "", 90, 57, 136, 100, kVScroll},
          Label("Letzter Stand (kWh):", 14, 77, 73, IDC_ZB_OLD_VALUE),
          {IDC_ZB_OLD_VALUE, K::Edit, "", 90, 75, 90, 14, kInput},
          {IDC_STATIC, K::GroupBox, "Neuer Zähler (Einbau)", 7, 101, 226, 50},
          Label("Zählernummer:", 14, 115, 73, IDC_ZB_NEW_METER),
          {IDC_ZB_NEW_METER, K::Edit, "", 90, 113, 136, 14, kAutoHScroll | kInputEdges},
          Label("Erster Stand (kWh):", 14, 133, 73, IDC_ZB_NEW_VALUE),
          {IDC_ZB_NEW_VALUE, K::Edit, "", 90, 131, 90, 14, kInput},
          {IDOK, K::DefPushButton, "OK", 90, 165, 65, 16},
          {IDCANCEL, K::PushButton, "Abbrechen", 165, 165, 65, 16},
      },
  };
}

platform::DialogTemplate JahrUebernahmeTemplate() {
  using namespace platform;
  // The dialog is built as a local so that the monthly rows can be appended below. The four column
  // headings at y 30 (x 7, 72, 155, 340) stand over the per-month columns at x 7, 72, 160 and 340.
  DialogTemplate dialog{
      IDD_JAHR_UEBERNAHME,
      "In das Jahr übernehmen...",
      420,
      250,
      "MS Shell Dlg",
      8,
      {
          Label("Jahr:", 7, 9, 30, IDC_ZB_YEAR),
          {IDC_ZB_YEAR, K::Edit, "", 40, 7, 40, 14, kInput},
          {IDC_ZB_SHOW_YEAR, K::PushButton, "Anzeigen", 86, 6, 60, 16},
          Label("Verteilung:", 160, 9, 50, IDC_ZB_SPREAD),
          {IDC_ZB_SPREAD,
           K::DropDownCombo,
           "",
           212,
           7,
           120,
           60,
           kVScroll,
           {"nach Standardlastprofil", "gleichmäßig"}},
          {IDC_STATIC, K::StaticText, "Monat", 7, 30, 60, 8},
          {IDC_STATIC, K::StaticText, "aus den Zählerständen", 72, 30, 80, 8},
          {IDC_STATIC, K::StaticText, "Zustand", 155, 30, 180, 8},
          {IDC_STATIC, K::StaticText, "im Jahr jetzt", 340, 30, 75, 8},
      },
  };
  // Each month adds four controls whose ids are the January id plus m. Each of the four id groups
  // therefore needs twelve consecutive values, in month order, for every control to get its own
  // id.
  for (int m = 0; m < 12; ++m) {
    // January's row starts at 42 and December's at 42 plus 154, which is 196. With 12-high ticks,
    // December ends at 208, just above the sum line at 214. The texts at y plus 2 with height 8
    // sit centred in the 12-high row.
    const int y = 42 + 14 * m;
    // Index m gives January at 0, by MonthList's order. The name is kept because it becomes the
    // tick's caption and the prefix of three accessible names.
    const std::string month = MonthList()[static_cast<std::size_t>(m)];
    // The tick is 60 wide and ends at 67, 5 before the kWh column at 72.
    dialog.controls.push_back({IDC_ZB_TICK_JANUARY + m, K::CheckBox, month, 7, y, 60, 12});
    // The texts beside a tick belong to it; a screen reader hears them with
    // the month's name.
    dialog.controls.push_back({IDC_ZB_MONTH_KWH_JANUARY + m,
                               K::StaticText,
                               "",
                               72,
                               y + 2,
                               80,
                               8,
                               kRightAligned,
                               {},
                               0,
                               month + ", aus den Zählerständen"});
    // The state column runs from 160 to 338 and is left-aligned. The numeric columns on either
    // side are right-aligned.
    dialog.controls.push_back({IDC_ZB_MONTH_STATE_JANUARY + m,
                               K::StaticText,
                               "",
                               160,
                               y + 2,
                               178,
                               8,
                               kStyleNone,
                               {},
                               0,
                               month + ", Zustand"});
    // 340 plus 70 ends at 410, inside the width of 420.
    dialog.controls.push_back({IDC_ZB_MONTH_HELD_JANUARY + m,
                               K::StaticText,
                               "",
                               340,
                               y + 2,
                               70,
                               8,
                               kRightAligned,
                               {},
                               0,
                               month + ", im Jahr jetzt"});
  }
  // The sum line spans 406, the width of 420 less 7 on each side.
  dialog.controls.push_back({IDC_ZB_TRANSFER_SUM, K::StaticText, "", 7, 214, 406, 8});
  // The buttons are 16 high from 228 and end at 244, 6 above the bottom at 250.
  dialog.controls.push_back({IDOK, K::DefPushButton, "Übernehmen", 260, 228, 70, 16});
  dialog.controls.push_back({IDCANCEL, K::PushButton, "Abbrechen", 340, 228, 70, 16});
  // The dialog now holds 60 controls in push order: 9 header controls, 48 monthly controls (tick,
  // kWh, state and held per month), then the sum and the two buttons.
  return dialog;
}

}  // namespace resources
