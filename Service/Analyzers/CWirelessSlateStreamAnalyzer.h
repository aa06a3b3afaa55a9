#pragma once
// The analyser of the wireless slates: battery pen tablets that reach the computer over
// Bluetooth. Pen samples become contacts and hover positions on the board's 0 to 4096 surface
// (tool strips reserved at the slate's edges), mouse-puck samples relative pointer moves and
// clicks, the slate's and the pen's buttons button events or tool changes, battery bits battery
// reports. It keeps the slate in its tablet mode and watches the connection. Model 0x40 sends one
// sample a report; the other models up to three.
//
// Threads: DataIn, ProcessDataWS and the connection watch run on the board's data thread.
// ShouldUpdateBatteryStatus also runs on SDK request threads: the battery fields have their own
// lock, and no callback is made while it is held.

#include <cstdint>
#include <deque>
#include <mutex>

#include "BoardTypes.h"
#include "ButtonMaskEvents.h"
#include "CAtlString.h"
#include "ToolMode.h"

class IDeviceClock;

class CWirelessSlateStreamAnalyzer {
public:
    static constexpr unsigned char kSingleReportModel = 0x40;
    static constexpr unsigned int kMaxReportBytes = 23;
    // Hover waits this long after a lift while a tool is chosen.
    static constexpr uint64_t kHoverAfterLiftMs = 400;
    // The puck moves the pointer only this high or higher (normalised height, 0 to 255).
    static constexpr int kMouseMoveHeight = 210;
    static constexpr int kStripMargin = 60;

    // Takes the device clock current at construction. The display size that scales puck moves is
    // taken at the first puck sample, so that boards of other families never ask for it.
    CWirelessSlateStreamAnalyzer();
    virtual ~CWirelessSlateStreamAnalyzer() = default;
    CWirelessSlateStreamAnalyzer(const CWirelessSlateStreamAnalyzer&) = delete;
    CWirelessSlateStreamAnalyzer& operator=(const CWirelessSlateStreamAnalyzer&) = delete;

    // Queues the port's bytes, report id included.
    void DataIn(const unsigned char* data, unsigned int length);
    // Handles every whole report queued; returns 1.
    int ProcessDataWS();

    // --- connection watch (data thread, from the board's idle check) ---
    // Every 8 s at most: logs, asks for the battery state and, not connected, the tablet mode.
    void VerifyBluetoothConnection(bool connected);
    // False (once logged) when no sign of life came for 16 s.
    bool VerifyCounterCheck();
    void VerifyCounterReset();

    // Any thread. Decides whether the battery level is reported now; true when it was.
    bool ShouldUpdateBatteryStatus(bool force);
    // Puts the slate into its tablet reporting mode.
    void SendSetFeatureRuzirMode();
    unsigned long GetCurrentVToolWirelessSlate() const { return 0; }
    int GetReportedBatteryLevel();

    // --- what the board overrides ---
    virtual CAtlString GetFriendlyPortName() { return CAtlString(); }
    virtual unsigned char GetModelNumber() { return 0; }
    virtual void OnRawPacket(unsigned char*, unsigned int, bool, bool) {}
    virtual void OnContactDown() {}
    virtual void OnContactUp() {}
    virtual bool PreprocessXY(unsigned char, long, long) { return false; }
    virtual void OnXYMessage(unsigned int, long, long, long) {}
    virtual void OnXYHover(long, long, short, bool) {}
    virtual void OnButtonDown(int) {}
    virtual void OnButtonUp(int) {}
    virtual void OnTwoButtonPressAndHold() {}
    virtual void OnNewTool(unsigned long, int, bool, int, bool, _TOOL_MODE, bool) {}
    virtual int GetBoardNumber() { return 0; }
    virtual void ChangeBoardStatus(BOARD_STATUS) {}
    virtual void OnUpdateBatteryStatus(int, int) {}
    virtual void SendSetFeature(unsigned char, unsigned char) {}
    virtual unsigned short GetCurrentTool() { return 0; }
    virtual void SetCurrentTool(unsigned short) {}
    virtual bool DoesBoardHavePressureInfo() { return true; }

private:
    struct Sample;
    // The whole report at the queue's front into the report buffer; false when none is whole.
    bool GrabSlateReport();
    unsigned int ReportLength(unsigned char reportId);
    void ProcessSingleReports();
    void ProcessMultipleReports();
    // A report that shows the slate is there brings the board on line.
    void TakeSignOfLife();
    bool PreprocessToolChanges();
    void ProcessSlateSample();
    Sample ReadSample();
    void OnSlatePenEvent(int x, int y, bool tip, int pressure);
    void MapAndSend(long x, long y, long pressure, bool hover);
    void OnSlateMouseEvent(const Sample& sample);
    int CorrectedHeight(int x, int y, int height) const;
    int NormalisedHeight(int height, bool inProximity);
    void OnTabletButtonEvent(bool t1, bool t2, bool t3);
    void OnBatteryEvent(int level);
    void RequestBatteryStatus() { SendSetFeature(8, 0); }
    void UpdateButtonState(uint32_t mask) { m_slateButtons.Update(mask, *this); }
    // A stored barrel-button state pressed or released: one button event.
    void LatchButton(bool pressed, bool& latch, uint32_t mask);

    IDeviceClock& m_slateClock;
    std::deque<unsigned char> m_slateInput;
    unsigned char m_slateReport[kMaxReportBytes] = {};
    unsigned int m_slateReportLength = 0;
    // A pen sample held back behind a tool change (model 0x40).
    struct {
        int x = 0;
        int y = 0;
        bool tip = false;
        int pressure = 0;
        bool pending = false;
    } m_storedPen;
    bool m_bSlatePenDown = false;
    bool m_mouseLatches[3] = {};   // left, right, middle
    bool m_barrelLatches[3] = {};  // barrel buttons 1, 2, 3
    bool m_tabletLatches[3] = {};  // tablet buttons 1, 2, 3
    CButtonMaskEvents m_slateButtons;
    unsigned long m_nLastBarrelTool = 0;
    unsigned short m_nSlateSavedTool = 0;
    bool m_bRestoreTool = true;
    uint64_t m_lastUpMs;
    bool m_bDisplayKnown = false;
    unsigned short m_displayWidth = 0;
    unsigned short m_displayHeight = 0;
    int m_previousMouseX = 0;
    int m_previousMouseY = 0;
    bool m_bFirstMouseSample = false;
    struct {
        int x[4] = {};
        int y[4] = {};
        int index = 0;
        int count = 0;
    } m_penAverage;
    struct {
        int windowMax = 0;
        int windowCount = 0;
        int ringIndex = 0;
        int recentMax = 0;
        int ring[10] = {};
    } m_height;
    // Guards the battery fields.
    std::mutex m_batteryLock;
    int m_reportedBatteryLevel = 0;
    int m_currentBatteryLevel = 0;
    uint64_t m_batteryUpdateMs;
    int m_batteryStartUp = 6;
    int m_lowBatteryRepeats = 0;
    // Connection watch (data thread).
    uint64_t m_connectionCheckMs;
    uint64_t m_counterReportMs;
};
