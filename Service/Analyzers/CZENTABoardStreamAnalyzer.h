#pragma once
// The analyser of the legacy 6-byte-frame controllers; the first base of the board object. Holds
// what the board and the report read of it so far: the controller's model number, hardware version
// text and frame modes.

#include <atomic>
#include <cstdint>

#include "CAtlString.h"
#include "CSCriticalSection.h"

class CZENTABoardStreamAnalyzer {
public:
    // Frame layouts of the legacy controllers; 0 while none is known.
    enum FRAME_MODE : uint8_t {
        FRAME_MODE_UNKNOWN = 0,
        FRAME_MODE_55_AA_DATA = 1,
        FRAME_MODE_55_DATA_AA = 2,
        FRAME_MODE_CHECKSUM = 3,
        FRAME_MODE_AA_AA_DATA = 4,
    };

    CZENTABoardStreamAnalyzer();
    virtual ~CZENTABoardStreamAnalyzer();
    CZENTABoardStreamAnalyzer(const CZENTABoardStreamAnalyzer&) = delete;
    CZENTABoardStreamAnalyzer& operator=(const CZENTABoardStreamAnalyzer&) = delete;

    // The mode the controller is taken to send in (0 when none yet) and the one the service wants.
    unsigned char GetCurrentFrameMode() const { return m_nCurrentFrameMode.load(); }
    void SetCurrentFrameMode(unsigned char mode) { m_nCurrentFrameMode.store(mode); }
    unsigned char GetPreferredFrameMode() const { return m_nPreferredFrameMode.load(); }
    void SetPreferredFrameMode(unsigned char mode) { m_nPreferredFrameMode.store(mode); }

    // The model number the controller reported (0 unknown).
    unsigned char GetLegacyModelNumber() const { return m_nModelNumber.load(); }
    void SetLegacyModelNumber(unsigned char model) { m_nModelNumber.store(model); }
    // The hardware version text built from the controller's answer (empty until then); a copy.
    CAtlString GetLegacyHardwareVersion();
    void SetLegacyHardwareVersion(const CAtlString& text);

    // Callbacks the board overrides; the defaults do nothing.
    virtual void OnButtonUp(int button);
    virtual CAtlString GetModelString(unsigned char model);
    virtual void OnDataOut(unsigned char* bytes, int count, bool useReportId, unsigned char reportId);

private:
    std::atomic<unsigned char> m_nCurrentFrameMode{FRAME_MODE_UNKNOWN};
    std::atomic<unsigned char> m_nPreferredFrameMode{FRAME_MODE_CHECKSUM};
    std::atomic<unsigned char> m_nModelNumber{0};
    // Guards m_strHardwareVersion: written by the data thread, read by the report thread.
    CSCriticalSection m_csHardwareVersion;
    CAtlString m_strHardwareVersion;
};
