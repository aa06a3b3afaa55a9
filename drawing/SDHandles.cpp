#include "SDHandles.h"

const BYTEPtr NULL_BYTEPtr;
const SDGraphicsContextPtr NULL_SDGraphicsContextPtr;
const SDBitmapPtr NULL_SDBitmapPtr;
const SDBitmapArrayPtr NULL_SDBitmapArrayPtr;
const SDImagePtr NULL_SDImagePtr;
const SDBrushPtr NULL_SDBRUSH;
