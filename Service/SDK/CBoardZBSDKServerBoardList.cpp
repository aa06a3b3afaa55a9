// The board settings list: built from the service settings and the board objects, sent to one
// client or to all.
#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "CServiceSettings.h"
#include "CZENTABoard.h"

namespace {

tagZBSDK_BOARD_SETTINGS BoardRecord(CServiceSettings& settings, int board)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.changeMask = 0;
    record.boardNumber = board;
    CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board);
    record.modelNumber = object ? object->GetModelNumber() : 0;
    record.status = static_cast<ZB_BOARD_STATUS>(settings.GetBoardStatus(board));
    record.isProjected = settings.GetBoardIsProjected(board);
    record.isMouseAssistOn = settings.GetBoardIsMouseAssistOn(board);
    record.isDoHover = settings.GetBoardIsDoHover(board);
    record.doubleClickZoneSize = settings.GetBoardDoubleClickZoneSize(board);
    record.mouseAssistDoubleClickEdge = settings.GetBoardMouseAssistDoubleClickEdge(board);
    record.isSwapHorizontal = settings.GetBoardIsSwapHorizontal(board);
    record.isSwapVertical = settings.GetBoardIsSwapVertical(board);
    record.isSwapAxis = settings.GetBoardIsSwapAxis(board);
    record.isSwapAuto = settings.GetBoardIsSwapAuto(board);
    record.orientPrecision = settings.GetBoardOrientPrecision(board);

    int width = 0, height = 0;
    tagCORRECTINFO points[ZBSDK_MAX_ORIENT_POINTS] = {};
    settings.GetBoardOrientationPoints(board, &width, &height, points, 0);
    record.orientPointsWidth = width;
    record.orientPointsHeight = height;
    const int count = ZBSDKOrientPointCount(height, width);
    for (int i = 0; i < count; ++i)
        record.orientPoints[i] = tagZBSDK_ORIENT_PTS{points[i].x, points[i].y, points[i].rx, points[i].ry};

    CBoardZBSDKServer::GetTransformedDisplayRect(settings.GetBoardDisplayRectangleIgnoreTiledMode(board),
                                                 record.displayRect);
    const CAtlString name = settings.GetBoardDisplayName(board, 0);
    ZBSDKCopyDisplayName(record.displayName, static_cast<const wchar_t*>(name));
    CBoardZBSDKServer::GetTransformedDisplayRect(settings.GetBoardPenTrayStripRectangle(board),
                                                 record.penTrayStripRect);
    CBoardZBSDKServer::GetTransformedDisplayRect(settings.GetBoardDisplayStripRectangle(board),
                                                 record.displayStripRect);
    CBoardZBSDKServer::GetTransformedDisplayRect(settings.GetBoardCustomStripRectangle(board),
                                                 record.customStripRect);
    record.penTrayStripButtonCount = settings.GetBoardPenTrayStripButtonCount(board);
    record.displayStripButtonCount = settings.GetBoardDisplayStripButtonCount(board);
    const tagFULLSCALECALDATA calibration = settings.GetBoardFullScaleCalData(board);
    record.fullScaleCalData[0] = calibration.YOffset;
    record.fullScaleCalData[1] = calibration.XOffset;
    record.fullScaleCalData[2] = calibration.YSize;
    record.fullScaleCalData[3] = calibration.XSize;
    record.isGestureRecognition = settings.GetBoardGestureRecognition(board);
    return record;
}

}  // namespace

void BuildBoardSettingsList(CServiceSettings& settings, std::list<tagZBSDK_BOARD_SETTINGS>& list)
{
    list.clear();
    // The count is read again for every record: boards may come and go meanwhile.
    for (int board = 1; board <= settings.GetBoardCount(); ++board)
        list.push_back(BoardRecord(settings, board));
}

void CBoardZBSDKServer::OnGetUpdatedBoardSettingsList(std::list<tagZBSDK_BOARD_SETTINGS>& list)
{
    BuildBoardSettingsList(theApp_G.m_serviceSettings, list);
}

void CBoardZBSDKServer::OnUpdateBoardSettings(int clientId)
{
    std::list<tagZBSDK_BOARD_SETTINGS> list;
    OnGetUpdatedBoardSettingsList(list);
    SendBoardSettingsChange(clientId, list);
}

void CBoardZBSDKServer::OnUpdateDisplay()
{
    std::list<tagZBSDK_BOARD_SETTINGS> list;
    OnGetUpdatedBoardSettingsList(list);
    SendBoardSettingsChange(list);
}

void CBoardZBSDKServer::GetTransformedDisplayRect(const tagRECT& rect, int32_t sdk[4])
{
    sdk[0] = rect.top;
    sdk[1] = rect.left;
    sdk[2] = rect.bottom;
    sdk[3] = rect.right;
}

void CBoardZBSDKServer::SetTransformedDisplayRect(const int32_t sdk[4], tagRECT& rect)
{
    rect.left = sdk[1];
    rect.top = sdk[0];
    rect.right = sdk[3];
    rect.bottom = sdk[2];
}
