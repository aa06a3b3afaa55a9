#include "HalLogProducer.h"

ILogProducer halLogProducer_G;
