#include "CDeviceRoots.h"

CDeviceRoots& SystemDeviceRoots()
{
    static CDeviceRoots roots;
    return roots;
}
