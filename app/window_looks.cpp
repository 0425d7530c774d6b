#include "app/window_looks.h"

#include "resources/resource.h"

namespace {

struct SchemeRow {
  const char* scheme;
  QRgb frame;
};

// Indexed by VisualManager; the Office 2007 manager takes its row from the
// colour style below.
const SchemeRow kManagerSchemes[] = {
    {"windows2000", 0xd4d0c8}, {"officexp", 0xa7a69d}, {"windowsxp", 0x0054e3},
    {"office2003", 0x3b619c},  {"vs2005", 0x8a867a},   {"vs2008", 0x5b76a2},
};

// Indexed by Office2007Style.
const SchemeRow kOffice2007Schemes[] = {
    {"blue", 0xa5c3e8},
    {"black", 0x2b2b2b},
    {"aqua", 0x7fb7c8},
    {"silver", 0xb9bec6},
};

const SchemeRow& RowOf(const WindowLook& look) {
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
  return QString::fromLatin1(RowOf(look).scheme);
}

QColor LookFrameColor(const WindowLook& look) {
  return QColor::fromRgb(RowOf(look).frame);
}
