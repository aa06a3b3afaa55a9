#pragma once
// The theme colours of the markup views and their painters, as ARGB values.

#include "SDTypes.h"

extern const Color CLR_WHITE;
extern const Color CLR_BLACK;
extern const Color CLR_EMBERON_LIGHT;
extern const Color CLR_EMBERON_SHADOW;
extern const Color CLR_EMBERON_DARKSHADOW;
extern const Color CLR_EMBERON_FT_BORDER;
