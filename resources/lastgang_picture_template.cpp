// The Lastgang's pictures: "Drucken" and "Schließen" above, the picture
// below; the day curve also has "Leistung in kW" and moves by ← and →.
#include "platform/dialogs/message_box.h"
#include "resources/resource.h"
#include "resources/template_parts.h"

namespace resources {

platform::DialogTemplate LastgangPictureTemplate(int id) {
  using K = platform::ControlKind;
  using namespace platform;  // the style bits
  const bool day = id == IDD_LG_TAGESVERLAUF;
  const char* caption = day ? "Tagesverlauf" : id == IDD_LG_JAHRESBILD ? "Jahresbild" : "Grundlast";
  DialogTemplate dialogTemplate{
      id,
      caption,
      460,
      290,
      "MS Shell Dlg",
      8,
      {
          {IDC_LG_PICTURE_PRINT, K::PushButton, "Drucken", 7, 7, 80, 20},
          {IDOK, K::DefPushButton, "Schließen", 373, 7, 80, 20},
          {IDC_STATIC,
           K::StaticText,
           day ? "Tagesverlauf (← und → wechseln den Tag):" : caption,
           7,
           34,
           446,
           8,
           kStyleNone,
           {},
           IDC_LG_PICTURE},
          {IDC_LG_PICTURE, K::Picture, "", 7, 46, 446, 223, kStyleNone},
          {IDCANCEL, K::PushButton, "Schließen", 440, 7, 13, 20, kHidden | kDisabled},
      },
  };
  if (day)
    dialogTemplate.controls.insert(
        dialogTemplate.controls.begin() + 1,
        {IDC_LG_PICTURE_KW, K::CheckBox, "Leistung in kW", 100, 11, 100, 12});
  return dialogTemplate;
}

}  // namespace resources
