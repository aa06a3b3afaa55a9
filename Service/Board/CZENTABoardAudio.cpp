// The board's audio: volumes and mute flags of its speaker and headsets, the volume wheel, the
// board mute, and the rate limit of the notification bubbles the analysers ask for.

#include <algorithm>

#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "ServiceLog.h"
#include "WinTime.h"
#include "ZBrdSDK.h"

namespace {

constexpr int kSpeaker = ZBSDK_VOLUME_SPEAKER;
constexpr int kHeadsets = 4;
// The touch frames, whose report mode follows the board mute.
constexpr unsigned char kTouchFrameModels[] = {159, 162};
// How long a bubble of a type stays quiet after it was sent.
constexpr uint32_t kBubbleQuietMs = 30 * 60 * 1000;
constexpr uint32_t kShortBubbleQuietMs = 5 * 60 * 1000;
constexpr int kShortBubbleType = ZBSDK_BUBBLE_TEMPERATURE_CRITICAL;

bool IsAudioDevice(int device)
{
    return device >= 0 && device < CZENTABoard::kAudioDevices;
}

unsigned char Level(float fraction)
{
    const float clamped = std::min(1.0f, std::max(0.0f, fraction));
    return static_cast<unsigned char>(CZENTABoard::kMaxVolume * clamped);
}

}  // namespace

// --- volumes and mute ---

unsigned char CZENTABoard::GetVolume(int device) const
{
    return IsAudioDevice(device) ? m_volumes[device].load() : 0;
}

bool CZENTABoard::GetMute(int device) const
{
    return IsAudioDevice(device) && m_muted[device].load();
}

void CZENTABoard::SendSetVolumeControl(int device, float fraction)
{
    if (!IsAudioDevice(device))
        return;
    if (device == kSpeaker) {
        SendSetSpeakerVolumeControl(Level(fraction));
        return;
    }
    unsigned char headsets[kHeadsets];
    for (int i = 1; i <= kHeadsets; ++i)
        headsets[i - 1] = i == device ? Level(fraction) : m_volumes[i].load();
    SendSetHeadsetVolumeControl(headsets[0], headsets[1], headsets[2], headsets[3]);
}

void CZENTABoard::SendSetMuteVolumeControl(int device, bool mute)
{
    if (!IsAudioDevice(device))
        return;
    const float fraction = static_cast<float>(m_volumes[device].load()) / kMaxVolume;
    m_muted[device].store(mute);
    SendSetVolumeControl(device, mute ? 0.0f : fraction);
}

void CZENTABoard::OnVolumeControl(_ZBSDK_VOLUME_DEVICE device, unsigned char value)
{
    const int index = static_cast<int>(device);
    if (!IsAudioDevice(index))
        return;
    ZBrdSDK& registry = theApp_G.m_oldWndSDK;
    // A muted device that reports a level is muted no more; one that reports 0 stays muted, and
    // clients hear only of the change.
    if (m_muted[index].load()) {
        if (value == 0)
            return;
        m_muted[index].store(false);
        registry.SendMute(m_nBoardNumber, static_cast<ZBSDK_MUTE_DEVICE>(index), false);
    }
    m_volumes[index].store(value);
    registry.SendVolume(m_nBoardNumber, static_cast<ZBSDK_VOLUME_DEVICE>(index), static_cast<float>(value) / kMaxVolume);
}

void CZENTABoard::OnVolumeChange(short step)
{
    if (step == 0)
        return;
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Volume change %d", m_strFriendlyPortName.GetString(), step);
    // SetVolume keeps the fraction within 0..1.
    m_masterVolume.SetVolume(static_cast<float>(m_masterVolume.GetVolume() + step / 30.0));
}

void CZENTABoard::OnBoardMute()
{
    CServiceSettings& settings = ServiceSettings();
    const bool muted = settings.GetBoardMute(m_nBoardNumber);
    const unsigned char model = GetModelNumber();
    if (std::find(std::begin(kTouchFrameModels), std::end(kTouchFrameModels), model) != std::end(kTouchFrameModels))
        SetFPReportMode(static_cast<unsigned char>(muted ? 0 : settings.GetBoardCalvenneOutputReportMode(m_nBoardNumber)));
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendBoardMute(m_nBoardNumber, muted);
}

// --- bubbles ---

void CZENTABoard::SetTickSource(std::function<uint32_t()> ticks)
{
    std::lock_guard<std::mutex> guard(m_tickLock);
    m_tickSource = std::move(ticks);
}

uint32_t CZENTABoard::Ticks()
{
    std::lock_guard<std::mutex> guard(m_tickLock);
    return m_tickSource ? m_tickSource() : static_cast<uint32_t>(GetTickCount());
}

bool CZENTABoard::HandleBubbleNotification(_ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int a, int b)
{
    CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer;
    if (!server)
        return false;
    const int kind = static_cast<int>(type);
    const uint32_t quiet = kind == kShortBubbleType ? kShortBubbleQuietMs : kBubbleQuietMs;
    const uint32_t now = Ticks();
    {
        std::lock_guard<std::mutex> guard(m_bubbleLock);
        uint32_t& last = m_bubbleTimes[kind];
        if (last != 0 && now - last <= quiet)
            return false;
        last = now;
    }
    server->SendBubbleNotification(m_nBoardNumber, type, a, b);
    return true;
}
