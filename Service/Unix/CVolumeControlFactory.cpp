#include "CVolumeControlFactory.h"

#include "CLinuxVolumeControl.h"

IVolumeControl* CVolumeControlFactory::CreateVolumeControl()
{
    return new CLinuxVolumeControl();
}
