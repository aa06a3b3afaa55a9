#include "FarpaneProductIds.h"

bool IsFarpaneDriverlessPID(uint16_t pid)
{
    return pid == 0x0066 || pid == 0x0067;
}
