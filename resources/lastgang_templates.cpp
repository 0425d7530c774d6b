// "Lastgang...": the months of the stored quarter-hours with the import and
// the removal; the import's preview, with the column mapping for a file no
// layout fits; and the question what to remove.
#include "platform/dialogs/message_box.h"
#include "resources/resource.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

// A label naming the control beside or below it.
platform::ControlTemplate Label(const char* text, int x, int y, int cx, int buddy) {
  // Every label has the id IDC_STATIC and a height of 8 dialog units, which is one line of text.
  // Only the buddy id tells one label from another.
  return {
      IDC_STATIC, platform::ControlKind::StaticText, text, x, y, cx, 8, platform::kStyleNone, {},
      buddy};
}

// A drop-down combo with no text and no preset entries, so the dialog's code must fill it. It is
// 90 units high and scrolls vertically; cx sets its width.
platform::ControlTemplate Choice(int id, int x, int y, int cx) {
  return {id, platform::ControlKind::DropDownCombo, "", x, y, cx, 90, platform::kVScroll};
}

}  // namespace

// The months list takes the full inner width: 7 + 426 = 433, which leaves 7 units on the right.
// The bottom row of buttons is 70, 70, 66, 66 and 66 units wide with 5-unit gaps, and the last gap
// is 4. That puts "Zurück" at 369 + 64 = 433, flush with the list. The notes field starts empty
// and carries only its name string.
platform::DialogTemplate LastgangTemplate() {
  using K = platform::ControlKind;
  using namespace platform;  // the style bits
  // IDCANCEL is hidden and disabled in the top right corner, so "Zurück" (IDOK) is the only
  // visible way to close.
  return {
      IDD_LASTGANG,
      "Lastgang...",
      440,
      252,
      "MS Shell Dlg",
      8,
      {
          Label("Monate des gespeicherten Lastgangs:", 7, 7, 426, IDC_LG_MONTHS),
          {IDC_LG_MONTHS, K::ListView, "", 7, 17, 426, 170, kSingleSelection},
          {IDC_LG_NOTES,
           K::StaticText,
           "",
           7,
           192,
           426,
           26,
           kStyleNone,
           {},
           0,
           "Hinweise zum Lastgang"},
          {IDC_LG_IMPORT, K::PushButton, "Importieren...", 7, 227, 70, 18},
          {IDC_LG_REMOVE, K::PushButton, "Entfernen...", 82, 227, 70, 18},
          {IDC_LG_DAY_CURVE, K::PushButton, "Tagesverlauf...", 157, 227, 66, 18},
          {IDC_LG_YEAR_PICTURE, K::PushButton, "Jahresbild...", 228, 227, 66, 18},
          {IDC_LG_BASE_LOAD, K::PushButton, "Grundlast...", 299, 227, 66, 18},
          {IDOK, K::DefPushButton, "Zurück", 369, 227, 64, 18},
          {IDCANCEL, K::PushButton, "Zurück", 420, 7, 13, 8, kHidden | kDisabled},
      },
  };
}

platform::DialogTemplate LastgangImportTemplate() {
  using K = platform::ControlKind;
  using namespace platform;  // the style bits
  // The file and format fields display text but take no typing. Auto horizontal scrolling lets a
  // long path move within the 403-unit field.
  constexpr unsigned kShown = kReadOnly | kAutoHScroll | kInputEdges;
  // The mapping choices sit in three columns, with labels at x 7, 160 and 313 and combos 61 units
  // to their right. The rows are 20 units apart, at y 64, 84 and 104. Each label sits 2 units
  // below its combo so the text lines up. The value and decimal combos are 79 wide, so 374 + 79 =
  // 453 = 460 − 7.
  return {
      IDD_LASTGANG_IMPORT,
      "Lastgang importieren",
      460,
      332,
      "MS Shell Dlg",
      8,
      {
          Label("Datei:", 7, 9, 40, IDC_LG_FILE),
          {IDC_LG_FILE, K::Edit, "", 50, 7, 403, 14, kShown},
          Label("Format:", 7, 27, 40, IDC_LG_FORMAT),
          {IDC_LG_FORMAT, K::Edit, "", 50, 25, 403, 14, kShown},
          {IDC_LG_MAP_HINT,
           K::StaticText,
           "",
           7,
           45,
           446,
           16,
           kStyleNone,
           {},
           0,
           "Spalten zuordnen"},
          Label("Zeitspalte:", 7, 66, 60, IDC_LG_MAP_TIME),
          Choice(IDC_LG_MAP_TIME, 68, 64, 85),
          Label("Uhrzeitspalte:", 160, 66, 60, IDC_LG_MAP_CLOCK),
          Choice(IDC_LG_MAP_CLOCK, 221, 64, 85),
          Label("Wertspalte:", 313, 66, 60, IDC_LG_MAP_VALUE),
          Choice(IDC_LG_MAP_VALUE, 374, 64, 79),
          Label("Einheit:", 7, 86, 60, IDC_LG_MAP_UNIT),
          Choice(IDC_LG_MAP_UNIT, 68, 84, 85),
          Label("Zeitangabe:", 160, 86, 60, IDC_LG_MAP_STAMP),
          Choice(IDC_LG_MAP_STAMP, 221, 84, 85),
          Label("Dezimaltrennzeichen:", 313, 86, 60, IDC_LG_MAP_DECIMAL),
          Choice(IDC_LG_MAP_DECIMAL, 374, 84, 79),
          Label("OBIS-Spalte:", 7, 106, 60, IDC_LG_MAP_OBIS),
          Choice(IDC_LG_MAP_OBIS, 68, 104, 85),
          Label("Vorschau:", 7, 126, 446, IDC_LG_PREVIEW),
          {IDC_LG_PREVIEW, K::ListView, "", 7, 136, 446, 166, kSingleSelection},
          {IDOK, K::DefPushButton, "Übernehmen", 320, 308, 64, 18},
          {IDCANCEL, K::PushButton, "Abbrechen", 389, 308, 64, 18},
      },
  };
}

platform::DialogTemplate LastgangEntfernenTemplate() {
  using K = platform::ControlKind;
  using namespace platform;  // the button ids
  // The removal choice ends at 70 + 223 = 293, like the "Abbrechen" button at 229 + 64. The two
  // date fields are each 64 units wide: "von" at x 70, and "bis" at x 168.
  return {
      IDD_LASTGANG_ENTFERNEN,
      "Entfernen...",
      300,
      76,
      "MS Shell Dlg",
      8,
      {
          Label("Entfernen:", 7, 9, 60, IDC_LG_REMOVE_WHAT),
          Choice(IDC_LG_REMOVE_WHAT, 70, 7, 223),
          Label("Zeitraum von:", 7, 29, 60, IDC_LG_REMOVE_FROM),
          {IDC_LG_REMOVE_FROM, K::DateField, "", 70, 27, 64, 14},
          Label("bis:", 142, 29, 24, IDC_LG_REMOVE_TO),
          {IDC_LG_REMOVE_TO, K::DateField, "", 168, 27, 64, 14},
          {IDOK, K::DefPushButton, "Entfernen", 160, 52, 64, 18},
          {IDCANCEL, K::PushButton, "Abbrechen", 229, 52, 64, 18},
      },
  };
}

}  // namespace resources
