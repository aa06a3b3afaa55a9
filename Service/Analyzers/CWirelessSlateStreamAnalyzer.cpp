#include "CWirelessSlateStreamAnalyzer.h"

#include <algorithm>

#include "CGlobals.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "IMouse.h"
#include "MinorAnalyzerLog.h"
#include "SlateHeightGrid.h"

#define SLATE_LOG(level, ...) MINOR_ANALYZER_LOG(L"Service/WirelessSlateStreamAnalyzer", level, __VA_ARGS__)

// One sample: bytes 1 to 7 of a report 3.
struct CWirelessSlateStreamAnalyzer::Sample {
    enum Type { kNone, kPen, kMouse, kProximity, kOem } type = kNone;
    unsigned char status = 0;
    bool oem = false;
    int x = 0;
    int y = 0;
    bool tip = false;
    int pressure = 0;
    int battery = 0;
    bool tablet[3] = {};
};

namespace {

constexpr unsigned char kSampleReport = 3;
constexpr unsigned char kTwoSampleReport = 4;
constexpr unsigned char kThreeSampleReport = 5;
constexpr unsigned char kIdleSample[7] = {0, 0, 0, 0, 0, 0, 0x20};

constexpr uint64_t kBatteryCheckMs = 600000;
// After a sign of life or a level of 0 the battery is looked at 24 s later.
constexpr uint64_t kBatterySoonMs = 576000;
constexpr uint64_t kConnectionCheckMs = 8000;
constexpr uint64_t kConnectionLostMs = 16000;
constexpr int kEndHandlingAction = 19;
constexpr int kSurface = 4096;

bool BitSet(unsigned char byte, int bit)
{
    return (byte >> bit) & 1;
}

// The strip's side: 1 left, 2 right, 3 bottom; 0 when the strip is not used.
int StripSide(const tagRECT& strip)
{
    if (strip.left == 0 && strip.top == 0 && strip.right == 0 && strip.bottom == 0)
        return 0;
    int side = 0;
    if (strip.left == 0)
        side = 1;
    if (strip.right == kSurface)
        side = 2;
    if (strip.bottom == kSurface)
        side = 3;
    return side;
}

}  // namespace

CWirelessSlateStreamAnalyzer::CWirelessSlateStreamAnalyzer() : m_slateClock(DeviceClockSeam::Current())
{
    const uint64_t now = m_slateClock.NowMs();
    m_lastUpMs = now - (kHoverAfterLiftMs - 1);
    m_batteryUpdateMs = now;
    m_connectionCheckMs = now;
    m_counterReportMs = now;
}

void CWirelessSlateStreamAnalyzer::DataIn(const unsigned char* data, unsigned int length)
{
    m_slateInput.insert(m_slateInput.end(), data, data + length);
}

unsigned int CWirelessSlateStreamAnalyzer::ReportLength(unsigned char reportId)
{
    const bool single = GetModelNumber() == kSingleReportModel;
    switch (reportId) {
    case kThreeSampleReport:
        return 23;
    case kTwoSampleReport:
        return 16;
    case kSampleReport:
        return single ? 8 : 9;
    default:
        return single ? 5 : 4;
    }
}

bool CWirelessSlateStreamAnalyzer::GrabSlateReport()
{
    if (m_slateInput.empty())
        return false;
    const unsigned int length = ReportLength(m_slateInput.front());
    if (m_slateInput.size() < length)
        return false;
    std::copy_n(m_slateInput.begin(), length, m_slateReport);
    m_slateInput.erase(m_slateInput.begin(), m_slateInput.begin() + length);
    m_slateReportLength = length;
    OnRawPacket(m_slateReport, length, true, false);
    return true;
}

int CWirelessSlateStreamAnalyzer::ProcessDataWS()
{
    if (GetModelNumber() == kSingleReportModel)
        ProcessSingleReports();
    else
        ProcessMultipleReports();
    return 1;
}

void CWirelessSlateStreamAnalyzer::TakeSignOfLife()
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const BOARD_STATUS status = settings.GetBoardStatus(GetBoardNumber());
    if (status != BOARD_STATUS_OPEN && status != BOARD_STATUS_NOT_RESPONDING && status != BOARD_STATUS_USB_UNPLUGGED) {
        ChangeBoardStatus(BOARD_STATUS_OPEN);
        SLATE_LOG(ZBLOG_SERVICE, L"%s : Connection found.", GetFriendlyPortName().GetString());
        std::lock_guard<std::mutex> lock(m_batteryLock);
        m_batteryUpdateMs = m_slateClock.NowMs() - kBatterySoonMs;
        m_reportedBatteryLevel = 0;
        m_currentBatteryLevel = 0;
    }
    VerifyCounterReset();
}

void CWirelessSlateStreamAnalyzer::ProcessSingleReports()
{
    if (m_storedPen.pending) {
        OnSlatePenEvent(m_storedPen.x, m_storedPen.y, m_storedPen.tip, m_storedPen.pressure);
        m_storedPen.pending = false;
    }
    while (GrabSlateReport()) {
        const bool idle = std::equal(kIdleSample, kIdleSample + 7, m_slateReport + 1);
        if (m_slateReport[0] == kSampleReport && !idle)
            TakeSignOfLife();
        else
            SendSetFeatureRuzirMode();
        if (PreprocessToolChanges()) {
            // The sample follows its tool change at the next call.
            const Sample sample = ReadSample();
            m_storedPen = {sample.x, sample.y, sample.tip, sample.pressure, true};
            return;
        }
        ProcessSlateSample();
    }
}

void CWirelessSlateStreamAnalyzer::ProcessMultipleReports()
{
    while (GrabSlateReport()) {
        const unsigned char arrivedAs = m_slateReport[0];
        const int samples = (arrivedAs == kTwoSampleReport ? m_slateReport[15] : m_slateReport[22]) & 3;
        if (arrivedAs == kSampleReport || arrivedAs == kTwoSampleReport || arrivedAs == kThreeSampleReport)
            TakeSignOfLife();
        else
            SendSetFeatureRuzirMode();
        if (arrivedAs == kTwoSampleReport || arrivedAs == kThreeSampleReport)
            m_slateReport[0] = kSampleReport;
        for (int processed = 1;; ++processed) {
            PreprocessToolChanges();
            ProcessSlateSample();
            const unsigned char* r = m_slateReport;
            SLATE_LOG(ZBLOG_PROCESSED_DATA,
                      L"%s : Processed Packet %d :[0x%02x,0x%02x,0x%02x,0x%02x,0x%02x,0x%02x,0x%02x,0x%02x]",
                      GetFriendlyPortName().GetString(), processed, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
            if (processed >= samples)
                break;
            // The next sample of a report 4 or 5 moves into bytes 1 to 7.
            if (processed == 1 && (arrivedAs == kTwoSampleReport || arrivedAs == kThreeSampleReport))
                std::copy_n(m_slateReport + 8, 7, m_slateReport + 1);
            else if (processed == 2 && arrivedAs == kThreeSampleReport)
                std::copy_n(m_slateReport + 15, 7, m_slateReport + 1);
            else
                break;
        }
    }
}

CWirelessSlateStreamAnalyzer::Sample CWirelessSlateStreamAnalyzer::ReadSample()
{
    const unsigned char* r = m_slateReport;
    const bool single = GetModelNumber() == kSingleReportModel;
    Sample s;
    s.status = r[1];
    if (BitSet(s.status, 7) && BitSet(s.status, 6)) {
        s.type = Sample::kMouse;
    } else if (BitSet(s.status, 7)) {
        s.type = Sample::kPen;
        s.tip = BitSet(s.status, 0);
        s.pressure = r[6] | ((single ? BitSet(s.status, 3) : BitSet(r[7], 0)) << 8);
    } else if (BitSet(s.status, 4)) {
        s.type = Sample::kProximity;
    }
    s.oem = single && BitSet(r[7], 7);
    if (BitSet(s.status, 7) || BitSet(s.status, 4)) {
        s.x = r[2] | (r[3] << 8);
        s.y = r[4] | (r[5] << 8);
    } else {
        s.type = s.oem ? Sample::kOem : Sample::kNone;
    }
    if (!s.oem) {
        if (single) {
            s.battery = (r[7] >> 2) & 7;
            s.tablet[0] = BitSet(r[7], 1);
            s.tablet[1] = BitSet(r[7], 0);
        } else {
            s.battery = (r[7] >> 5) & 7;
            s.tablet[0] = BitSet(r[7], 2);
            s.tablet[1] = BitSet(r[7], 4);
            s.tablet[2] = BitSet(r[7], 3);
        }
    }
    return s;
}

void CWirelessSlateStreamAnalyzer::ProcessSlateSample()
{
    if (m_slateReport[0] != kSampleReport)
        return;
    const Sample sample = ReadSample();
    if (sample.type == Sample::kMouse)
        OnSlateMouseEvent(sample);
    else if (sample.type == Sample::kPen)
        OnSlatePenEvent(sample.x, sample.y, sample.tip, sample.pressure);
    if (sample.type != Sample::kOem && !sample.oem) {
        OnBatteryEvent(sample.battery);
        OnTabletButtonEvent(sample.tablet[0], sample.tablet[1], sample.tablet[2]);
    }
}

void CWirelessSlateStreamAnalyzer::OnSlatePenEvent(int x, int y, bool tip, int pressure)
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const int board = GetBoardNumber();
    const int threshold = settings.GetBoardTipPressure(board) / 100 * 511;

    auto& avg = m_penAverage;
    avg.count = std::min(avg.count + 1, 4);
    if (avg.count == 1) {
        std::fill(avg.x, avg.x + 4, x);
        std::fill(avg.y, avg.y + 4, y);
        avg.index = 0;
    } else {
        avg.x[avg.index] = x;
        avg.y[avg.index] = y;
    }
    long sumX = 0;
    long sumY = 0;
    for (int i = 0; i < avg.count; ++i) {
        sumX += avg.x[i];
        sumY += avg.y[i];
    }
    avg.index = (avg.index + 1) % 4;

    const bool single = GetModelNumber() == kSingleReportModel;
    const long X = sumX / avg.count * 4095 / (single ? 16704 : 17320);
    const long Y = sumY / avg.count * 4095 / (single ? 12064 : 10820);
    const long P = pressure * 1023L / 511;
    if (tip && pressure >= threshold) {
        if (PreprocessXY(17, X, Y)) {
            m_bSlatePenDown = true;
            return;
        }
        if (!m_bSlatePenDown)
            OnContactDown();
        m_bSlatePenDown = true;
        MapAndSend(X, Y, P, false);
        return;
    }
    avg.count = 0;
    const uint64_t now = m_slateClock.NowMs();
    if (m_bSlatePenDown) {
        OnContactUp();
        m_lastUpMs = now;
    }
    if (settings.GetBoardIsDoHover(board) && (GetCurrentTool() == 0 || now - m_lastUpMs > kHoverAfterLiftMs))
        MapAndSend(X, Y, P, true);
    m_bSlatePenDown = false;
}

void CWirelessSlateStreamAnalyzer::MapAndSend(long x, long y, long pressure, bool hover)
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const int board = GetBoardNumber();
    const tagRECT strips[] = {settings.GetBoardPenTrayStripRectangle(board),
                              settings.GetBoardDisplayStripRectangle(board),
                              settings.GetBoardCustomStripRectangle(board)};
    long width = kSurface;
    long height = kSurface;
    long offset = 0;
    bool anySide = false;
    for (const tagRECT& strip : strips) {
        switch (StripSide(strip)) {
        case 1:
            width -= strip.right + kStripMargin;
            offset = strip.right + kStripMargin;
            break;
        case 2:
            width -= (kSurface - strip.left) + kStripMargin;
            break;
        case 3:
            height -= (kSurface - strip.top) + kStripMargin;
            break;
        default:
            continue;
        }
        anySide = true;
    }
    // Strips that leave no writing surface are not applied.
    if (anySide && !theApp_G.m_oldWndSDK.OrientApp() && width > 0 && height > 0) {
        x = std::clamp((x - offset) * kSurface / width, 0L, static_cast<long>(kSurface));
        y = std::clamp(y * kSurface / height, 0L, static_cast<long>(kSurface));
    }
    if (hover)
        OnXYHover(x, y, 0, true);
    else
        OnXYMessage(0, x, y, pressure);
}

int CWirelessSlateStreamAnalyzer::CorrectedHeight(int x, int y, int height) const
{
    int row = x / kSlateHeightGridCell;
    int fx = x % kSlateHeightGridCell;
    if (row > 31) {
        row = 31;
        fx = kSlateHeightGridCell;
    }
    int column = y / kSlateHeightGridCell;
    int fy = y % kSlateHeightGridCell;
    if (column > 22) {
        column = 22;
        fy = kSlateHeightGridCell;
    }
    const auto& T = kSlateHeightGrid;
    const int a = T[row][column] + (T[row + 1][column] - T[row][column]) * fx / kSlateHeightGridCell;
    const int b = T[row][column + 1] + (T[row + 1][column + 1] - T[row][column + 1]) * fx / kSlateHeightGridCell;
    const int h = a + (b - a) * fy / kSlateHeightGridCell;
    return height * kSlateHeightNoCorrection / h;
}

int CWirelessSlateStreamAnalyzer::NormalisedHeight(int height, bool inProximity)
{
    auto& s = m_height;
    if (inProximity) {
        s.windowMax = std::max(s.windowMax, height);
        if (++s.windowCount == 10) {
            s.ring[s.ringIndex] = s.windowMax;
            s.ringIndex = (s.ringIndex + 1) % 10;
            s.windowMax = 0;
            s.windowCount = 0;
            s.recentMax = *std::max_element(s.ring, s.ring + 10);
        }
    }
    if (height == 0 || s.recentMax == 0)
        return 255;
    return std::min(height * 255 / s.recentMax, 255);
}

void CWirelessSlateStreamAnalyzer::OnSlateMouseEvent(const Sample& sample)
{
    const unsigned char* r = m_slateReport;
    const int board = GetBoardNumber();
    if (!m_bDisplayKnown) {
        theApp_G.m_boardRouter.GetDisplayResolution(&m_displayWidth, &m_displayHeight, nullptr, nullptr);
        m_bDisplayKnown = true;
    }
    IMouse* mouse = theApp_G.m_hal.m_pMouse;
    if (CMouseHandler* handler = theApp_G.m_mouseHandler.get()) {
        handler->SetPointerID(board);
        if (handler->GetIMouse())
            mouse = handler->GetIMouse();
    }
    const bool left = BitSet(sample.status, 0);
    const bool right = BitSet(sample.status, 1);
    const bool middle = BitSet(sample.status, 2);
    auto button = [mouse](bool pressed, bool& latch, IMOUSE_CLICK_TYPE click) {
        if (pressed == latch)
            return;
        latch = pressed;
        if (!mouse)
            return;
        if (pressed)
            mouse->SystemRelativeMouseDown(click, false);
        else
            mouse->SystemRelativeMouseUp(click, false);
    };
    button(right, m_mouseLatches[1], IMOUSE_CLICK_RIGHT);
    button(left, m_mouseLatches[0], IMOUSE_CLICK_LEFT);

    const int dx = m_displayWidth * (m_previousMouseX - sample.x) * 2 / 16704;
    const int dy = m_displayHeight * (m_previousMouseY - sample.y) * 2 / 12064;
    const int height = NormalisedHeight(CorrectedHeight(sample.x, sample.y, r[6] >> 2), BitSet(sample.status, 4));
    if ((dx != 0 || dy != 0) && height >= kMouseMoveHeight) {
        if (m_bFirstMouseSample)
            m_bFirstMouseSample = false;
        else if (mouse)
            mouse->SystemRelativeMouseMove(-dx, -dy);
        m_previousMouseX = sample.x;
        m_previousMouseY = sample.y;
    } else {
        m_bFirstMouseSample = true;
        m_penAverage.count = 0;
    }
    button(middle, m_mouseLatches[2], IMOUSE_CLICK_MIDDLE);
    if (mouse && BitSet(r[6], 1))
        mouse->SystemMouseScrollWheel(1);
    if (mouse && BitSet(r[6], 0))
        mouse->SystemMouseScrollWheel(-1);
}

bool CWirelessSlateStreamAnalyzer::PreprocessToolChanges()
{
    const unsigned char status = m_slateReport[1];
    if (m_slateReport[0] != kSampleReport || !BitSet(status, 7) || BitSet(status, 6))
        return false;
    const bool pressed[3] = {BitSet(status, 1), BitSet(status, 2), BitSet(status, 5)};
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const int board = GetBoardNumber();
    const bool projected = settings.GetBoardIsProjected(board);
    // Barrel buttons 1, 2, 3 take the actions of button indices 3, 4, 2.
    const int actions[3] = {settings.GetBoardButtonAction(board, 3, projected),
                            settings.GetBoardButtonAction(board, 4, projected),
                            settings.GetBoardButtonAction(board, 2, projected)};
    unsigned long tool = 0;
    bool anyTool = false;
    for (int i = 0; i < 3; ++i) {
        anyTool = anyTool || ToolOfAction(actions[i]) != 0;
        if (!tool && pressed[i])
            tool = ToolOfAction(actions[i]);
    }
    if (tool != m_nLastBarrelTool && anyTool) {
        if (!pressed[0] && !pressed[1] && !pressed[2]) {
            m_bRestoreTool = true;
            SetCurrentTool(m_nSlateSavedTool);
            theApp_G.m_boardRouter.HandleToolChange(dynamic_cast<CZENTABoard*>(this), m_nSlateSavedTool,
                                                    m_nSlateSavedTool, 0, false, 0, true,
                                                    static_cast<_TOOL_MODE>(0), false);
            m_nLastBarrelTool = 0;
        } else {
            if (m_bRestoreTool) {
                m_nSlateSavedTool = GetCurrentTool();
                m_bRestoreTool = false;
            }
            OnNewTool(tool, 0, false, 0, true, static_cast<_TOOL_MODE>(0), true);
            m_nLastBarrelTool = tool;
        }
        return true;
    }
    // Barrel buttons without a tool action are buttons 5, 4 and 3.
    static const struct {
        int index;
        uint32_t mask;
    } kButtons[] = {{1, 16}, {0, 8}, {2, 4}};
    for (const auto& button : kButtons) {
        if (pressed[button.index] && actions[button.index] == kEndHandlingAction)
            return false;
        if (!ToolOfAction(actions[button.index]))
            LatchButton(pressed[button.index], m_barrelLatches[button.index], button.mask);
    }
    return false;
}

void CWirelessSlateStreamAnalyzer::LatchButton(bool pressed, bool& latch, uint32_t mask)
{
    if (pressed == latch)
        return;
    latch = pressed;
    UpdateButtonState(pressed ? mask : 0);
}

void CWirelessSlateStreamAnalyzer::OnTabletButtonEvent(bool t1, bool t2, bool t3)
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const int board = GetBoardNumber();
    const bool projected = settings.GetBoardIsProjected(board);
    const bool pressed[3] = {t1, t2, t3};
    const int indices[3] = {0, 1, 5};
    const uint32_t masks[3] = {1, 2, 32};
    for (int i = 0; i < 3; ++i) {
        if (pressed[i] && settings.GetBoardButtonAction(board, indices[i], projected) == kEndHandlingAction)
            return;
    }
    for (int i = 0; i < 3; ++i)
        LatchButton(pressed[i], m_tabletLatches[i], masks[i]);
}

void CWirelessSlateStreamAnalyzer::OnBatteryEvent(int level)
{
    {
        std::lock_guard<std::mutex> lock(m_batteryLock);
        m_currentBatteryLevel = level;
    }
    ShouldUpdateBatteryStatus(false);
}

int CWirelessSlateStreamAnalyzer::GetReportedBatteryLevel()
{
    std::lock_guard<std::mutex> lock(m_batteryLock);
    return m_reportedBatteryLevel;
}

bool CWirelessSlateStreamAnalyzer::ShouldUpdateBatteryStatus(bool force)
{
    // Decided under the lock; the requests and the report are made after it.
    bool request = false;
    int report = -1;
    {
        std::lock_guard<std::mutex> lock(m_batteryLock);
        int& reported = m_reportedBatteryLevel;
        const int current = m_currentBatteryLevel;
        if (reported != current && (reported == 7 || current == 7 || reported == 0)) {
            if (reported == 7 || reported == 0) {
                m_batteryStartUp = 1;
                request = true;
            } else {
                force = true;
            }
        }
        if (m_batteryStartUp < 3) {
            reported = current;
            ++m_batteryStartUp;
            request = true;
        } else if (m_batteryStartUp <= 4) {
            force = true;
            m_batteryStartUp = 6;
        }
        const uint64_t now = m_slateClock.NowMs();
        if (!force && current != 0 && now - m_batteryUpdateMs <= kBatteryCheckMs) {
            report = -2;
        } else {
            m_batteryUpdateMs = now;
            if (!force && reported == current) {
                if (current == 0)
                    m_batteryUpdateMs = now - kBatterySoonMs;
                if (current == 1 && ++m_lowBatteryRepeats > 2) {
                    m_lowBatteryRepeats = 0;
                    report = -3;
                } else {
                    report = -2;
                }
            } else {
                reported = current;
                report = current;
            }
        }
    }
    if (request)
        RequestBatteryStatus();
    const int board = GetBoardNumber();
    if (report == -3)
        OnUpdateBatteryStatus(board, 1);
    if (report < 0)
        return false;
    const CAtlString port = GetFriendlyPortName();
    if (report == 7)
        SLATE_LOG(ZBLOG_SERVICE, L"%s : Charger is plugged in.", port.GetString());
    else if (report == 1)
        SLATE_LOG(ZBLOG_SERVICE, L"%s : Warning: 2 hours of battery left!", port.GetString());
    else
        SLATE_LOG(ZBLOG_SERVICE, L"%s : About %d - %d hours of battery left.", port.GetString(), 6 * report,
                  6 * (report - 1));
    OnUpdateBatteryStatus(board, report);
    return true;
}

void CWirelessSlateStreamAnalyzer::SendSetFeatureRuzirMode()
{
    if (GetModelNumber() == kSingleReportModel) {
        SendSetFeature(3, 0);
    } else {
        SendSetFeature(3, 3);
        SendSetFeature(5, 0);
    }
}

void CWirelessSlateStreamAnalyzer::VerifyBluetoothConnection(bool connected)
{
    const uint64_t now = m_slateClock.NowMs();
    if (now - m_connectionCheckMs <= kConnectionCheckMs)
        return;
    const CAtlString port = GetFriendlyPortName();
    if (connected) {
        SLATE_LOG(ZBLOG_VERBOSE, L"%s : Status: Verifying Connection...", port.GetString());
    } else {
        SLATE_LOG(ZBLOG_VERBOSE, L"%s : Status: Looking for connection ...", port.GetString());
        if (GetModelNumber() != kSingleReportModel)
            SendSetFeatureRuzirMode();
    }
    m_connectionCheckMs = now;
    RequestBatteryStatus();
}

bool CWirelessSlateStreamAnalyzer::VerifyCounterCheck()
{
    if (m_slateClock.NowMs() - m_counterReportMs <= kConnectionLostMs)
        return true;
    const CAtlString port = GetFriendlyPortName();
    SLATE_LOG(ZBLOG_VERBOSE, L"%s : Status: Connection Lost.", port.GetString());
    SLATE_LOG(ZBLOG_SERVICE, L"%s : Connection lost!", port.GetString());
    VerifyCounterReset();
    return false;
}

void CWirelessSlateStreamAnalyzer::VerifyCounterReset()
{
    const uint64_t now = m_slateClock.NowMs();
    m_connectionCheckMs = now;
    m_counterReportMs = now;
}
