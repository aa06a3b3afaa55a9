// Volume and mute requests: a client's subscription to the volume and mute events, and new
// levels for the audio devices of boards whose controller has audio, announced to subscribers.
#include <cmath>

#include "CBoardZBSDKServer.h"
#include "CBoardZBSDKServerDevices.h"
#include "NewTCPHeedraApp.h"
#include "ServiceLog.h"

using sdkdevices::Checks;
using sdkdevices::WithBoard;

namespace {
// The speaker (0) and the four headset outputs.
constexpr int kAudioDevices = 5;

bool IsAudioDevice(int device)
{
    return device >= 0 && device < kAudioDevices;
}

// Whether the board has an object whose controller has audio.
bool HasAudio(int board)
{
    bool audio = false;
    WithBoard(board, Checks{}, [&](CZENTABoard& object) { audio = object.DoesSupportVolume(); });
    return audio;
}
}  // namespace

void CBoardZBSDKServer::OnSendVolumeMuteEvents(int clientId, bool on)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSendVolumeMuteEvents - id %d, on/off %d", clientId, on ? 1 : 0);
    ZBrdSDKLockAppData lock;
    auto* app = dynamic_cast<NewTCPHeedraApp*>(theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(clientId));
    if (app)
        app->SetSendVolumeMuteEvents(on);
}

void CBoardZBSDKServer::OnSetVolume(int clientId, int board, ZBSDK_VOLUME_DEVICE device, float volume)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSetVolume - id %d, board %d, device %d, volume %f", clientId, board,
               static_cast<int>(device), static_cast<double>(volume));
    // A volume that is no number would pass the clamp; a device outside the five is none.
    if (!IsAudioDevice(static_cast<int>(device)) || std::isnan(volume))
        return;
    const float level = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
    if (HasAudio(board))
        theApp_G.m_oldWndSDK.SendVolume(board, device, level);
}

void CBoardZBSDKServer::OnSetMute(int clientId, int board, ZBSDK_MUTE_DEVICE device, bool mute)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSetMute - id %d, board %d, device %d, on/off %d", clientId, board,
               static_cast<int>(device), mute ? 1 : 0);
    if (!IsAudioDevice(static_cast<int>(device)))
        return;
    if (HasAudio(board))
        theApp_G.m_oldWndSDK.SendMute(board, device, mute);
}
