#pragma once
// The few calls the volume control makes on the ALSA mixer: one real implementation over
// libasound (CAlsaMixer) and fakes in tests. Channels are ALSA's simple-element channel numbers
// (0 front left, 1 front right, 2 rear left ... 8 rear centre).

class IAlsaMixer {
public:
    virtual ~IAlsaMixer() = default;
    // Looks up the simple element `name` with `index`; false when there is none.
    virtual bool FindElement(const char* name, unsigned index) = 0;
    // The calls below act on the element found; they fail or answer false without one.
    virtual bool GetPlaybackVolumeRange(long& minimum, long& maximum) = 0;
    virtual bool IsPlaybackMono() = 0;
    virtual bool HasPlaybackChannel(int channel) = 0;
    virtual bool HasPlaybackVolume() = 0;
    virtual bool GetPlaybackVolume(int channel, long& level) = 0;
    virtual bool SetPlaybackVolume(int channel, long level) = 0;
};
