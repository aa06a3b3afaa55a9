// A client's changed board-settings records: each masked field set, saved and announced to the
// router, then one display change for the whole message.
#include "CBoardZBSDKServer.h"
#include "SdkBoardAccess.h"
#include "ServiceLog.h"
#include "SettingsStore.h"
#include "ZBrdSDK.h"

namespace {

using sdkboards::NotifyRouter;
using sdkboards::WithBoardObject;
using Record = tagZBSDK_BOARD_SETTINGS;

constexpr int kOrientationBit = 0x4;

tagRECT ServiceRect(const int32_t sdk[4])
{
    tagRECT rect;
    CBoardZBSDKServer::SetTransformedDisplayRect(sdk, rect);
    return rect;
}

// The grid a client may store: not negative and at most the record's 80 points.
bool IsStorableGrid(int width, int height)
{
    return width >= 0 && height >= 0 && static_cast<long long>(width) * height <= ZBSDK_MAX_ORIENT_POINTS;
}

void ApplyOrientation(int board, const Record& record)
{
    const int width = record.orientPointsWidth;
    const int height = record.orientPointsHeight;
    if (!IsStorableGrid(width, height)) {
        ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK orientation points refused (board %d): %d x %d", board, width, height);
        return;
    }
    const int count = width * height;
    tagCORRECTINFO received[ZBSDK_MAX_ORIENT_POINTS] = {};
    for (int i = 0; i < count; ++i) {
        const tagZBSDK_ORIENT_PTS& p = record.orientPoints[i];
        received[i] = tagCORRECTINFO{p.X, p.Y, p.RX, p.RY};
    }
    CAtlString portName;
    // The settings file is written once, after the board-object lock is let go.
    SettingsBatch batch;
    const bool stored = WithBoardObject(board, [&](CZENTABoard& object) {
        CServiceSettings& s = ServiceSettings();
        s.SetBoardOrientationPoints(board, width, height, received, 0);
        object.LoadOrientData();
        object.ChooseHardwareAlignmentPoints();
        tagCORRECTINFO corrected[ZBSDK_MAX_ORIENT_POINTS] = {};
        object.EdgeCorrectPoints(received, count, corrected);
        s.SetBoardOrientationPoints(board, width, height, corrected, 0);
        s.SaveBoardOrientationPoints(board, 0);
        portName = object.GetFriendlyPortName();
    });
    batch.Finish();
    if (!stored)
        return;
    NotifyRouter(board, 52);
    ZBDEBUGLOG(ZBLOG_SERVICE, L"%s:  Veraze with %d points completed", portName.GetString(), count);
}

void ApplyFullScale(int board, const Record& record)
{
    CServiceSettings& s = ServiceSettings();
    tagFULLSCALECALDATA data;
    data.YOffset = record.fullScaleCalData[0];
    data.XOffset = record.fullScaleCalData[1];
    data.YSize = record.fullScaleCalData[2];
    data.XSize = record.fullScaleCalData[3];
    s.SetBoardFullScaleCalData(board, data);
    s.SaveBoardFullScaleCalData(board);
    if (!s.GetBoardIsSerialProtocol2(board))
        return;
    WithBoardObject(board, [&](CZENTABoard& object) {
        object.CSerialProtocol2StreamAnalyzer::SetFullScaleCalData(s.GetBoardFullScaleCalData(board));
        if (object.CSerialProtocol2StreamAnalyzer::IsManufacturingMode())
            object.CSerialProtocol2StreamAnalyzer::StartAlignmentDataTransferProcedure();
    });
}

void ApplyModelNumber(int board, const Record& record)
{
    // Only the running object takes it; nothing is saved.
    WithBoardObject(board, [&](CZENTABoard& object) {
        object.SetBoardModelNumber(record.modelNumber);
        object.OnModelNumber(CAtlString(), 0, record.modelNumber, true);
    });
}

struct MaskRule {
    int bit;
    void (*apply)(int board, const Record& record);
    int notice;  // 0: none
};

// In the order the bits are applied.
const MaskRule kMaskRules[] = {
    // The router takes the status as sent: the board's thread may write its own meanwhile.
    {0x1,
     [](int b, const Record& r) {
         theApp_G.m_boardRouter.SetBoardStatusFromClient(b, static_cast<BOARD_STATUS>(r.status));
     },
     0},
    {0x2,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardIsProjected(b, r.isProjected);
         ServiceSettings().SaveBoardIsProjected(b);
     },
     12},
    {kOrientationBit, ApplyOrientation, 0},
    {0x200,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardOrientPrecision(b, r.orientPrecision);
         ServiceSettings().SaveBoardOrientPrecision(b);
     },
     28},
    {0x8,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardDisplayRectangleIgnoreTiledMode(b, ServiceRect(r.displayRect));
         ServiceSettings().SaveBoardDisplayRectangleIgnoreTiledMode(b);
         NotifyRouter(b, 51);
         ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK set display rect (t, l, b, r) - %d, %d, %d, %d", r.displayRect[0],
                    r.displayRect[1], r.displayRect[2], r.displayRect[3]);
     },
     0},
    {0x10,
     [](int b, const Record& r) {
         wchar_t name[ZBSDK_DISPLAY_NAME_LENGTH] = {};
         ZBSDKCopyDisplayName(name, r.displayName);
         ServiceSettings().SetBoardDisplayName(b, CAtlString(name), 0);
         ServiceSettings().SaveBoardDisplayName(b, 0);
         NotifyRouter(b, 50);
         ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK set display name - %s", name);
     },
     0},
    {0x20,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardPenTrayStripRectangle(b, ServiceRect(r.penTrayStripRect));
         ServiceSettings().SaveBoardPenTrayStripRectangle(b);
         ServiceSettings().SetBoardPenTrayStripButtonCount(b, r.penTrayStripButtonCount);
         ServiceSettings().SaveBoardPenTrayStripButtonCount(b);
     },
     19},
    {0x40,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardDisplayStripRectangle(b, ServiceRect(r.displayStripRect));
         ServiceSettings().SaveBoardDisplayStripRectangle(b);
         ServiceSettings().SetBoardDisplayStripButtonCount(b, r.displayStripButtonCount);
         ServiceSettings().SaveBoardDisplayStripButtonCount(b);
     },
     20},
    {0x80,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardCustomStripRectangle(b, ServiceRect(r.customStripRect));
         ServiceSettings().SaveBoardCustomStripRectangle(b);
     },
     21},
    {0x100, ApplyFullScale, 0},
    {0x400,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardIsMouseAssistOn(b, r.isMouseAssistOn);
         ServiceSettings().SaveBoardIsMouseAssistOn(b);
     },
     39},
    {0x800,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardIsDoHover(b, r.isDoHover);
         ServiceSettings().SaveBoardIsDoHover(b);
     },
     31},
    {0x1000,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardDoubleClickZoneSize(b, r.doubleClickZoneSize);
         ServiceSettings().SaveBoardDoubleClickZoneSize(b);
     },
     27},
    {0x2000,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardMouseAssistDoubleClickEdge(b, r.mouseAssistDoubleClickEdge);
         ServiceSettings().SaveBoardMouseAssistDoubleClickEdge(b);
     },
     41},
    {0x4000,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardIsSwapHorizontal(b, r.isSwapHorizontal);
         ServiceSettings().SaveBoardIsSwapHorizontal(b);
     },
     13},
    {0x8000,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardIsSwapVertical(b, r.isSwapVertical);
         ServiceSettings().SaveBoardIsSwapVertical(b);
     },
     14},
    {0x10000,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardIsSwapAxis(b, r.isSwapAxis);
         ServiceSettings().SaveBoardIsSwapAxis(b);
     },
     15},
    {0x20000,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardIsSwapAuto(b, r.isSwapAuto);
         ServiceSettings().SaveBoardIsSwapAuto(b);
     },
     44},
    {0x40000,
     [](int b, const Record& r) {
         ServiceSettings().SetBoardGestureRecognition(b, r.isGestureRecognition);
         ServiceSettings().SaveBoardGestureRecognition(b);
         WithBoardObject(b, [&](CZENTABoard& object) { object.SetMouseGestures(r.isGestureRecognition); });
     },
     0},
    {0x80000, ApplyModelNumber, 0},
};

void ApplyRecord(const Record& record)
{
    const int board = record.boardNumber;
    for (const MaskRule& rule : kMaskRules) {
        if ((record.changeMask & rule.bit) == 0)
            continue;
        rule.apply(board, record);
        if (rule.notice != 0)
            NotifyRouter(board, rule.notice);
    }
}

}  // namespace

void CBoardZBSDKServer::OnBoardSettingsChange(std::list<tagZBSDK_BOARD_SETTINGS>* list)
{
    if (!list)
        return;
    for (const Record& record : *list)
        ApplyRecord(record);
    theApp_G.m_oldWndSDK.OnDisplayChange();
}
