// The numbered board settings: one rule per integer setting (set and save, router notice, what a
// read answers) and the camera board's aspect ratio as the one double setting.
#include <memory>
#include <type_traits>

#include "CBoardZBSDKServer.h"
#include "CDunlowBoard.h"
#include "CMultiPointContactHandler.h"
#include "SdkBoardAccess.h"
#include "ServiceLog.h"

namespace {

using sdkboards::NotifyRouter;
using sdkboards::WithBoardObject;

constexpr int kLastIntSetting = ZBSDK_BIS_IS_SERIAL_PROTOCOL_2;
constexpr int kEveryBoard = -1;

struct IntSetting {
    void (*set)(int board, unsigned int value);  // null: accepted and ignored
    unsigned int (*get)(int board);              // null: reads 0
    int notice;                                  // router notice after the set; 0: none
};

template <typename T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;

// A value setting and a flag setting (stored as true for any value but 0, read back as 1 or 0).
#define ZB_VALUE(Stem)                                                                      \
    [](int b, unsigned int v) {                                                             \
        ServiceSettings().Set##Stem(b, static_cast<Plain<decltype(ServiceSettings().Get##Stem(b))>>(v));  \
        ServiceSettings().Save##Stem(b);                                                           \
    },                                                                                      \
        [](int b) { return static_cast<unsigned int>(ServiceSettings().Get##Stem(b)); }
#define ZB_FLAG(Stem)                                       \
    [](int b, unsigned int v) {                             \
        ServiceSettings().Set##Stem(b, v != 0);                    \
        ServiceSettings().Save##Stem(b);                           \
    },                                                      \
        [](int b) { return ServiceSettings().Get##Stem(b) ? 1u : 0u; }

// The port record with one field replaced (the byte fields take the low 8 bits).
template <typename Field>
void SetPortField(int board, Field tagPORTINFO::*field, unsigned int value)
{
    tagPORTINFO port = ServiceSettings().GetBoardPortInfo(board);
    port.*field = static_cast<Field>(value);
    ServiceSettings().SetBoardPortInfo(board, port);
    ServiceSettings().SaveBoardPortInfo(board);
}
#define ZB_PORT(Field)                                                          \
    [](int b, unsigned int v) { SetPortField(b, &tagPORTINFO::Field, v); },     \
        [](int b) { return static_cast<unsigned int>(ServiceSettings().GetBoardPortInfo(b).Field); }

void SetMute(int board, unsigned int value)
{
    ServiceSettings().SetBoardMute(board, value != 0);
    ServiceSettings().SaveBoardMute(board);
    // The contacts read the mute from the pointer snapshot: without a fresh one a locked board still touches.
    WithBoardObject(board, [](CZENTABoard& object) {
        object.ReloadPointerSettings();
        object.OnBoardMute();
    });
}

unsigned int PenTrayPresent(int board)
{
    unsigned int present = 1;
    if (ServiceSettings().GetBoardIsSerialProtocol2(board))
        WithBoardObject(board, [&](CZENTABoard& object) { present = object.GetPentrayExists() ? 1 : 0; });
    return present;
}

// The low byte as a signed value (-1 stays -1).
int SignExtended8(int value)
{
    return static_cast<int8_t>(value & 0xFF);
}

// The large-wall group's step after one of its settings changed.
template <typename Step>
void WithDunlowGroup(int board, Step step)
{
    std::shared_ptr<CDunlowBoard> group = theApp_G.m_boardRouter.GetDunlowBoard();
    if (group)
        step(group, board);
}

void UpdateResiduals(const std::shared_ptr<CDunlowBoard>& group, int)
{
    group->UpdateTriangulationResiduals();
}

void SetFourTouchMode(int board, unsigned int value)
{
    ServiceSettings().SetBoardEnable4TouchMode(board, value != 0);
    ServiceSettings().SaveBoardEnable4TouchMode(board);
    WithBoardObject(board, [](CZENTABoard& object) { object.Update4TouchMode(); });
}

// Indexed by the setting's number.
const IntSetting kIntSettings[kLastIntSetting + 1] = {
    /* 0 */ {ZB_VALUE(BoardColinearThreshold), 36},
    /* 1 */ {ZB_VALUE(BoardDeadZone), 36},
    /* 2 */ {ZB_VALUE(BoardPoint1Timeout), 36},
    /* 3 */ {ZB_VALUE(BoardPoint2Timeout), 36},
    /* 4 */ {ZB_VALUE(BoardHeadRejection), 36},
    /* 5 */ {ZB_VALUE(DragAssistDelayTime), 47},
    /* 6 */ {ZB_VALUE(DragAssistMaxGap), 48},
    /* 7 */ {ZB_VALUE(DragAssistMinGap), 49},
    /* 8 */ {ZB_FLAG(DragAssistEnable), 46},
    /* 9 */ {ZB_VALUE(BoardContactDelay), 5},
    /* 10 */ {ZB_FLAG(BoardIsDoubleClickAssistOn), 40},
    /* 11 */ {ZB_VALUE(BoardNoiseThreshold), 2},
    /* 12 */ {ZB_VALUE(BoardQC7NoiseThreshold), 1},
    /* 13 */ {ZB_VALUE(BoardPointsPerSecond), 4},
    /* 14 */ {ZB_VALUE(BoardQC7PointsPerSecond), 3},
    /* 15 */ {ZB_VALUE(BoardSampleDelay), 8},
    /* 16 */ {ZB_VALUE(BoardQC7SampleDelay), 7},
    /* 17 */ {ZB_VALUE(BoardStabDelay), 9},
    /* 18 */ {ZB_VALUE(BoardStepSize), 6},
    /* 19 */ {ZB_VALUE(BoardDisplayDelayTime), 42},
    /* 20 */ {ZB_FLAG(BoardDisplayForceOff), 43},
    /* 21 */ {ZB_FLAG(BoardIsAutoDetectCommState), 32},
    /* 22 */ {ZB_FLAG(BoardIsDoChecksum), 33},
    /* 23 */ {ZB_FLAG(BoardIsDoPNPEnumerate), 34},
    /* 24 */ {ZB_FLAG(BoardIsDoRTSReset), 29},
    /* 25 */ {nullptr, nullptr, 0},
    /* 26 */ {ZB_FLAG(BoardIsSwitchTo8N1), 30},
    /* 27 */ {ZB_FLAG(BoardIsPlayStripClick), 24},
    /* 28 */ {ZB_VALUE(BoardIsVerifyBluetoothConnection), 0},
    /* 29 */ {nullptr, [](int b) { return static_cast<unsigned int>(ServiceSettings().GetBoardAspectRatio(b)); }, 0},
    /* 30 */ {ZB_FLAG(BoardEdgeOrientEnable), 55},
    /* 31 */ {ZB_PORT(BaudRate), 0},
    /* 32 */ {ZB_PORT(Parity), 0},
    /* 33 */ {ZB_PORT(ByteSize), 0},
    /* 34 */ {ZB_PORT(StopBits), 0},
    /* 35 */ {ZB_PORT(FlowControl), 0},
    /* 36 */ {ZB_VALUE(BoardSkyquillTemplate), 0},
    /* 37 */ {ZB_VALUE(BoardSkyquillCenterColor), 0},
    /* 38 */ {ZB_VALUE(BoardSkyquillBorderColor), 0},
    /* 39 */ {ZB_VALUE(BoardSkyquillBackgroundColor), 0},
    /* 40 */
    {[](int b, unsigned int v) {
         if (ServiceSettings().GetBoardIsWirelessSlate(b))
             SetMute(b, v);
     },
     [](int b) { return ServiceSettings().GetBoardMute(b) ? 1u : 0u; }, 0},
    /* 41 */ {nullptr, PenTrayPresent, 0},
    /* 42 */ {ZB_VALUE(BoardStableCalibratePoints), 57},
    /* 43 */ {ZB_VALUE(BoardNumberOfBezelPoints), 58},
    /* 44 */ {ZB_VALUE(BoardChangeForCalibratePoints), 59},
    /* 45 */ {ZB_VALUE(BoardNumberOfCustomPoints), 61},
    /* 46 */ {ZB_FLAG(BoardToolOperatingModeEnable), 0},
    /* 47 */ {SetMute, nullptr, 0},
    /* 48 */
    {[](int b, unsigned int v) {
         ServiceSettings().SetBoardEnableSpikeFilter(b, v != 0);
         ServiceSettings().SaveBoardEnableSpikeFilter(b);
         WithBoardObject(b, [](CZENTABoard& object) { object.UpdateSpikeFilter(); });
     },
     [](int b) { return ServiceSettings().GetBoardEnableSpikeFilter(b) ? 1u : 0u; }, 0},
    /* 49 */
    {[](int b, unsigned int v) {
         const auto board = static_cast<unsigned short>(b);
         ServiceSettings().SetOverlappedBoardMode(board, v != 0);
         ServiceSettings().SaveOverlappedBoardMode(board);
     },
     [](int b) { return ServiceSettings().GetOverlappedBoardMode(static_cast<unsigned short>(b)) ? 1u : 0u; }, 38},
    /* 50 */
    {[](int b, unsigned int v) {
         ServiceSettings().SetBoardDunlowID(b, static_cast<int>(v));
         ServiceSettings().SaveBoardDunlowID(b);
         WithDunlowGroup(b, [v](const std::shared_ptr<CDunlowBoard>& group, int board) {
             if (group->GetDunlowID() == static_cast<int>(v))
                 WithBoardObject(board, [&](CZENTABoard& object) { object.SetDunlowBoard(group); });
         });
     },
     [](int b) { return static_cast<unsigned int>(ServiceSettings().GetBoardDunlowID(b)); }, 0},
    /* 51 */
    {[](int b, unsigned int v) {
         ServiceSettings().SetBoardPanelIndex(b, static_cast<int>(v));
         ServiceSettings().SaveBoardPanelIndex(b);
         WithDunlowGroup(b, [](const std::shared_ptr<CDunlowBoard>& group, int board) {
             WithBoardObject(board, [&](CZENTABoard& object) { group->AddBoard(&object); });
         });
     },
     [](int b) { return static_cast<unsigned int>(SignExtended8(ServiceSettings().GetBoardPanelIndex(b))); },
     0},
    /* 52 */
    {[](int b, unsigned int v) {
         ServiceSettings().SetBoardTriangulationResidualX(b, static_cast<int>(v));
         ServiceSettings().SaveBoardTriangulationResidualX(b);
         WithDunlowGroup(b, UpdateResiduals);
     },
     [](int b) { return static_cast<unsigned int>(ServiceSettings().GetBoardTriangulationResidualX(b)); }, 0},
    /* 53 */
    {[](int b, unsigned int v) {
         ServiceSettings().SetBoardTriangulationResidualY(b, static_cast<int>(v));
         ServiceSettings().SaveBoardTriangulationResidualY(b);
         WithDunlowGroup(b, UpdateResiduals);
     },
     [](int b) { return static_cast<unsigned int>(ServiceSettings().GetBoardTriangulationResidualY(b)); }, 0},
    /* 54 */ {ZB_FLAG(CorvexCropping), 0},
    /* 55 */ {ZB_FLAG(BoardResizableOrient), 0},
    /* 56 */ {ZB_FLAG(KillProjectedEvents), 0},
    /* 57 */
    {[](int b, unsigned int v) {
         ServiceSettings().SetUsageCount(b, v);
         ServiceSettings().SaveUsageCount(b);
     },
     [](int b) {
         unsigned int count = 0;
         ServiceSettings().GetUsageCount(b, count);
         return count;
     },
     0},
    /* 58 */ {ZB_VALUE(BoardCorvexCalibrationType), 0},
    /* 59 */ {ZB_VALUE(BoardCorvexUmbrelThreshold), 0},
    /* 60 */ {SetFourTouchMode, [](int b) { return ServiceSettings().GetBoardEnable4TouchMode(b) ? 1u : 0u; }, 0},
    /* 61 */ {ZB_FLAG(BoardIsSerialProtocol2), 0},
};

#undef ZB_VALUE
#undef ZB_FLAG
#undef ZB_PORT

constexpr int kNumberedMute = ZBSDK_BIS_BOARD_MUTE;
constexpr int kFourTouch = ZBSDK_BIS_ENABLE_4_TOUCH_MODE;

bool AboveBoardCount(int board)
{
    return board > ServiceSettings().GetBoardCount();
}

}  // namespace

void CBoardZBSDKServer::OnSetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING setting, int board, unsigned int value)
{
    if (AboveBoardCount(board))
        return;
    const int number = static_cast<int>(setting);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK Set board %d int setting %d = %d.", board, number, static_cast<int>(value));
    if (number < 0 || number > kLastIntSetting)
        return;
    const IntSetting& rule = kIntSettings[number];
    if (!rule.set)
        return;
    if (number == kFourTouch && board == kEveryBoard) {
        for (int each = 1; each <= ServiceSettings().GetBoardCount(); ++each)
            rule.set(each, value);
        return;
    }
    rule.set(board, value);
    if (rule.notice != 0)
        NotifyRouter(board, rule.notice);
}

unsigned int CBoardZBSDKServer::OnGetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING setting, int board)
{
    const int number = static_cast<int>(setting);
    if (AboveBoardCount(board) || number < 0 || number > kLastIntSetting || number == kNumberedMute)
        return 0;
    const IntSetting& rule = kIntSettings[number];
    return rule.get ? rule.get(board) : 0;
}

void CBoardZBSDKServer::OnSetBoardDoubleSetting(_ZBSDK_SET_BOARD_DOUBLE_SETTING setting, int board, double value)
{
    if (AboveBoardCount(board))
        return;
    unsigned char model = 0;
    if (!WithBoardObject(board, [&](CZENTABoard& object) { model = object.GetModelNumber(); }))
        return;
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK Set board %d double setting %d = %f.", board, static_cast<int>(setting), value);
    if (setting != ZBSDK_SBDS_BELLAGON_ASPECT_RATIO)
        return;
    ServiceSettings().SetBoardBellagonAspectRatio(board, static_cast<float>(value));
    ServiceSettings().SaveBoardBellagonAspectRatio(board);
    if (!CSerialProtocol2StreamAnalyzer::IsBellagonFamilyBasedOnModelNumber(model))
        return;
    WithBoardObject(board, [](CZENTABoard& object) {
        object.SetMultiTouchAspectRatioFromSettings();
        // The gestures take the same ratio.
        object.SetGestureAspectRatioFromSettings();
    });
}

void CBoardZBSDKServer::OnGetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING setting, int board, double& value)
{
    if (AboveBoardCount(board) || setting != ZBSDK_GBDS_BELLAGON_ASPECT_RATIO)
        return;
    value = static_cast<double>(ServiceSettings().GetBoardBellagonAspectRatio(board));
}
