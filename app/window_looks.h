#pragma once

// The window looks that the "Stil" menu offers (and the older ones a stored
// setting may still name): which visual manager a look command selects and
// the colour scheme the window then wears.

#include <QColor>
#include <QString>

// The drawing styles of the main window.
enum class VisualManager { Windows2000, OfficeXP, Windows, Office2003, VS2005, VS2008, Office2007 };

// The colour styles of the Office 2007 manager, numbered as the platform
// numbered them.
enum class Office2007Style { Blue = 0, Black = 1, Aqua = 2, Silver = 3 };

// The visual state a look command leaves behind.
struct WindowLook {
  VisualManager manager = VisualManager::Office2007;
  Office2007Style style = Office2007Style::Blue;  // kept when another manager is chosen
  bool smartDocking = false;
  bool xpThreeDTabs = false;  // the Windows manager's three-dimensional tabs

  bool operator==(const WindowLook&) const = default;
};

// Look command `id` as the look table says: 215 to 218 set the Office 2007
// colour style; 219 and every unknown id select the Office 2007 manager in
// the style chosen last; every id but 205 to 207 turns docking smart.
void SelectLook(unsigned id, WindowLook& look);

// The colour scheme (a palette among the resources) the look wears.
QString LookScheme(const WindowLook& look);
// The colour of the frame around the view in that look.
QColor LookFrameColor(const WindowLook& look);
