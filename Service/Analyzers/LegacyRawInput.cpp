// Raw input of SDK clients: payloads decoded as if the controller had sent them. Once the board
// has set a poster, the client's thread only queues; the board's data thread decodes.

#include "CZENTABoardStreamAnalyzer.h"
#include "LegacyFrame.h"
#include "ServiceLog.h"

void CZENTABoardStreamAnalyzer::SetLegacyRawInputPoster(std::function<void()> poster)
{
    std::lock_guard<std::mutex> lock(m_csRawInput);
    m_legacyRawInputPoster = std::move(poster);
}

void CZENTABoardStreamAnalyzer::GiveRawInput(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3,
                                             bool end)
{
    const RawInputCall call = {{c, d1, d2, d3}, end};
    std::function<void()> poster;
    {
        std::lock_guard<std::mutex> lock(m_csRawInput);
        if (m_legacyRawInputPoster) {
            // An end is kept even when the queue is full, so the port is never left shut; a run
            // of ends needs only one.
            const bool full = m_RawInput.size() >= kMaxQueuedRawInput;
            if (full && (!end || (!m_RawInput.empty() && m_RawInput.back().end))) {
                if (!m_bRawInputDropLogged)
                    ZBDEBUGLOG(ZBLOG_SERVICE, L"Raw input dropped: %u calls wait for the data thread",
                               static_cast<unsigned>(m_RawInput.size()));
                m_bRawInputDropLogged = true;
                return;
            }
            m_RawInput.push_back(call);
            poster = m_legacyRawInputPoster;
        }
    }
    if (!poster) {
        TakeRawInput(call);
        return;
    }
    // The port's bytes are kept out from now on, not only once the data thread gets to the call.
    if (!end)
        m_bRawInput.store(true);
    poster();
}

bool CZENTABoardStreamAnalyzer::ProcessRawInput()
{
    bool any = false;
    for (;;) {
        RawInputCall call;
        {
            std::lock_guard<std::mutex> lock(m_csRawInput);
            if (m_RawInput.empty()) {
                m_bRawInputDropLogged = false;
                return any;
            }
            call = m_RawInput.front();
            m_RawInput.pop_front();
        }
        TakeRawInput(call);
        any = true;
    }
}

void CZENTABoardStreamAnalyzer::TakeRawInput(const RawInputCall& call)
{
    if (call.end) {
        m_bRawInput.store(false);
        ResumeStatusChecker();
        return;
    }
    m_bRawInput.store(true);
    if (!IsStatusCheckerPaused())
        PauseStatusChecker();
    // Decoded from a frame of its own: the port's queue is not touched.
    const LegacyFrame::Frame frame = {0, call.payload[0], call.payload[1], call.payload[2], call.payload[3], 0};
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    ProcessPacket(frame.data(), FRAME_MODE_CHECKSUM);
}
