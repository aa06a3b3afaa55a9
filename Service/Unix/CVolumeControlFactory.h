#pragma once
// Makes the platform's volume control.

#include "IVolumeControl.h"

class CVolumeControlFactory {
public:
    // A new CLinuxVolumeControl on the default sound card; the caller owns it.
    static IVolumeControl* CreateVolumeControl();
};
