#pragma once
// The fixed waits of the orientation dialogs (GUI thread only).

#include "FixedWait.h"

namespace OrientDelay = FixedWait;
