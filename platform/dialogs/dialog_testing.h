#pragma once

// What tests may do to a dialog that a user cannot: make its timers tick
// when the test says so.

#include "platform/dialogs/dialog.h"

namespace platform::testing {

// Delivers one tick of a running timer of the open dialog now; false when the
// timer is not running (or the dialog is not open).
bool FireTimer(Dialog& dialog, int id);
// Timers then tick only through FireTimer, never by the clock.
void SetTimersOnDemandOnly(bool onDemandOnly);

}  // namespace platform::testing
