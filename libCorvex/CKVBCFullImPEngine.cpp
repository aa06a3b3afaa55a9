#include "CKVBCFullImPEngine.h"

#include <cstring>
#include <mutex>

#include "CBezelIRPen.h"
#include "CCorvexBoard.h"
#include "CIPTarget.h"
#include "CImP_CFG.h"
#include "CImPLibraryLock.h"
#include "WinUi.h"

namespace kvbcfullimpengine {

uint64_t StampOf(const unsigned char* frame)
{
    uint64_t stamp = 0;
    std::memcpy(&stamp, frame, sizeof(stamp));
    return stamp;
}

}  // namespace kvbcfullimpengine

HRESULT CKVBCFullImPEngine::EngineProcessing(unsigned char** images, unsigned short* widths, unsigned short* heights)
{
    return ProcessPair(images, widths, heights, false);
}

HRESULT CKVBCFullImPEngine::EngineProcessing(long, unsigned char** images, unsigned short* widths,
                                             unsigned short* heights)
{
    return ProcessPair(images, widths, heights, true);
}

HRESULT CKVBCFullImPEngine::ProcessPair(unsigned char** images, unsigned short* widths, unsigned short* heights,
                                        bool copyFrames)
{
    if (!images || !widths || !heights || !images[0] || !images[1])
        return E_POINTER;
    if (m_eOperatingMode == CCorvexBoard::OPERATING_MODE_DEFAULT) {
        CCallBackData result;
        if (m_pCallBack)
            m_pCallBack->OnData(&result);
        return S_OK;
    }
    if (m_eOperatingMode != CCorvexBoard::OPERATING_MODE_CALIBRATION)
        return S_OK;
    if (copyFrames) {
        const HRESULT copied = CopyIntoConfigurations(images, widths, heights);
        if (FAILED(copied))
            return copied;
    }
    const uint64_t stamps[2] = {kvbcfullimpengine::StampOf(images[0]), kvbcfullimpengine::StampOf(images[1])};
    if (stamps[0] != 0 && stamps[1] != 0) {
        FindPenAndKeepValid(images, widths, heights);
        if (!copyFrames) {
            m_pImPCfg[0]->m_ullTimeStamp = stamps[0];
            m_pImPCfg[1]->m_ullTimeStamp = stamps[1];
        }
    }
    // A pair that was not searched reports the previous pair's targets again.
    if (m_pCallBack)
        m_pCallBack->OnData(m_pImPCfg);
    RemoveDeadTargets();
    return S_OK;
}

HRESULT CKVBCFullImPEngine::EngineProcessing(unsigned char camera, long frameNumber, unsigned char* pixels,
                                             unsigned short width, unsigned short height)
{
    if (!pixels)
        return E_FAIL;
    if (camera > 1 || !FitsImage(width, height))
        return E_INVALIDARG;
    // Orientation data for the trace below; nothing fills it here, so it stays empty.
    CCandTargetList orientation;
    CImP_CFG* configuration = m_pImPCfg[camera];
    configuration->m_usHeight = height;
    configuration->m_usWidth = width;
    CIPTargetArray copies;
    CopyToTempList(copies, configuration);
    // Upside down: image row r is frame row height - 1 - r.
    for (unsigned short r = 0; r < height; ++r)
        std::memcpy(configuration->m_pucImage + static_cast<size_t>(r) * width,
                    pixels + static_cast<size_t>(height - 1 - r) * width, width);
    {
        std::lock_guard<std::mutex> library(CImPLibraryLock());
        CBezelIRPen::DebugFindPen(configuration, copies, camera, m_bResetState[camera] != 0);
    }
    m_bResetState[camera] = 0;
    GetValidTargets(configuration);
    for (unsigned i = 0; i < copies.GetCount(); ++i)
        delete copies[i];
    copies.RemoveAll();
    for (unsigned i = 0; i < orientation.m_ucCount && i < CCandTargetList::kCapacity; ++i) {
        const CCandTargetList::Entry& entry = orientation.m_aEntries[i];
        ATLTRACE(L"%d, %d, %d, (%d, %d), (%d, %d), %d\n", static_cast<int>(frameNumber + 1),
                 static_cast<int>(entry.m_nID), entry.m_bActive, entry.m_sLeft, entry.m_sTop, entry.m_sRight,
                 entry.m_sBottom, entry.m_sEnergy);
    }
    RemoveDeadTarget(configuration);
    return S_OK;
}
