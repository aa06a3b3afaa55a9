#include "CTargetTracking.h"

#include <algorithm>

#include "CCorvexManager.h"
#include "CIPTarget.h"
#include "CIPUtility.h"
#include "CRegionOperations.h"
#include "CRegion.h"

uint16_t CTargetTracking::m_usTargetID = 0;
int16_t CTargetTracking::pnTar2Cand[kMaxAssociations];
int16_t CTargetTracking::pnCand2Tar[kMaxAssociations];

namespace targettracking {

const wchar_t kTrackingSource[] = L"libCorvex/release/TargetTracking";
const unsigned char kWarningLevel = 1;

// Target arrays (one per camera) whose frames overflow labelling since their last clean frame.
const void* overflowRuns_G[4] = {};

// True the first time an array enters a run of overflowing frames.
bool StartsOverflowRun(const void* targets)
{
    for (const void* run : overflowRuns_G) {
        if (run == targets)
            return false;
    }
    for (const void*& run : overflowRuns_G) {
        if (!run) {
            run = targets;
            return true;
        }
    }
    return true;  // more arrays than slots: each frame is logged
}

void EndOverflowRun(const void* targets)
{
    for (const void*& run : overflowRuns_G) {
        if (run == targets)
            run = nullptr;
    }
}

void RemoveTarget(CTargetTracking::CIPTargetArray& targets, unsigned index)
{
    delete targets[index];
    targets.RemoveAt(index);
}

// The low 8 bits of the count, at most the tables' capacity.
int TargetCount(const CTargetTracking::CIPTargetArray& targets)
{
    return std::min<int>(static_cast<uint8_t>(targets.GetCount()), CTargetTracking::kMaxAssociations);
}

int16_t MotionEnergy(const CRegion& region)
{
    return static_cast<int16_t>(CIPUtility::CalMotionEnergy(region));
}

// A new target of the candidate when it moved enough.
void Birth(CTargetTracking::CIPTargetArray& targets, const CRegion& candidate)
{
    const int16_t energy = MotionEnergy(candidate);
    if (energy < CTargetTracking::kBirthEnergy)
        return;
    CIPTarget* target = new CIPTarget;
    target->m_nID = ++CTargetTracking::m_usTargetID;
    target->m_Region = candidate;
    target->m_bTracked = 1;
    target->m_sEnergy = energy;
    const unsigned before = targets.GetCount();
    targets.Add(target);
    if (targets.GetCount() == before)
        delete target;
}

}  // namespace targettracking

void CTargetTracking::TargetTracking(CIPTargetArray& targets, const CRegion* candidates, uint8_t candidateCount)
{
    if (CIPUtility::FrameOverflowed()) {
        while (targets.GetCount())
            targettracking::RemoveTarget(targets, targets.GetCount() - 1);
        if (targettracking::StartsOverflowRun(&targets))
            CCorvexManager::SendErrorLog(targettracking::kTrackingSource, __LINE__, targettracking::kWarningLevel,
                                         E_FAIL, L"Too many regions to label: frames end without targets");
        return;
    }
    targettracking::EndOverflowRun(&targets);

    // The tables hold kMaxAssociations entries: later targets are dropped, later candidates unseen.
    while (targets.GetCount() > static_cast<unsigned>(kMaxAssociations))
        targettracking::RemoveTarget(targets, targets.GetCount() - 1);
    const int m = std::min<int>(candidateCount, kMaxAssociations);
    const int n = targettracking::TargetCount(targets);
    if (n == 0) {
        for (int c = 0; c < m; ++c)
            targettracking::Birth(targets, candidates[c]);
        return;
    }

    std::fill(pnTar2Cand, pnTar2Cand + n, -1);
    if (m >= 1) {
        std::fill(pnCand2Tar, pnCand2Tar + m, -1);
        Target2CandAssociation(pnTar2Cand, pnCand2Tar, targets, candidates, static_cast<uint8_t>(m));
    }
    for (int i = 0; i < n; ++i) {
        CIPTarget& target = *targets[i];
        const int c = pnTar2Cand[i];
        if (c >= 0 && c < m) {
            target.m_bTracked = 1;
            target.m_sEnergy = targettracking::MotionEnergy(candidates[c]);
            target.m_Region = candidates[c];
        } else if (target.m_bActive) {
            target.m_bTracked = 0;
        }
    }
    // Neighbours on one candidate: the later one goes; the table is not shifted.
    for (unsigned i = 0; targets.GetCount() > 1 && i + 1 < targets.GetCount(); ++i) {
        if (pnTar2Cand[i] != -1 && pnTar2Cand[i] == pnTar2Cand[i + 1])
            targettracking::RemoveTarget(targets, i + 1);
    }
    for (unsigned i = 0; i < targets.GetCount();) {
        if (targets[i]->m_bTracked)
            ++i;
        else
            targettracking::RemoveTarget(targets, i);
    }
    for (int c = 0; c < m; ++c) {
        if (pnCand2Tar[c] < 0)
            targettracking::Birth(targets, candidates[c]);
    }
}

void CTargetTracking::Target2CandAssociation(int16_t* tar2Cand, int16_t* cand2Tar, CIPTargetArray& targets,
                                             const CRegion* candidates, uint8_t candidateCount)
{
    const int m = std::min<int>(candidateCount, kMaxAssociations);
    const int n = targettracking::TargetCount(targets);
    if (m < 1)
        return;
    for (int i = 0; i < n; ++i) {
        const CIPTarget& target = *targets[i];
        if (!target.m_bActive || !target.m_bTracked)
            continue;
        int16_t best = 0;
        int taken = -1;
        for (int c = 0; c < m; ++c) {
            const int16_t proximity =
                static_cast<int16_t>(CRegionOperations::CalRegionProximity(target.m_Region, candidates[c]));
            if (proximity > best) {
                best = proximity;
                taken = c;
            }
        }
        if (taken >= 0) {
            tar2Cand[i] = static_cast<int16_t>(taken);
            cand2Tar[taken] = static_cast<int16_t>(i);
        }
    }
}
