#pragma once
// The volume control over the "Master" playback element of the default ALSA card. Interface
// volume v (0..100) maps to the mixer level v x (playback maximum / 100), truncated.
// Without a mixer (no sound card) or without a "Master" element every call fails (-1, false)
// and changes nothing.

#include <memory>

#include "IAlsaMixer.h"
#include "IVolumeControl.h"

class CLinuxVolumeControl : public IVolumeControl {
public:
    // Opens the default card's mixer.
    CLinuxVolumeControl();
    // Over the given mixer; null stands for a mixer that could not be opened.
    explicit CLinuxVolumeControl(std::unique_ptr<IAlsaMixer> mixer);
    ~CLinuxVolumeControl() override;

    long GetVolume() override;
    bool SetVolume(long volume) override;
    // Whether the front-left level is the minimum.
    bool IsMuted() override;
    // Toggle; true whenever the mixer is open.
    bool Mute() override;
    long GetMaxVolume() override { return 100; }
    long GetMinVolume() override { return 0; }

    // On the mixer's own scale. Set: false outside minimum..maximum or without a playback volume;
    // sets front left, front right (unless mono) and every other present channel.
    bool SetLinuxVolume(long level);
    // Front-left level; -1 without an element with a playback volume.
    long GetLinuxVolume();
    // Both -1 without an element.
    void GetLinuxRange(long& minimum, long& maximum);
    // Playback maximum / 100; -1.0 without an element.
    double GetConversionFactor();
    // Truncated; -1 without an element.
    long ConvertInterfaceToLinuxVol(long volume);
    long ConvertLinuxToInterfaceVol(long level);

private:
    void ReadElement();
    bool HasElement() const { return m_mixer && m_hasElement; }

    double m_conversionFactor = -1.0;
    bool m_mono = false;
    long m_savedLevel = 0;    // restored by un-muting
    long m_minimum = 0;
    long m_maximum = 0;
    bool m_channelPresent[7] = {};  // channels 2 to 8
    std::unique_ptr<IAlsaMixer> m_mixer;  // null when it could not be opened
    bool m_hasElement = false;            // "Master" found
};
