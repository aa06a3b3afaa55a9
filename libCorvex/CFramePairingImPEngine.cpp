#include "CFramePairingImPEngine.h"

#include "CImPData.h"

CFramePairingImPEngine::CFramePairingImPEngine(ICorvexSettingsReader* settings) : CNormalImPEngineBase(settings) {}

CFramePairingImPEngine::~CFramePairingImPEngine() = default;

HRESULT CFramePairingImPEngine::SOFEngineProcessing(long frameNumber, unsigned char camera,
                                                    unsigned long long timeStamp, unsigned char* pixels,
                                                    unsigned short width, unsigned short height)
{
    if (camera > 1)
        return 0;
    EngineProcessing(frameNumber, camera, timeStamp, pixels, width, height);
    const CTarget target = QueueCurrentTarget(camera, timeStamp);

    if (!target.m_bValid) {
        m_MissedFrames.Add(static_cast<int>(frameNumber));
        if (m_MissedFrames.GetCount() > 1) {
            ReportEmptyResult();
            EmptyQueue(m_MissedFrames);
        }
        m_ucReferenceCamera = 0xFF;
        EmptyQueue(m_Targets[0]);
        EmptyQueue(m_Targets[1]);
        return 0;
    }
    if (m_ucReferenceCamera == 0xFF) {
        ChooseSOFReferenceCamera(camera);
        return 0;
    }
    PairSOFQueues();
    return 0;
}

HRESULT CFramePairingImPEngine::DFSHEngineProcessing(long frameNumber, unsigned char camera,
                                                     unsigned long long timeStamp, unsigned char* pixels,
                                                     unsigned short width, unsigned short height)
{
    DFSHStep(frameNumber, camera, timeStamp, pixels, width, height);
    return 0;
}
