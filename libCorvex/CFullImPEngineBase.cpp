#include "CFullImPEngineBase.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "CBezelIRPen.h"
#include "CCorvexBoard.h"
#include "CIPTarget.h"
#include "CImPData.h"
#include "CImP_CFG.h"
#include "CImPLibraryLock.h"

namespace fullimpenginebase {

const unsigned kKeptTargets = 7;

}  // namespace fullimpenginebase

CFullImPEngineBase::CFullImPEngineBase(ICorvexSettingsReader* settings) : CCorvexEngineBase(settings)
{
    m_pImPCfg[0] = new CImP_CFG();
    m_pImPCfg[1] = new CImP_CFG();
}

CFullImPEngineBase::~CFullImPEngineBase()
{
    delete m_pImPCfg[0];
    delete m_pImPCfg[1];
}

void CFullImPEngineBase::ResetImageProcessingState(unsigned char camera, unsigned short width, unsigned short height,
                                                   CCorvexBoard::OPERATING_MODE mode)
{
    m_eOperatingMode = mode;
    if (mode == CCorvexBoard::OPERATING_MODE_DEFAULT)
        return;
    m_bReset = 1;
    if (camera < 2 && m_pImPData[camera])
        m_pImPData[camera]->Initialize(width, height);
}

HRESULT CFullImPEngineBase::EngineProcessing(unsigned char**, unsigned short*, unsigned short*)
{
    return S_OK;
}

bool CFullImPEngineBase::FitsImage(unsigned short width, unsigned short height)
{
    return static_cast<size_t>(width) * height <= static_cast<size_t>(CImP_CFG::kWidth) * CImP_CFG::kHeight;
}

HRESULT CFullImPEngineBase::CopyIntoConfigurations(unsigned char** images, const unsigned short* widths,
                                                   const unsigned short* heights)
{
    for (int i = 0; i < 2; ++i) {
        if (!FitsImage(widths[i], heights[i]))
            return E_INVALIDARG;
        m_pImPCfg[i]->m_usHeight = heights[i];
        m_pImPCfg[i]->m_usWidth = widths[i];
        std::memcpy(m_pImPCfg[i]->m_pucImage, images[i], static_cast<size_t>(widths[i]) * heights[i]);
    }
    return S_OK;
}

void CFullImPEngineBase::FindPenAndKeepValid(unsigned char** images, unsigned short* widths, unsigned short* heights)
{
    {
        std::lock_guard<std::mutex> library(CImPLibraryLock());
        CBezelIRPen::FindPen(m_pImPCfg, images, widths, heights, m_bReset != 0);
    }
    m_bReset = 0;
    GetValidTargets(m_pImPCfg[0]);
    GetValidTargets(m_pImPCfg[1]);
}

void CFullImPEngineBase::RemoveDeadTargets()
{
    RemoveDeadTarget(m_pImPCfg[0]);
    RemoveDeadTarget(m_pImPCfg[1]);
}

void CFullImPEngineBase::GetValidTargets(CImP_CFG* configuration)
{
    if (!configuration)
        return;
    CIPTargetArray& targets = configuration->m_TrackedTargets;
    const unsigned count = targets.GetCount();
    const unsigned kept = std::min(count, fullimpenginebase::kKeptTargets);
    // A partial bubble sort: the first `kept` places end up with the highest energies, the
    // earlier of two equal energies first.
    for (unsigned i = 0; i < kept; ++i) {
        for (unsigned j = count - 1; j > i; --j) {
            if (targets[j - 1]->m_sEnergy < targets[j]->m_sEnergy)
                std::swap(targets[j - 1], targets[j]);
        }
    }
    if (count <= kept)
        return;
    for (unsigned i = kept; i < count; ++i)
        delete targets[i];
    targets.RemoveAt(kept, count - kept);
}

void CFullImPEngineBase::RemoveDeadTarget(CImP_CFG* configuration)
{
    if (!configuration)
        return;
    CIPTargetArray& targets = configuration->m_TrackedTargets;
    for (unsigned i = 0; i < targets.GetCount();) {
        if (targets[i]->m_bActive) {
            ++i;
            continue;
        }
        delete targets[i];
        targets.RemoveAt(i);
    }
}

void CFullImPEngineBase::CopyToTempList(CIPTargetArray& copies, CImP_CFG* configuration)
{
    if (!configuration)
        return;
    const CTargetList& stored = configuration->m_TargetList;
    const int count = std::min<int>(stored.m_sCount, sizeof(stored.m_aTargets) / sizeof(stored.m_aTargets[0]));
    for (int i = 0; i < count; ++i) {
        CIPTarget* copy = new CIPTarget(stored.m_aTargets[i]);
        const unsigned before = copies.GetCount();
        copies.Add(copy);
        if (copies.GetCount() == before)
            delete copy;
    }
}

void CFullImPEngineBase::FillOrientData(CCandTargetList* list, CImP_CFG* configuration, unsigned long long timeStamp)
{
    if (!list || !configuration)
        return;
    const CIPTargetArray& targets = configuration->m_TrackedTargets;
    // The count names the entries filled: a reader never looks past the tenth.
    const unsigned filled = std::min<unsigned>(targets.GetCount(), CCandTargetList::kCapacity);
    list->m_ucCount = static_cast<uint8_t>(filled);
    list->m_ullTimeStamp = timeStamp;
    for (unsigned i = 0; i < filled; ++i) {
        const CIPTarget& target = *targets[i];
        CCandTargetList::Entry& entry = list->m_aEntries[i];
        entry.m_nID = target.m_nID;
        entry.m_sLeft = target.m_Region.m_sLeft;
        entry.m_sRight = target.m_Region.m_sRight;
        entry.m_sTop = target.m_Region.m_sTop;
        entry.m_sBottom = target.m_Region.m_sBottom;
        entry.m_sCenX = target.m_Region.m_sCenX;
        entry.m_sCenY = target.m_Region.m_sCenY;
        entry.m_bActive = target.m_bActive;
        entry.m_sEnergy = target.m_sEnergy;
    }
}
