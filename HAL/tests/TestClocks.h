#pragma once
// Clocks for device-layer tests: the scaled and the manual clock, both from testing/.

#include "ManualClock.h"
#include "ScaledClock.h"
