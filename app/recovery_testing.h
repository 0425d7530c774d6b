#pragma once

// What tests may do to the recovery copies that a user cannot: make the
// timer tick when the test says so, and decide what the end that a
// termination signal asks for does.

#include <functional>

#include "app/recovery.h"

// Delivers one tick now; false when the timer is not running.
bool FireRecoveryTimerForTesting(CRecovery& recovery);
// The timer then ticks only through FireRecoveryTimerForTesting, never by the clock.
void SetRecoveryTimerOnDemandOnlyForTesting(bool onDemandOnly);
// Replaces the program's end after a termination signal; empty restores it.
void SetTerminationQuitForTesting(std::function<void()> quit);
