// Changed settings of a board applied to its running object, one rule per setting id.

#include "CBoardRouter.h"

#include "CGlobals.h"
#include "CZENTABoard.h"

namespace {

using LegacyTuning = CZENTABoardStreamAnalyzer::LegacyTuning;

// Setting ids with more than a reload behind them.
enum SettingId {
    kQC7NoiseThreshold = 1,
    kNoiseThreshold = 2,
    kQC7PointsPerSecond = 3,
    kPointsPerSecond = 4,
    kContactDelay = 5,
    kStepSize = 6,
    kQC7SampleDelay = 7,
    kSampleDelay = 8,
    kStabilizationDelay = 9,
    kBoardStatus = 16,
};

// The tiles whose display settings a change names: tile 0, or every tile in tiled mode.
template <typename Load>
void ForEachTile(CServiceSettings& s, int board, Load load)
{
    const int tiles = s.GetBoardIsTiledModeOn(board) ? s.GetBoardTiledModeDisplaysCount(board) : 1;
    for (int tile = 0; tile < tiles || tile == 0; ++tile)
        (s.*load)(board, tile);
}

bool IsAlignmentModel(unsigned char model)
{
    static const unsigned char kModels[] = {142, 143, 145, 146, 147, 151, 152, 154};
    for (unsigned char listed : kModels)
        if (listed == model)
            return true;
    return CSerialProtocol2StreamAnalyzer::IsBellagonFamilyBasedOnModelNumber(model) ||
           CSerialProtocol2StreamAnalyzer::IsFPPodiumFamilyBasedOnModelNumber(model) ||
           CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnModelNumber(model);
}

bool IsProtocol2(int board)
{
    return ServiceSettings().GetBoardIsSerialProtocol2(board);
}

// --- what a change does to the running board (object null: the board is off line) ---

void ApplyLegacyTuning(CZENTABoard* object, int settingId)
{
    static const LegacyTuning kBySetting[] = {
        LegacyTuning::NoiseThreshold, LegacyTuning::NoiseThreshold,   LegacyTuning::PointsPerSecond,
        LegacyTuning::PointsPerSecond, LegacyTuning::ContactDelay,    LegacyTuning::StepSize,
        LegacyTuning::SampleDelay,    LegacyTuning::SampleDelay,      LegacyTuning::StabilizationDelay,
    };
    object->ChangeLegacyTuning(kBySetting[settingId - kQC7NoiseThreshold]);
}

void ApplyOrientation(CZENTABoard* object, int board)
{
    object->LoadOrientData();
    if (IsProtocol2(board) && IsAlignmentModel(object->GetModelNumber()))
        object->StartAlignmentDataTransferProcedureIfSupported();
}

void ApplyProjected(CZENTABoard* object, int board)
{
    theApp_G.m_oldWndSDK.OnHardwareChange(static_cast<unsigned short>(board));
    object->LoadFilterSettings();
    if (!IsProtocol2(board))
        return;
    const bool projected = ServiceSettings().GetBoardIsProjected(board);
    object->SetProjected(projected);
    object->SendDeviceControlProjectedMode(projected);
}

void ApplyHover(CZENTABoard* object, int board)
{
    if (IsProtocol2(board)) {
        object->CSerialProtocol2StreamAnalyzer::SetHover(ServiceSettings().GetBoardIsDoHover(board) == 1);
        return;
    }
    const bool hover = ServiceSettings().GetBoardIsDoHover(board) == 1;
    object->CZENTABoardStreamAnalyzer::SetHover(hover);
    object->SendSetDiagHoverCmd(hover);
}

void ApplyEdgeData(CZENTABoard* object, int board)
{
    object->ApplyNewEdgeCorrectionData();
    if (IsProtocol2(board))
        object->DetermineWhichOrientToUse();
}

void ApplyEdgeEnable(CZENTABoard* object, int board)
{
    object->ApplyEdgeCorrectionEnableSetting();
    if (IsProtocol2(board))
        object->DetermineWhichOrientToUse();
}

// The strip of a kind is laid out again over its stored rectangle (an empty one removes it).
template <unsigned short Kind>
void ApplyStrip(CZENTABoard* object, int board)
{
    using Getter = tagRECT (CServiceSettings::*)(int);
    static const Getter kRects[] = {&CServiceSettings::GetBoardPenTrayStripRectangle,
                                    &CServiceSettings::GetBoardDisplayStripRectangle,
                                    &CServiceSettings::GetBoardCustomStripRectangle};
    const tagRECT rect = (ServiceSettings().*kRects[Kind])(board);
    object->GetCommandStripMgr().SetupButtonStrip(object, &rect, Kind);
}

// The settings a position reads are taken into the board's snapshot again.
void RefreshPointerSettings(CZENTABoard* object, int)
{
    object->LoadFilterSettings();
}

// --- the rules ---

using Reload = void (*)(CServiceSettings&, int board);
using Apply = void (*)(CZENTABoard* object, int board);

struct SettingRule {
    int id;
    // Nothing at all happens, not even the reload, while the board is off line.
    bool needsBoard;
    Reload reload;  // null: nothing to read again
    Apply apply;    // null: nothing to do; called only while the board is on line
};

void ReloadButtonActions(CServiceSettings& s, int board)
{
    for (bool projected : {true, false})
        for (int button = 0; button <= 6; ++button)
            s.LoadBoardButtonAction(board, button, projected);
}

void ReloadDisplayLayout(CServiceSettings& s, int)
{
    s.LoadDisplayRows();
    s.LoadDisplayColumns();
}

void ReloadOrientationAndDisplay(CServiceSettings& s, int board)
{
    ForEachTile(s, board, &CServiceSettings::LoadBoardOrientationPoints);
    ForEachTile(s, board, &CServiceSettings::LoadBoardDisplayRectangle);
    ForEachTile(s, board, &CServiceSettings::LoadBoardDisplayName);
    ReloadDisplayLayout(s, board);
}

// The point and head filters' values, read again here: the board's data thread takes them from
// memory, where a client's write may be newer than the store.
void ReloadFilterSettings(CServiceSettings& s, int board)
{
    s.LoadBoardDeadZone(board);
    s.LoadBoardPoint1Timeout(board);
    s.LoadBoardPoint2Timeout(board);
    s.LoadBoardColinearThreshold(board);
    s.LoadBoardHeadRejection(board);
}

#define RELOAD(Stem) [](CServiceSettings& s, int board) { s.Load##Stem(board); }

const SettingRule kRules[] = {
    {1, true, [](CServiceSettings& s, int b) { s.LoadBoardQC7NoiseThreshold(b); s.LoadBoardNoiseThreshold(b); }, nullptr},
    {2, true, [](CServiceSettings& s, int b) { s.LoadBoardQC7NoiseThreshold(b); s.LoadBoardNoiseThreshold(b); }, nullptr},
    {3, true, [](CServiceSettings& s, int b) { s.LoadBoardQC7PointsPerSecond(b); s.LoadBoardPointsPerSecond(b); }, nullptr},
    {4, true, [](CServiceSettings& s, int b) { s.LoadBoardQC7PointsPerSecond(b); s.LoadBoardPointsPerSecond(b); }, nullptr},
    {5, true, RELOAD(BoardContactDelay), nullptr},
    {6, true, RELOAD(BoardStepSize), nullptr},
    {7, true, [](CServiceSettings& s, int b) { s.LoadBoardQC7SampleDelay(b); s.LoadBoardSampleDelay(b); }, nullptr},
    {8, true, [](CServiceSettings& s, int b) { s.LoadBoardQC7SampleDelay(b); s.LoadBoardSampleDelay(b); }, nullptr},
    {9, true, RELOAD(BoardStabDelay), nullptr},
    {10, true, RELOAD(BoardDisplayController), nullptr},
    {11, true, ReloadOrientationAndDisplay, ApplyOrientation},
    {12, true, RELOAD(BoardIsProjected), ApplyProjected},
    {13, true, RELOAD(BoardIsSwapHorizontal), RefreshPointerSettings},
    {14, true, RELOAD(BoardIsSwapVertical), RefreshPointerSettings},
    {15, true, RELOAD(BoardIsSwapAxis), RefreshPointerSettings},
    {17, false, RELOAD(BoardEraserAutoSize), nullptr},
    {18, false, RELOAD(BoardOtherEraserSize), nullptr},
    {19, true, [](CServiceSettings& s, int b) { s.LoadBoardPenTrayStripRectangle(b); s.LoadBoardPenTrayStripButtonCount(b); },
     ApplyStrip<CommandStripMgr::kPenTrayStrip>},
    {20, true, [](CServiceSettings& s, int b) { s.LoadBoardDisplayStripRectangle(b); s.LoadBoardDisplayStripButtonCount(b); },
     ApplyStrip<CommandStripMgr::kDisplayStrip>},
    {21, true, [](CServiceSettings& s, int b) { s.LoadBoardCustomStripRectangle(b); s.LoadBoardCustomStripButtonCount(b); },
     ApplyStrip<CommandStripMgr::kCustomStrip>},
    {22, false, ReloadButtonActions, nullptr},
    {24, true, RELOAD(BoardIsPlayStripClick), nullptr},
    {25, false, [](CServiceSettings& s, int) { s.LoadUserSettings(); }, nullptr},
    {26, false, [](CServiceSettings& s, int) { s.LoadTraceFlags(); }, nullptr},
    {27, false, RELOAD(BoardDoubleClickZoneSize), RefreshPointerSettings},
    {28, false, RELOAD(BoardOrientPrecision),
     [](CZENTABoard* object, int board) {
         if (IsProtocol2(board))
             object->SendAlignmentCapabilityQuery();
     }},
    {29, false, RELOAD(BoardIsDoRTSReset), nullptr},
    {30, false, RELOAD(BoardIsSwitchTo8N1), nullptr},
    {31, true, RELOAD(BoardIsDoHover), ApplyHover},
    {33, false, RELOAD(BoardIsDoChecksum), nullptr},
    {34, false, RELOAD(BoardIsDoPNPEnumerate), nullptr},
    {36, true, ReloadFilterSettings, [](CZENTABoard* object, int) { object->LoadFilterSettings(); }},
    {37, true, nullptr, [](CZENTABoard* object, int) { object->SendSetMultiPointerMode(); }},
    {38, true, nullptr, [](CZENTABoard* object, int) { object->SendSetOverlappedBoardMode(); }},
    {39, true, RELOAD(BoardIsMouseAssistOn), nullptr},
    {40, true, RELOAD(BoardIsDoubleClickAssistOn), RefreshPointerSettings},
    {41, true, RELOAD(BoardMouseAssistDoubleClickEdge), nullptr},
    {42, true, RELOAD(BoardDisplayDelayTime), nullptr},
    {43, true, RELOAD(BoardDisplayForceOff), nullptr},
    {44, true, RELOAD(BoardIsSwapAuto), nullptr},
    {45, true, RELOAD(BoardIsTiledModeOn),
     [](CZENTABoard* object, int) {
         object->UpdateTiledMode();
         object->LoadFilterSettings();
     }},
    {50, true, [](CServiceSettings& s, int b) { ForEachTile(s, b, &CServiceSettings::LoadBoardDisplayName); },
     RefreshPointerSettings},
    {51, true, [](CServiceSettings& s, int b) { ForEachTile(s, b, &CServiceSettings::LoadBoardDisplayRectangle); },
     RefreshPointerSettings},
    {52, true, [](CServiceSettings& s, int b) { ForEachTile(s, b, &CServiceSettings::LoadBoardOrientationPoints); },
     ApplyOrientation},
    {54, true, nullptr, ApplyEdgeData},
    {55, true, nullptr, ApplyEdgeEnable},
    {56, false, RELOAD(BoardMute),
     [](CZENTABoard* object, int board) {
         RefreshPointerSettings(object, board);
         object->OnBoardMute();
     }},
    {57, true, RELOAD(BoardStableCalibratePoints), nullptr},
    {58, true, RELOAD(BoardNumberOfBezelPoints), nullptr},
    {59, true, RELOAD(BoardChangeForCalibratePoints), nullptr},
    {60, false, ReloadDisplayLayout, nullptr},
    {61, true, RELOAD(BoardNumberOfCustomPoints), nullptr},
};

#undef RELOAD

bool HasBoardObject(CSCriticalSection& boardObjects, int board)
{
    CCriticalSectionProtectScope lock(&boardObjects);
    return ServiceSettings().GetBoardCZENTABoardPtr(board) != nullptr;
}

const SettingRule* RuleOf(int settingId)
{
    for (const SettingRule& rule : kRules)
        if (rule.id == settingId)
            return &rule;
    return nullptr;
}

}  // namespace

void CBoardRouter::HandleSettingChange(int board, int settingId, bool reloadFromStore)
{
    if (settingId == kBoardStatus) {
        HandleStatusChange(board);
        return;
    }
    if (HandleDragAssistSettingChange(board, settingId, reloadFromStore))
        return;
    CServiceSettings& settings = ServiceSettings();
    if (settingId == 32) {
        // The serial line is detected again at the next open.
        settings.SetBoardIsDoAutoDetectCommStateNextOpen(board, true);
        if (reloadFromStore)
            settings.LoadBoardIsAutoDetectCommState(board);
        return;
    }
    const SettingRule* rule = RuleOf(settingId);
    if (!rule || board < 1)
        return;
    if (board > settings.GetBoardCount())
        return;
    if (rule->needsBoard && !HasBoardObject(m_csBoardObjects, board))
        return;
    // The settings file is read again before the board lock is taken.
    if (reloadFromStore && rule->reload)
        rule->reload(settings, board);
    // The lock keeps the board object alive while the change is applied; what the object does
    // takes only its own leaf locks (tuning values and contact handler filters go to its data
    // thread).
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    if (board > settings.GetBoardCount())
        return;
    CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board);
    if (!object)
        return;
    if (settingId >= kQC7NoiseThreshold && settingId <= kStabilizationDelay)
        ApplyLegacyTuning(object, settingId);
    else if (rule->apply)
        rule->apply(object, board);
}
