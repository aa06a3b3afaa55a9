// Volume and mute requests: a client's subscription to the volume and mute events (with the
// current levels of the connected audio boards), new levels for the audio devices of boards whose
// controller has audio, sent to the controller and announced to subscribers; the device-state
// requests.
#include <cmath>
#include <vector>

#include "CBoardZBSDKServer.h"
#include "CBoardZBSDKServerDevices.h"
#include "NewTCPHeedraApp.h"
#include "ServiceLog.h"

using sdkdevices::Checks;
using sdkdevices::WithBoard;

namespace {
// The speaker and the four headset outputs.
constexpr int kVolumeDevices = ZBSDK_VOLUME_HEADSET_4 + 1;

bool IsVolumeDevice(int device)
{
    return device >= 0 && device < kVolumeDevices;
}

// Runs use(object) when the board has an object whose controller has audio; whether it ran.
template <class Use>
bool WithAudioBoard(int board, Use&& use)
{
    bool audio = false;
    WithBoard(board, Checks{}, [&](CZENTABoard& object) {
        audio = object.DoesSupportVolume();
        if (audio)
            use(object);
    });
    return audio;
}

// What a subscribing client is told of one board: its five levels and its speaker's mute flag.
struct BoardAudio {
    int board = 0;
    float levels[kVolumeDevices] = {};
    bool speakerMuted = false;
};

// The audio of every connected board whose controller has audio.
std::vector<BoardAudio> ConnectedAudio()
{
    std::vector<BoardAudio> boards;
    const int count = theApp_G.m_serviceSettings.GetBoardCount();
    for (int board = 1; board <= count; ++board) {
        if (theApp_G.m_serviceSettings.GetBoardStatus(board) != BOARD_STATUS_OPEN)
            continue;
        WithAudioBoard(board, [&](CZENTABoard& object) {
            BoardAudio audio;
            audio.board = board;
            for (int device = 0; device < kVolumeDevices; ++device)
                audio.levels[device] = static_cast<float>(object.GetVolume(device)) / CZENTABoard::kMaxVolume;
            audio.speakerMuted = object.GetMute(ZBSDK_MUTE_SPEAKER);
            boards.push_back(audio);
        });
    }
    return boards;
}
}  // namespace

void CBoardZBSDKServer::OnSendVolumeMuteEvents(int clientId, bool on)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSendVolumeMuteEvents - id %d, on/off %d", clientId, on ? 1 : 0);
    // Read before the application lock is taken: the board lock is never taken inside it.
    const std::vector<BoardAudio> boards = on ? ConnectedAudio() : std::vector<BoardAudio>{};
    ZBrdSDKLockAppData lock;
    auto* app = dynamic_cast<NewTCPHeedraApp*>(theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(clientId));
    if (!app)
        return;
    app->SetSendVolumeMuteEvents(on);
    for (const BoardAudio& audio : boards) {
        for (int device = 0; device < kVolumeDevices; ++device)
            app->SendVolume(audio.board, static_cast<ZBSDK_VOLUME_DEVICE>(device), audio.levels[device]);
        app->SendMute(audio.board, ZBSDK_MUTE_SPEAKER, audio.speakerMuted);
    }
}

void CBoardZBSDKServer::OnSetVolume(int clientId, int board, ZBSDK_VOLUME_DEVICE device, float volume)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSetVolume - id %d, board %d, device %d, volume %f", clientId, board,
               static_cast<int>(device), static_cast<double>(volume));
    // A volume that is no number would pass the clamp; a device outside the five is none.
    if (!IsVolumeDevice(static_cast<int>(device)) || std::isnan(volume))
        return;
    const float level = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
    if (WithAudioBoard(board, [&](CZENTABoard& object) { object.SendSetVolumeControl(static_cast<int>(device), level); }))
        theApp_G.m_oldWndSDK.SendVolume(board, device, level);
}

void CBoardZBSDKServer::OnSetMute(int clientId, int board, ZBSDK_MUTE_DEVICE device, bool mute)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSetMute - id %d, board %d, device %d, on/off %d", clientId, board,
               static_cast<int>(device), mute ? 1 : 0);
    if (!IsVolumeDevice(static_cast<int>(device)))
        return;
    if (WithAudioBoard(board, [&](CZENTABoard& object) { object.SendSetMuteVolumeControl(static_cast<int>(device), mute); }))
        theApp_G.m_oldWndSDK.SendMute(board, device, mute);
}

void CBoardZBSDKServer::OnGetBatteryStateUpdate(int board)
{
    WithBoard(board, Checks{}, [](CZENTABoard& object) { object.OnGetBatteryStateUpdate(); });
}

void CBoardZBSDKServer::OnStylusTipConfigChange(int board, int configuration)
{
    WithBoard(board, Checks{}, [&](CZENTABoard& object) { object.OnStylusTipConfigChange(configuration); });
}

void CBoardZBSDKServer::OnGetStylusTipStateUpdate(int board)
{
    WithBoard(board, Checks{}, [](CZENTABoard& object) { object.OnGetStylusTipStateUpdate(); });
}

void CBoardZBSDKServer::OnGetFulcraStateUpdate(int board)
{
    WithBoard(board, Checks{}, [](CZENTABoard& object) { object.OnGetFulcraStateUpdate(); });
}
