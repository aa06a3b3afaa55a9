// Changed settings of a board applied to its running object.

#include "CBoardRouter.h"

#include "CGlobals.h"
#include "CZENTABoard.h"

namespace {

using LegacyTuning = CZENTABoardStreamAnalyzer::LegacyTuning;

// Setting ids of the legacy controller's tuning values, and the board's status.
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

// Re-reads the store's values of a tuning setting (the pairs the analyser takes together).
void ReloadTuning(CServiceSettings& settings, int board, LegacyTuning which)
{
    switch (which) {
    case LegacyTuning::NoiseThreshold:
        settings.LoadBoardQC7NoiseThreshold(board);
        settings.LoadBoardNoiseThreshold(board);
        break;
    case LegacyTuning::PointsPerSecond:
        settings.LoadBoardQC7PointsPerSecond(board);
        settings.LoadBoardPointsPerSecond(board);
        break;
    case LegacyTuning::ContactDelay:
        settings.LoadBoardContactDelay(board);
        break;
    case LegacyTuning::StepSize:
        settings.LoadBoardStepSize(board);
        break;
    case LegacyTuning::SampleDelay:
        settings.LoadBoardQC7SampleDelay(board);
        settings.LoadBoardSampleDelay(board);
        break;
    case LegacyTuning::StabilizationDelay:
        settings.LoadBoardStabDelay(board);
        break;
    }
}

bool TuningOfSetting(int settingId, LegacyTuning* which)
{
    switch (settingId) {
    case kQC7NoiseThreshold:
    case kNoiseThreshold:
        *which = LegacyTuning::NoiseThreshold;
        return true;
    case kQC7PointsPerSecond:
    case kPointsPerSecond:
        *which = LegacyTuning::PointsPerSecond;
        return true;
    case kContactDelay:
        *which = LegacyTuning::ContactDelay;
        return true;
    case kStepSize:
        *which = LegacyTuning::StepSize;
        return true;
    case kQC7SampleDelay:
    case kSampleDelay:
        *which = LegacyTuning::SampleDelay;
        return true;
    case kStabilizationDelay:
        *which = LegacyTuning::StabilizationDelay;
        return true;
    default:
        return false;
    }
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
    LegacyTuning which = LegacyTuning::NoiseThreshold;
    if (!TuningOfSetting(settingId, &which))
        return;
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    // The board object is only asked to take the change on its data thread, so the lock is held
    // for nothing longer than that.
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    if (board < 1 || board > settings.GetBoardCount())
        return;
    CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board);
    if (!object)
        return;
    if (reloadFromStore)
        ReloadTuning(settings, board, which);
    object->ChangeLegacyTuning(which);
}
