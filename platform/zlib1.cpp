#include "zlib1.h"

int zlib1_compress(Bytef* destination, uLongf* destinationLength, const Bytef* source,
                   uLong sourceLength)
{
    return compress(destination, destinationLength, source, sourceLength);
}

int zlib1_uncompress(Bytef* destination, uLongf* destinationLength, const Bytef* source,
                     uLong sourceLength)
{
    return uncompress(destination, destinationLength, source, sourceLength);
}
