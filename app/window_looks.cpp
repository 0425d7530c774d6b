#include "app/window_looks.h"

#include "resources/look_style_sheets.h"
#include "resources/resource.h"

namespace {

// Indexed by VisualManager; the Office 2007 manager takes its scheme from the
// colour style below. Each scheme's colours, the frame's too, are its palette
// among the resources.
const char* const kManagerSchemes[] = {
    "windows2000", "officexp", "windowsxp", "office2003", "vs2005", "vs2008",
};

// Indexed by Office2007Style.
const char* const kOffice2007Schemes[] = {"blue", "black", "aqua", "silver"};

const char* SchemeOf(const WindowLook& look) {
  if (look.manager == VisualManager::Office2007) {
    return kOffice2007Schemes[static_cast<int>(look.style)];
  }
  return kManagerSchemes[static_cast<int>(look.manager)];
}

}  // namespace

void SelectLook(unsigned id, WindowLook& look) {
  switch (id) {
    case ID_VIEW_APPLOOK_WIN_2000:
      look.manager = VisualManager::Windows2000;
      break;
    case ID_VIEW_APPLOOK_OFF_XP:
      look.manager = VisualManager::OfficeXP;
      break;
    case ID_VIEW_APPLOOK_WIN_XP:
      look.manager = VisualManager::Windows;
      look.xpThreeDTabs = true;
      break;
    case ID_VIEW_APPLOOK_OFF_2003:
      look.manager = VisualManager::Office2003;
      break;
    case ID_VIEW_APPLOOK_VS_2005:
      look.manager = VisualManager::VS2005;
      break;
    case ID_VIEW_APPLOOK_VS_2008:
      look.manager = VisualManager::VS2008;
      break;
    case ID_VIEW_APPLOOK_OFF_2007_BLUE:
    case ID_VIEW_APPLOOK_OFF_2007_BLACK:
    case ID_VIEW_APPLOOK_OFF_2007_SILVER:
    case ID_VIEW_APPLOOK_OFF_2007_AQUA: {
      static const Office2007Style kStyles[] = {Office2007Style::Blue, Office2007Style::Black,
                                                Office2007Style::Silver, Office2007Style::Aqua};
      look.style = kStyles[id - ID_VIEW_APPLOOK_OFF_2007_BLUE];
      look.manager = VisualManager::Office2007;
      break;
    }
    default:  // Windows 7 and any other id
      look.manager = VisualManager::Office2007;
      break;
  }
  // The classic looks up to Windows XP leave the docking mode alone.
  if (id < static_cast<unsigned>(ID_VIEW_APPLOOK_WIN_2000) ||
      id > static_cast<unsigned>(ID_VIEW_APPLOOK_WIN_XP)) {
    look.smartDocking = true;
  }
}

QString LookScheme(const WindowLook& look) {
  return QString::fromLatin1(SchemeOf(look));
}

QColor LookFrameColor(const WindowLook& look) {
  return resources::LookFrameColor(LookScheme(look));
}
