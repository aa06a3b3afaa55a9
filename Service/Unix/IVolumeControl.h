#pragma once
// A volume control on the interface scale 0 to 100.

class IVolumeControl {
public:
    virtual ~IVolumeControl() = default;
    // The current volume, or -1 when it cannot be read.
    virtual long GetVolume() = 0;
    // False when `volume` lies outside 0..100 or the control cannot be set.
    virtual bool SetVolume(long volume) = 0;
    virtual bool IsMuted() = 0;
    // Toggles: mutes an audible control, restores the level saved by the last mute otherwise.
    virtual bool Mute() = 0;
    virtual long GetMaxVolume() = 0;
    virtual long GetMinVolume() = 0;
};
