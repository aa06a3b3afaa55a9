#include "CommandStripMgr.h"


void CommandStripMgr::RestoreCommandStrips(CZENTABoard* board)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (unsigned short kind = 0; kind < kStripKinds; ++kind) {
        if (m_strips[kind])
            continue;
        m_strips[kind] = CreateButtonStrip(board, kind);
        m_strips[kind]->RestoreCommandStrip();
    }
}

void CommandStripMgr::SetEdgeFilter(EdgeFilter filter)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_edgeFilter = std::move(filter);
}

bool CommandStripMgr::SetupButtonStrip(CZENTABoard* board, const tagRECT* rect, unsigned short kind)
{
    if (kind >= kStripKinds)
        return false;
    if (CCommandStrip::StripIsRectEmpty(rect)) {
        DeleteButtonStrip(kind);
        return false;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_strips[kind])
        m_strips[kind] = CreateButtonStrip(board, kind);
    m_strips[kind]->SetStripLocation(rect);
    return true;
}

std::shared_ptr<CCommandStrip> CommandStripMgr::CreateButtonStrip(CZENTABoard* board, unsigned short kind)
{
    switch (kind) {
    case kPenTrayStrip: return std::make_shared<CPentrayStrip>(board);
    case kDisplayStrip: return std::make_shared<DisplayControlStrip>(board);
    case kCustomStrip: return std::make_shared<DisplayCustomStrip>(board);
    default: return nullptr;
    }
}

void CommandStripMgr::DeleteButtonStrip(unsigned short kind)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (kind < kStripKinds)
        m_strips[kind].reset();
}

void CommandStripMgr::DeleteAllButtonStrips()
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& strip : m_strips)
        strip.reset();
    m_bInStripContact = false;
}

int CommandStripMgr::IsStripXY(long x, long y)
{
    CCommandStrip::Run run;
    int taken = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        tagPOINT point = {static_cast<LONG>(x), static_cast<LONG>(y)};
        tagPOINT filtered = point;
        if (m_edgeFilter && m_edgeFilter(point, filtered))
            point = filtered;
        m_ptLast = point;
        for (const auto& strip : m_strips) {
            if (!strip)
                continue;
            if (m_bInStripContact) {
                if (!strip->InStripContact())
                    continue;
                strip->ContactMove(point, &run);
                taken = 1;
                break;
            }
            if (!strip->InStripContact() && strip->IsStripContact(point, &run) != 0) {
                m_bInStripContact = true;
                taken = 1;
                break;
            }
        }
    }
    if (run.command)
        run.command->Execute(run.button);
    return taken;
}

int CommandStripMgr::IsStripContactUp()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_bInStripContact)
        return 0;
    m_bInStripContact = false;
    for (const auto& strip : m_strips) {
        if (strip && strip->InStripContact()) {
            strip->EndStripContact(m_ptLast);
            return 1;
        }
    }
    return 0;
}

std::shared_ptr<CCommandStrip> CommandStripMgr::GetStrip(unsigned short kind) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return kind < kStripKinds ? m_strips[kind] : nullptr;
}
