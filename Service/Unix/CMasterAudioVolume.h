#pragma once
// The master audio volume as a fraction from 0.0 to 1.0, over the platform's volume control.
// Each board object holds its own; it is used from one thread at a time.

#include <boost/shared_ptr.hpp>

#include "IVolumeControl.h"

class CMasterAudioVolume {
public:
    // Creates the control through the factory and keeps its maximum.
    CMasterAudioVolume();
    // Uses the given control (may be null: then every call does nothing).
    explicit CMasterAudioVolume(boost::shared_ptr<IVolumeControl> control);
    virtual ~CMasterAudioVolume();

    // 0.0 without a control or with a maximum of 0; else the control's volume / maximum.
    double GetVolume();
    // Clamps `fraction` to 0..1 and sets maximum x fraction, truncated.
    void SetVolume(float fraction);

    static boost::shared_ptr<IVolumeControl> CreateVolumeControl();

private:
    boost::shared_ptr<IVolumeControl> m_control;
    long m_maximum = 0;
};
