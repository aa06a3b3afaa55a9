#pragma once
// The port of a camera board (port type 6): runs the board's two cameras on the camera engine and
// makes the board look like a protocol-2 controller. Camera results become protocol-2 frames in
// the read queue; protocol-2 commands written to the port are carried out on the I/O thread
// against the camera engine and answered with protocol-2 replies in the same queue.

#include <atomic>
#include <memory>

#include "CCorvexManager.h"
#include "CSCriticalSection.h"
#include "CSP2Converter.h"
#include "CThreadedPort.h"
#include "ICorvexDataCallBack.h"
#include "IDeviceClock.h"

class CThreadedVirtualCorvexPort : public ICorvexDataCallBack, public CThreadedPort {
public:
    // The one camera manager of the process, shared by every camera port.
    static CCorvexManager m_staticCorvexManager;

    // On the current clock.
    CThreadedVirtualCorvexPort();
    explicit CThreadedVirtualCorvexPort(IDeviceClock& clock);
    ~CThreadedVirtualCorvexPort() override;

    // Creates the board of this id (the parent device path of its cameras) on the manager,
    // starts it in the mode its cameras' parameters call for and starts the I/O thread. 0 when
    // the board runs, else -1 (the board is then destroyed again).
    int Open(char const* boardId);
    // Stops the I/O thread; it stops and destroys the board.
    void Close() { CThreadedPort::Close(); }
    // True from a successful Open until Close.
    bool IsOpen() const { return m_bOpen.load(); }

    // Engine callbacks, on the engine's processing thread.
    void OnData(CCallBackData* result) override;
    void OnData(CImP_CFG** results) override;
    void OnFullRawData(unsigned char**, unsigned short*, unsigned short*) override {}
    void OnFullModeDiagnosticData(CImP_CFG**) override {}

    // 3 when both cameras see targets, or one sees targets of which one is dead; else 0.
    static unsigned char OnContactJudgement(CImP_CFG** results);

protected:
    int OpenDevice(const char* boardId) override;
    void CloseDevice() override;
    std::vector<tagLINUX_EVENT_HANDLE*> WaitHandles(tagLINUX_EVENT_HANDLE* stopEvent) override;
    unsigned long WaitTimeout() override;
    bool OnWake(int index) override;

private:
    class CFrame;

    void IssueWrite();
    void OnEventsTimedOut();
    void ProcessPacket(const CZBIOPacket& packet);
    void Queue(CZBIOPacket* packet);
    // Starts the held board with this port as callback and the given mode flags.
    HRESULT StartBoard(int mode);
    // Starts the board again with these mode flags after a failed command.
    void RestoreBoard(int mode);
    // Queues a status frame on every tenth call (the counter starting at 0), and the alignment
    // capability after it when `withCapability`. Caller holds m_lock.
    void CountStatus(bool withCapability);
    ICorvexCamera* Camera(unsigned char index);

    void DecodeAlignmentCapabilityQuery();
    void DecodeTriangulationCtrl(const CFrame& frame);
    void FlushStagedCalibration();
    void DecodeTriangulationData(const CFrame& frame);
    void DecodeDeviceInfoQuerySet(const CFrame& frame);
    void DecodeSensorControl(const CFrame& frame);
    void DecodeKavioLensPara(const CFrame& frame);
    void DecodeRawColumnSwitch(const CFrame& frame);
    void DecodeSpotLightUpdate(const CFrame& frame);
    void DecodeBezelInfo(const CFrame& frame);
    void ClearCropWindows();

    IDeviceClock& m_clock;
    CSCriticalSection m_lock;                    // guards m_bAlignmentCapable and m_nStatusCounter
    std::unique_ptr<CCorvexCameraParameters> m_pStagedParams[2];  // I/O thread only
    std::atomic<CCorvexBoard*> m_pBoard{nullptr};  // owned by the manager; set by the I/O thread
    std::atomic<bool> m_bOpen{false};
    CSP2Converter m_converter;
    bool m_bAlignmentCapable = false;
    unsigned int m_nStatusCounter = 0;
    // I/O thread only:
    bool m_bTriangulationDataReceived = false;
    bool m_bRawColumnMode = false;
    unsigned short m_cropLeft[2] = {};
    unsigned short m_cropTop[2] = {};
    unsigned short m_cropWidth[2] = {};
    unsigned short m_cropHeight[2] = {};
};
