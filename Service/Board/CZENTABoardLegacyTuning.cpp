#include "CZENTABoard.h"

#include "CGlobals.h"

void CZENTABoard::ApplyLegacyTuningSettings()
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const int board = m_nBoardNumber;
    SetPointsPerSecondRate(settings.GetBoardIsAutoPointsPerSecond(board), settings.GetBoardPointsPerSecond(board),
                           settings.GetBoardQC7PointsPerSecond(board));
    SetA2DStabilizationDelay(settings.GetBoardStabDelay(board));
    SetA2DContactDelay(settings.GetBoardContactDelay(board));
    SetA2DStepSize(settings.GetBoardStepSize(board));
    SetA2DSampleDelay(settings.GetBoardSampleDelay(board), settings.GetBoardQC7SampleDelay(board));
    SetPNDNoiseThreshold(settings.GetBoardNoiseThreshold(board), settings.GetBoardQC7NoiseThreshold(board));
}
