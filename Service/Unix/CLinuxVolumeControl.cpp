#include "CLinuxVolumeControl.h"

#include "CAlsaMixer.h"

namespace {
const int kFrontLeft = 0;
const int kFrontRight = 1;
const int kFirstOtherChannel = 2;  // rear left; the others up to 8, rear centre
}  // namespace

CLinuxVolumeControl::CLinuxVolumeControl() : CLinuxVolumeControl(CAlsaMixer::Open("default")) {}

CLinuxVolumeControl::CLinuxVolumeControl(std::unique_ptr<IAlsaMixer> mixer) : m_mixer(std::move(mixer))
{
    if (m_mixer && m_mixer->FindElement("Master", 0))
        ReadElement();
}

CLinuxVolumeControl::~CLinuxVolumeControl() = default;

void CLinuxVolumeControl::ReadElement()
{
    m_hasElement = true;
    m_mixer->GetPlaybackVolumeRange(m_minimum, m_maximum);
    m_conversionFactor = static_cast<double>(m_maximum) / 100.0;
    // Un-muting a control never muted goes to the middle of the range.
    m_savedLevel = m_maximum == m_minimum ? m_maximum : m_minimum + (m_maximum - m_minimum) / 2;
    m_mono = m_mixer->IsPlaybackMono();
    for (int i = 0; i < 7; ++i)
        m_channelPresent[i] = m_mixer->HasPlaybackChannel(kFirstOtherChannel + i);
}

long CLinuxVolumeControl::GetVolume()
{
    if (!HasElement())
        return -1;
    const long level = GetLinuxVolume();
    return level < 0 ? -1 : ConvertLinuxToInterfaceVol(level);
}

bool CLinuxVolumeControl::SetVolume(long volume)
{
    if (static_cast<unsigned long>(volume) > 100 || !m_mixer)
        return false;
    return SetLinuxVolume(ConvertInterfaceToLinuxVol(volume));
}

bool CLinuxVolumeControl::IsMuted()
{
    return HasElement() && GetLinuxVolume() == m_minimum;
}

bool CLinuxVolumeControl::Mute()
{
    if (!m_mixer)
        return false;
    if (IsMuted()) {
        SetLinuxVolume(m_savedLevel);
    } else {
        m_savedLevel = GetLinuxVolume();
        SetLinuxVolume(m_minimum);
    }
    return true;
}

bool CLinuxVolumeControl::SetLinuxVolume(long level)
{
    if (level < m_minimum || level > m_maximum || !HasElement() || !m_mixer->HasPlaybackVolume())
        return false;
    m_mixer->SetPlaybackVolume(kFrontLeft, level);
    if (!m_mono)
        m_mixer->SetPlaybackVolume(kFrontRight, level);
    for (int i = 0; i < 7; ++i) {
        if (m_channelPresent[i])
            m_mixer->SetPlaybackVolume(kFirstOtherChannel + i, level);
    }
    return true;
}

long CLinuxVolumeControl::GetLinuxVolume()
{
    long level = -1;
    if (!HasElement() || !m_mixer->HasPlaybackVolume() || !m_mixer->GetPlaybackVolume(kFrontLeft, level))
        return -1;
    return level;
}

void CLinuxVolumeControl::GetLinuxRange(long& minimum, long& maximum)
{
    minimum = -1;
    maximum = -1;
    if (HasElement())
        m_mixer->GetPlaybackVolumeRange(minimum, maximum);
}

double CLinuxVolumeControl::GetConversionFactor()
{
    return HasElement() ? m_conversionFactor : -1.0;
}

long CLinuxVolumeControl::ConvertInterfaceToLinuxVol(long volume)
{
    if (!HasElement())
        return -1;
    return static_cast<long>(static_cast<double>(volume) * m_conversionFactor);
}

long CLinuxVolumeControl::ConvertLinuxToInterfaceVol(long level)
{
    // A maximum of 0 or below gives no scale to divide by.
    if (!HasElement() || m_conversionFactor <= 0.0)
        return -1;
    return static_cast<long>(static_cast<double>(level) / m_conversionFactor);
}
