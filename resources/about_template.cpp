/*
 * Builds the About box's template as a value, anew on each call: the title, the outer size, the
 * font and six controls. The two link pictures alone carry kNotify and ids of their own; of the
 * rest, three share IDC_STATIC and one is IDOK.
 */
#include "platform/dialogs/message_box.h"
#include "resources/resource.h"
#include "resources/template_parts.h"
#include "resources/version_texts.h"

namespace resources {

// The version line is joined from kVersion at each call.
platform::DialogTemplate AboutBoxTemplate() {
  using K = platform::ControlKind;
  using platform::kNotify;
  using platform::kStyleNone;
  // Order: id, title, size, font, point size, then the controls.
  return {
      IDD_ABOUTBOX,
      "Info über Wattimo",
      363,
      136,
      "MS Shell Dlg",
      8,
      {
          {IDC_STATIC, K::Picture, "", 14, 41, 20, 20, kStyleNone, {}, 0, "Wattimo"},
          {IDC_STATIC, K::StaticText, std::string("Wattimo, Version ") + kVersion, 48, 40, 127, 8},
          {IDC_STATIC, K::StaticText, kCopyright, 48, 50, 156, 8},
          {platform::IDOK, K::DefPushButton, "OK", 281, 7, 75, 22},
          {IDC_ABOUT_WEB_LINK,
           K::Picture,
           "",
           281,
           55,
           69,
           60,
           kNotify,
           {},
           0,
           "Webseite von Quendra"},
          {IDC_ABOUT_MAIL_LINK,
           K::Picture,
           "",
           15,
           92,
           217,
           23,
           kNotify,
           {},
           0,
           "E-Mail an Quendra Software"},
      },
  };
}

}  // namespace resources
