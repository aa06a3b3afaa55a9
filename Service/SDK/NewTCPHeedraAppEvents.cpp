// What the registry fans out to a socket client: tools, buttons and the service's events.
#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "CServiceSettings.h"
#include "CZENTABoard.h"
#include "NewTCPHeedraApp.h"
#include "ServiceLog.h"
#include "ZBrdSDK.h"

namespace {
constexpr int kEventsEraser = 1;
constexpr int kToolChangeStandard = ZB_TCT_STANDARD;

// " <tool_meta_data .../>" for what the change carries; empty when it carries nothing.
CAtlString ToolMetaData(int board, int source, bool midStream, int contactIndex, _TOOL_MODE mode, bool automatic)
{
    CAtlString pieces;
    if (source == 1)
        pieces += L"source=\"tool contact\" ";
    else if (source == 2)
        pieces += L"source=\"pen tray\" ";
    else if (source == 3 || source == 4)
        pieces += L"source=\"software\" ";
    if (mode == 1)
        pieces += L"mode=\"finger\" ";
    else if (mode == 2)
        pieces += L"mode=\"pen\" ";
    else if (mode == 3)
        pieces += L"mode=\"eraser\" ";
    if (midStream)
        pieces += L"mid_stream=\"yes\" ";
    if (contactIndex > 0) {
        CAtlString pointer;
        pointer.Format(L"pointer_id=\"%d\" ", (contactIndex << 8) + board);
        pieces += pointer;
    }
    if (automatic)
        pieces += L"auto=\"yes\" ";
    return pieces.IsEmpty() ? pieces : CAtlString(L" <tool_meta_data ") + pieces + L"/>";
}
}  // namespace

int NewTCPHeedraApp::MapToSDKToolType(int tool)
{
    switch (tool) {
    case 0:
    case 16:
        return ZBSDK_TT_NO_TOOL;
    case 1:
    case 15:
        return ZBSDK_TT_ERASER;
    case 11:
        return ZBSDK_TT_LINE;
    case 12:
        return ZBSDK_TT_RECTANGLE;
    case 13:
        return ZBSDK_TT_CIRCLE;
    case 14:
        return 7;
    default:
        return ZBSDK_TT_PEN;
    }
}

void NewTCPHeedraApp::SendTool(CZENTABoard* board, int tool, int source, bool midStream, int contactIndex, bool force,
                               _TOOL_MODE mode, bool automatic)
{
    const int number = board ? board->GetBoardNumber() : 0;
    const unsigned char model = board ? board->GetModelNumber() : 0;
    if (!NewTool(number, tool, source, contactIndex, force, GetToolChangeFlag(m_toolChangeType), mode, model))
        return;
    CBoardZBSDKServer* server = SdkServer();
    if (!server)
        return;
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    // The floating tools count as projected.
    const bool projected = number == 0 || settings.GetBoardIsProjected(number);
    if (projected ? !ProjectedHeedra() : !NonProjHeedra())
        return;
    const int eraserSize = tool == kEventsEraser ? ZBrdSDK::GetEraserSize(board) : 0;
    if (static_cast<int>(m_toolChangeType) != kToolChangeStandard) {
        if (tool == kEventsEraser && number != 0 && settings.GetBoardOtherEraserSize(number) != eraserSize) {
            settings.SetBoardOtherEraserSize(number, eraserSize);
            settings.GenerateXMLFromToolSettings(number, kEventsEraser);
        } else if (tool == kEventsEraser && number == 0 && settings.GetFTToolWidth() != static_cast<unsigned long>(eraserSize)) {
            settings.SetFTToolWidth(static_cast<unsigned long>(eraserSize));
            settings.GenerateXMLFromFTToolSettings();
        }
        CAtlString text = number != 0 ? settings.GetToolXML(number, tool) : settings.GetFTToolXML();
        text += ToolMetaData(number, source, midStream, contactIndex, mode, automatic);
        server->SendToolXMLW(GetID(), number, text.GetString());
        return;
    }
    tagZBSDK_TOOL record;
    record.boardNumber = number;
    record.toolType = MapToSDKToolType(tool);
    record.width = tool == kEventsEraser ? eraserSize
                                   : number != 0 ? settings.GetBoardToolWidth(number, tool)
                                                 : static_cast<int>(settings.GetFTToolWidth());
    const unsigned long colour = number != 0 ? settings.GetBoardToolColor(number, tool) : settings.GetFTToolColor();
    record.colour = static_cast<uint32_t>(colour);
    record.fillColour = static_cast<uint32_t>(colour);
    const bool transparent =
        number != 0 ? settings.GetBoardToolIsTransparent(number, tool) : settings.GetFTToolTransparent();
    const bool filled = number != 0 ? settings.GetBoardToolIsFilled(number, tool) : settings.GetFTToolFilled();
    record.opacity = transparent ? 0.5f : 1.0f;
    record.fillOpacity = filled ? 1.0f : 0.0f;
    server->SendTool(GetID(), number, record);
}

void NewTCPHeedraApp::SendButton(unsigned short board, bool, unsigned short, unsigned short action)
{
    if (action != 0 && SdkServer())
        SdkServer()->SendButton(GetID(), board, CBoardZBSDKServer::MapServiceBtnActionToZBSDKBtnAction(action));
}

void NewTCPHeedraApp::SendHardwareChange(unsigned short)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->OnUpdateBoardSettings(GetID());
}

void NewTCPHeedraApp::SendDisplayChange()
{
    SendHardwareChange(0);
}

void NewTCPHeedraApp::SendDeviceCapability(int board, ZBSDK_BOARD_CAPABILITIES capability, int value)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendOnBoardCapabilities(GetID(), board, capability, value);
}

void NewTCPHeedraApp::SendKAVIOCalibGotoNextPt(int board)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendKAVIOCalibGotoNextPt(GetID(), board);
}

void NewTCPHeedraApp::SendKAVIOCalibError(int board, _ZBSDK_CALIBRATION_ERROR error)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendKAVIOCalibError(GetID(), board, static_cast<int>(error));
}

void NewTCPHeedraApp::SendCalibrateTargetColorChange(int board, int colour)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendCalibrateTargetColorChange(GetID(), board, colour);
}

void NewTCPHeedraApp::SendKAVIOCameraEnumerationState(int state)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendKAVIOCameraEnumerationState(GetID(), state);
}

void NewTCPHeedraApp::SendQBarButtonEvent(int button)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendQBarButtonEvent(GetID(), button);
}

void NewTCPHeedraApp::SendBringUpAcetate(bool up, int board, int tile)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendBringUpAcetateOnBoardOrTile(GetID(), up, board, tile);
}

bool NewTCPHeedraApp::SendXMLAnnot(const wchar_t* xml, int board)
{
    CBoardZBSDKServer* server = SdkServer();
    if (!GetIsMarker() || !xml || !server)
        return false;
    CAtlString text(xml);
    CAtlString tail;
    tail.Format(L" <board-number number=\"%d\" />", board);
    text += tail;
    server->SendXMLAnnotationW(GetID(), text.GetString());
    return true;
}

void NewTCPHeedraApp::SendVolume(int board, ZBSDK_VOLUME_DEVICE device, float level)
{
    if (m_sendVolumeMuteEvents && SdkServer())
        SdkServer()->SendVolume(GetID(), board, device, level);
}

void NewTCPHeedraApp::SendMute(int board, ZBSDK_MUTE_DEVICE device, bool muted)
{
    if (m_sendVolumeMuteEvents && SdkServer())
        SdkServer()->SendMute(GetID(), board, device, muted);
}
