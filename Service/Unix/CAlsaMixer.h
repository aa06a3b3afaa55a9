#pragma once
// The mixer of one sound card over libasound.

#include <memory>

#include "IAlsaMixer.h"

struct _snd_mixer;
struct _snd_mixer_elem;

class CAlsaMixer : public IAlsaMixer {
public:
    // Opens the mixer, attaches `card`, registers the simple element class and loads the
    // elements; null when any of these fails (no sound card).
    static std::unique_ptr<IAlsaMixer> Open(const char* card);
    ~CAlsaMixer() override;
    CAlsaMixer(const CAlsaMixer&) = delete;
    CAlsaMixer& operator=(const CAlsaMixer&) = delete;

    bool FindElement(const char* name, unsigned index) override;
    bool GetPlaybackVolumeRange(long& minimum, long& maximum) override;
    bool IsPlaybackMono() override;
    bool HasPlaybackChannel(int channel) override;
    bool HasPlaybackVolume() override;
    bool GetPlaybackVolume(int channel, long& level) override;
    bool SetPlaybackVolume(int channel, long level) override;

private:
    explicit CAlsaMixer(_snd_mixer* mixer) : m_mixer(mixer) {}

    _snd_mixer* m_mixer;
    _snd_mixer_elem* m_element = nullptr;
};
