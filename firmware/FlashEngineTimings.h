#pragma once
// Every period and pause of the flash engine in one table, in milliseconds. The defaults are the
// device's; tests scale them down.

struct FlashEngineTimings {
    int findDeviceMs = 5000;             // step 1 outside a flash
    int findDeviceFlashingMs = 20000;    // step 1 during a flash
    int findDevicePauseMs = 2000;        // blocking pause before a search during a flash
    int queryMs = 2000;                  // steps 2 to 10, 18, 19
    int powerOverrideMs = 2000;          // step 11
    int rebootMs = 30000;                // step 12
    int rebootAppIdPauseMs = 3000;       // serial line: application id asked this long after a reboot
    int waitForDriverMs = 7000;          // step 13
    int waitForDriverLongMs = 10000;     // step 13 for boot loaders after 1.0.0.26
    int upgradeRequestMs = 10000;        // step 14
    int bootloaderConfirmMs = 2000;      // step 14 after the boot loader confirmation
    int filePointerMs = 4000;            // step 15
    int dataTransferMs = 8000;           // step 16, and step 17 for devices other than 0x58
    int acpChecksumMs = 16000;           // step 17 for device type 0x58
    int classicRepeatPauseMs = 1000;     // blocking pause before a repeated device-type query
    int dropConnectionPauseMs = 100;     // blocking pause between closing and deleting a connection
    int tessalyRebootPauseMs = 3000;     // the channel's pause after a reboot sent to device type 0x68

    // Every value times `factor`, at least 1 ms.
    FlashEngineTimings Scaled(double factor) const;
};
