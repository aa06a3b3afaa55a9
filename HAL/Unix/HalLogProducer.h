#pragma once
// The device layer's log producer; no consumer until one is attached.

#include "ILogProducer.h"

// The level of the device layer's trace lines.
constexpr unsigned char kHalTraceLevel = 16;

extern ILogProducer halLogProducer_G;
