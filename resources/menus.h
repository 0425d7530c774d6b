#pragma once

#include <string>
#include <vector>

// A menu as data: an item with an id is a command, an item with children a popup.
struct MenuItem {
  int id = 0;
  std::string text;
  std::vector<MenuItem> children;
};

// Menu 320: the chart's context menu, one popup with the popup "Daten löschen".
const MenuItem& ChartContextMenu();
