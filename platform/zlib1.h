#pragma once
// Thin calls into zlib's one-shot compress and uncompress: the arguments go through unchanged
// and zlib's code comes back.

#include <zlib.h>

int zlib1_compress(Bytef* destination, uLongf* destinationLength, const Bytef* source,
                   uLong sourceLength);
int zlib1_uncompress(Bytef* destination, uLongf* destinationLength, const Bytef* source,
                     uLong sourceLength);
