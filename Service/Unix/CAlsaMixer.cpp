#include "CAlsaMixer.h"

#include <alsa/asoundlib.h>

#include <mutex>

namespace {

// A machine without a sound card is normal here: the library's own messages stay off stderr.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<IAlsaMixer> CAlsaMixer::Open(const char* card)
{
    static std::once_flag quiet;
    std::call_once(quiet, [] { snd_lib_error_set_handler(IgnoreAlsaError); });
    snd_mixer_t* mixer = nullptr;
    if (snd_mixer_open(&mixer, 0) < 0 || !mixer)
        return nullptr;
    if (snd_mixer_attach(mixer, card) < 0 || snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 ||
        snd_mixer_load(mixer) < 0) {
        snd_mixer_close(mixer);
        return nullptr;
    }
    return std::unique_ptr<IAlsaMixer>(new CAlsaMixer(mixer));
}

CAlsaMixer::~CAlsaMixer()
{
    snd_mixer_close(m_mixer);
}

bool CAlsaMixer::FindElement(const char* name, unsigned index)
{
    snd_mixer_selem_id_t* id = nullptr;
    if (snd_mixer_selem_id_malloc(&id) < 0)
        return false;
    snd_mixer_selem_id_set_name(id, name);
    snd_mixer_selem_id_set_index(id, index);
    m_element = snd_mixer_find_selem(m_mixer, id);
    snd_mixer_selem_id_free(id);
    return m_element != nullptr;
}

bool CAlsaMixer::GetPlaybackVolumeRange(long& minimum, long& maximum)
{
    return m_element && snd_mixer_selem_get_playback_volume_range(m_element, &minimum, &maximum) == 0;
}

bool CAlsaMixer::IsPlaybackMono()
{
    return m_element && snd_mixer_selem_is_playback_mono(m_element) != 0;
}

bool CAlsaMixer::HasPlaybackChannel(int channel)
{
    return m_element &&
           snd_mixer_selem_has_playback_channel(m_element, static_cast<snd_mixer_selem_channel_id_t>(channel)) != 0;
}

bool CAlsaMixer::HasPlaybackVolume()
{
    return m_element && snd_mixer_selem_has_playback_volume(m_element) != 0;
}

bool CAlsaMixer::GetPlaybackVolume(int channel, long& level)
{
    return m_element && snd_mixer_selem_get_playback_volume(
                            m_element, static_cast<snd_mixer_selem_channel_id_t>(channel), &level) == 0;
}

bool CAlsaMixer::SetPlaybackVolume(int channel, long level)
{
    return m_element && snd_mixer_selem_set_playback_volume(
                            m_element, static_cast<snd_mixer_selem_channel_id_t>(channel), level) == 0;
}
