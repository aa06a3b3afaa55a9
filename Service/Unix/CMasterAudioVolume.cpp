#include "CMasterAudioVolume.h"

#include <algorithm>

#include "CVolumeControlFactory.h"

CMasterAudioVolume::CMasterAudioVolume() : CMasterAudioVolume(CreateVolumeControl()) {}

CMasterAudioVolume::CMasterAudioVolume(boost::shared_ptr<IVolumeControl> control)
    : m_control(std::move(control)), m_maximum(m_control ? m_control->GetMaxVolume() : 0)
{
}

CMasterAudioVolume::~CMasterAudioVolume() = default;

double CMasterAudioVolume::GetVolume()
{
    if (!m_control || m_maximum == 0)
        return 0.0;
    const long volume = m_control->GetVolume();
    // A control that cannot be read answers -1: no volume.
    if (volume < 0)
        return 0.0;
    return static_cast<double>(volume) / static_cast<double>(m_maximum);
}

void CMasterAudioVolume::SetVolume(float fraction)
{
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (m_control)
        m_control->SetVolume(static_cast<long>(static_cast<float>(m_maximum) * fraction));
}

boost::shared_ptr<IVolumeControl> CMasterAudioVolume::CreateVolumeControl()
{
    return boost::shared_ptr<IVolumeControl>(CVolumeControlFactory::CreateVolumeControl());
}
