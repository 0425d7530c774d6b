#pragma once

// A dialog described as data: its caption, size and font, and its controls in
// keyboard (tab) order, with positions and sizes in dialog units. The dialog
// base builds the window from this description.

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class ControlKind {
  PushButton,
  DefPushButton,  // the button that Enter presses
  GroupBox,
  StaticText,      // a label
  Edit,            // a single-line input box
  DropDownCombo,   // an editable combo box with a drop-down list
  EtchedHorzLine,  // a sunken horizontal line
  BlackFrameLine,  // a thin black line (a black frame one unit high)
  Picture,         // an image that the dialog sets when it opens
  ListView,        // a table with columns, rows selected as a whole
  DateField,       // a date "TT.MM.JJJJ" with a German calendar to pick it from
  CheckBox,        // a box the user ticks; its text names it
};

// Style bits of a control; they combine.
enum ControlStyle : unsigned {
  kStyleNone = 0,
  kCentered = 1u << 0,          // text centred horizontally
  kReadOnly = 1u << 1,          // an edit the user cannot change
  kHidden = 1u << 2,            // created invisible
  kDisabled = 1u << 3,          // created disabled
  kMultiLine = 1u << 4,         // a button whose text breaks at its line feeds
  kAutoHScroll = 1u << 5,       // an edit that scrolls when the text is longer than the box
  kVScroll = 1u << 6,           // a combo box list with a vertical scroll bar
  kSorted = 1u << 7,            // a combo box whose list is sorted
  kClientEdge = 1u << 8,        // a sunken border
  kStaticEdge = 1u << 9,        // a thin border
  kModalFrame = 1u << 10,       // a raised double border
  kSingleSelection = 1u << 11,  // a list view that selects one row at a time
  kRightAligned = 1u << 12,     // text aligned to the right
  kNotify = 1u << 13,           // a picture that the user clicks; it sends its id as a command
};

struct ControlTemplate {
  int id = -1;  // -1 for controls that nobody addresses
  ControlKind kind = ControlKind::StaticText;
  std::string text = {};             // UTF-8; '\n' breaks a multi-line button's text
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  unsigned style = kStyleNone;
  std::vector<std::string> items = {};  // a combo box's list, in order
  int buddy = 0;                        // for a label: the control it names
  std::string accessibleName = {};      // for a control without a label that names it
};

struct DialogTemplate {
  int id = 0;
  std::string caption = {};
  int cx = 0, cy = 0;  // client size in dialog units
  std::string fontFace = "MS Shell Dlg";
  int pointSize = 8;
  std::vector<ControlTemplate> controls = {};  // in tab order

  // nullptr when the dialog has no control with this id.
  const ControlTemplate* Find(int controlId) const;
};

// Where Dialog(int templateId) finds its template: the program installs its
// template table at start-up (the platform holds no templates of its own).
using DialogTemplateSource = std::function<const DialogTemplate*(int templateId)>;
void SetDialogTemplateSource(DialogTemplateSource source);
const DialogTemplate* FindDialogTemplate(int templateId);

}  // namespace platform
