#include "resources/dialog_templates.h"

#include <map>

#include "platform/message_box.h"
#include "resources/resource.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;
using namespace platform;  // the style bits

constexpr unsigned kInputEdges = kClientEdge | kStaticEdge;
constexpr unsigned kInput = kCentered | kAutoHScroll | kInputEdges;
constexpr unsigned kResult = kCentered | kReadOnly | kInputEdges;

// "Zählerdaten eingeben...": one month's meter readings, price and base fee.
DialogTemplate MeterReadingTemplate() {
  using K = ControlKind;
  return {
      IDD_ZAEHLERDATEN,
      "Zählerdaten eingeben...",
      347,
      328,
      "MS Shell Dlg",
      8,
      {
          {IDCANCEL, K::PushButton, "Abbrechen", 7, 7, 83, 22},
          {1009, K::GroupBox, "Daten - Eingabe", 38, 42, 256, 279},
          {1000, K::PushButton, "Neuen Monat Eingeben", 90, 54, 119, 20},
          {1001,
           K::DropDownCombo,
           "",
           90,
           79,
           119,
           30,
           kVScroll | kInputEdges,
           {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
            "Oktober", "November", "Dezember"},
           0,
           "Monat"},
          {1002, K::Edit, "", 90, 112, 119, 14, kInput},
          {1003, K::Edit, "", 90, 145, 119, 14, kInput},
          {1015, K::Edit, "", 90, 189, 119, 14, kInput},
          {1004, K::Edit, "", 90, 221, 119, 14, kInput},
          {1006, K::PushButton, "Berechnen", 90, 249, 119, 23},
          {IDOK, K::DefPushButton, "Übernehmen", 209, 7, 131, 22},
          {1010, K::StaticText, "Zählerstand Monatsanfang", 105, 101, 87, 8, kStyleNone, {}, 1002},
          {1011, K::StaticText, "Zählerstand Monatsende", 107, 134, 81, 8, kStyleNone, {}, 1003},
          {1012, K::StaticText, "Preis pro kWh (€)", 121, 210, 59, 8, kStyleNone, {}, 1004},
          {1005, K::PushButton, "Falsche \n Monatseingabe \n löschen", 252, 122, 79, 33,
           kMultiLine | kHidden | kDisabled},
          {1013, K::StaticText, "Verbrauchte kWh", 61, 289, 58, 8, kStyleNone, {}, 1007},
          {1014,
           K::StaticText,
           "Kosten kWh + Monatliche Grundgebühr (€) ",
           138,
           289,
           142,
           8,
           kStyleNone,
           {},
           1008},
          {1007, K::Edit, "", 56, 300, 68, 14, kResult},
          {1008, K::Edit, "", 175, 300, 68, 14, kResult},
          {1028,
           K::StaticText,
           "Monatliche Grundgebühr (€)",
           104,
           178,
           92,
           8,
           kStyleNone,
           {},
           1015},
          {IDC_STATIC, K::EtchedHorzLine, "", 90, 170, 119, 1},
      },
  };
}

const std::map<int, DialogTemplate>& Templates() {
  static const std::map<int, DialogTemplate> templates = [] {
    std::map<int, DialogTemplate> all;
    for (DialogTemplate dialogTemplate : {MeterReadingTemplate()}) {
      const int id = dialogTemplate.id;
      all.emplace(id, std::move(dialogTemplate));
    }
    return all;
  }();
  return templates;
}

}  // namespace

const platform::DialogTemplate* FindDialogTemplate(int id) {
  const auto it = Templates().find(id);
  return it != Templates().end() ? &it->second : nullptr;
}

const platform::DialogTemplate& GetDialogTemplate(int id) {
  static const DialogTemplate empty;
  const DialogTemplate* found = FindDialogTemplate(id);
  return found != nullptr ? *found : empty;
}

void InstallDialogTemplates() {
  platform::SetDialogTemplateSource(&FindDialogTemplate);
}

}  // namespace resources
