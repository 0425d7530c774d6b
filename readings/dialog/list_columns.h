#pragma once

// The Zählerbuch's tables show every text whole: a column is as wide as its
// template says, or wider when a heading or a cell needs it.

namespace platform {
class ListControl;
}

// Widens the columns whose heading or cells do not fit; never narrows one,
// so that the table does not jump as rows come and go.
void FitColumnsToTexts(platform::ListControl& list);
