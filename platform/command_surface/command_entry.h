#pragma once

// The command surface's entries as data.

#include <QIcon>
#include <string>
#include <vector>

namespace platform {

// One entry of the command surface. Texts are UTF-8 and may carry a '&'
// mnemonic ("&&" is a literal ampersand).
struct CommandEntry {
  int id = 0;
  std::string text;
  std::string description;   // tooltip text; shown under the text when asked for
  std::string toolTipTitle;  // an entry without text: the short name its tooltip shows
  std::string keyTip;        // one character: Alt+key on the bar, the key alone in a menu
  std::string menuKeyTip;    // split entries: the key that opens subEntries
  QIcon icon;
  bool alwaysShowDescription = false;
  bool isLabel = false;  // a heading inside a menu; issues nothing
  // Non-empty makes a split entry: a click issues id, its arrow opens these.
  std::vector<CommandEntry> subEntries;
};

// Everything the surface shows, as data.
struct CommandSurfaceDefinition {
  std::string applicationButtonText;
  std::string applicationKeyTip;
  std::vector<CommandEntry> applicationMenu;
  CommandEntry exitEntry;  // the bottom panel of the application menu
  std::string recentLabel;
  int recentMax = 4;
  int recentWidth = 300;
  int recentFirstId = 0;  // the recent file at index i issues recentFirstId + i
  std::vector<CommandEntry> quickAccess;
  std::string styleMenuText;
  std::string styleKeyTip;
  std::vector<CommandEntry> styleEntries;  // shown with a radio mark on the checked one
  CommandEntry aboutButton;                // an icon at the right end; no text
};

}  // namespace platform
