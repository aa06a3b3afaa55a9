#include "CSwitchModeSettings.h"

#include "CZentaBoard.h"
