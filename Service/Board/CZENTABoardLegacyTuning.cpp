#include "CZENTABoard.h"

#include "CGlobals.h"

namespace {

// The QC7 points-per-second rate of a board with automatic rates whose serial line is not detected
// and was stored with parity 1.
constexpr int kFixedLineQC7Rate = 4;

unsigned TuningBit(CZENTABoardStreamAnalyzer::LegacyTuning which)
{
    return 1u << static_cast<unsigned>(which);
}

}  // namespace

void CZENTABoard::ApplyLegacyTuningSettings()
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const int board = m_nBoardNumber;
    const bool automatic = settings.GetBoardIsAutoPointsPerSecond(board);
    int qc7Rate = settings.GetBoardQC7PointsPerSecond(board);
    if (automatic && !settings.GetBoardIsAutoDetectCommState(board) && settings.GetBoardPortInfo(board).Parity == 1)
        qc7Rate = kFixedLineQC7Rate;
    SetPointsPerSecondRate(automatic, settings.GetBoardPointsPerSecond(board), qc7Rate);
    SetA2DStabilizationDelay(settings.GetBoardStabDelay(board));
    SetA2DContactDelay(settings.GetBoardContactDelay(board));
    SetA2DStepSize(settings.GetBoardStepSize(board));
    SetA2DSampleDelay(settings.GetBoardSampleDelay(board), settings.GetBoardQC7SampleDelay(board));
    SetPNDNoiseThreshold(settings.GetBoardNoiseThreshold(board), settings.GetBoardQC7NoiseThreshold(board));
}

void CZENTABoard::ChangeLegacyTuning(LegacyTuning which)
{
    m_nPendingLegacyTuning.fetch_or(TuningBit(which));
    m_dataThreadWork.Set();
}

void CZENTABoard::ApplyPendingLegacyTuning()
{
    const unsigned pending = m_nPendingLegacyTuning.exchange(0);
    if (pending == 0)
        return;
    ApplyLegacyTuningSettings();
    for (LegacyTuning which : {LegacyTuning::NoiseThreshold, LegacyTuning::PointsPerSecond, LegacyTuning::ContactDelay,
                               LegacyTuning::StepSize, LegacyTuning::SampleDelay, LegacyTuning::StabilizationDelay}) {
        if (pending & TuningBit(which))
            SendLegacyTuning(which);
    }
}
