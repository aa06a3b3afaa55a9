#include "CDraviumRK640StreamAnalyzer.h"

#include <algorithm>

#include "CGlobals.h"
#include "CZENTABoard.h"
#include "MinorAnalyzerLog.h"

#define PEN_DISPLAY_LOG(level, ...) MINOR_ANALYZER_LOG(L"Service/DraviumRK640StreamAnalyzer", level, __VA_ARGS__)

// One lectern button: where its bit is, the tool it chooses (tool buttons), the board button
// its release is (function buttons), and its log texts.
struct CDraviumRK640StreamAnalyzer::ButtonSpec {
    unsigned char byte;  // 0: the model has no such button
    unsigned char bit;
    unsigned long tool;
    unsigned short boardButton;
    const wchar_t* pressed;
    const wchar_t* released;
};

// Function buttons in latch order: quillon, screen capture, first programmable, floating tools,
// second programmable.
struct CDraviumRK640StreamAnalyzer::ButtonModel {
    ButtonSpec tools[5];  // pointer, black, blue, red, eraser
    ButtonSpec functions[5];
    const wchar_t* chordPressed;
    const wchar_t* chordReleased;
    // The second model keeps tool buttons in byte 1 too: both bytes go to the board's button check.
    bool toolsInBothBytes;
};

namespace {

enum { kDraviumQuillon = 0, kDraviumCapture = 1, kDraviumFirstProgrammable = 2, kDraviumFloatingTools = 3, kDraviumSecondProgrammable = 4 };

const CDraviumRK640StreamAnalyzer::ButtonModel kFirstModelButtons = {
    {
        {2, 0, 0, 2, L"%s : Button 1 pressed - pointer", L"%s : Button 1 released - pointer"},
        {2, 1, 2, 8, L"%s : Button 2 pressed - black pen", L"%s : Button 2 released - black pen"},
        {2, 2, 4, 11, L"%s : Button 3 pressed - blue pen", L"%s : Button 3 released - blue pen"},
        {2, 3, 8, 9, L"%s : Button 4 pressed - red pen", L"%s : Button 4 released - red pen"},
        {2, 4, 1, 7, L"%s : Button 5 pressed - eraser", L"%s : Button 5 released - eraser"},
    },
    {
        {1, 0, 0, 3, L"%s : Button 6 pressed - quillon", L"%s : Button 6 released - quillon"},
        {1, 1, 0, 5, L"%s : Button 7 pressed - screen capture", L"%s : Button 7 released- screen capture"},
        {1, 2, 0, 1, L"%s : Button 8 pressed - programmable (default: floating keyboard)",
         L"%s : Button 8 released - programmable (default: floating keyboard)"},
        {1, 3, 0, 4, L"%s : Button 9 pressed - floating tools", L"%s : Button 9 released - floating tools"},
        {1, 4, 0, 2, L"%s : Button 10 pressed - programmable (default: right mouse click)",
         L"%s : Button 10 released - programmable (default: right mouse click)"},
    },
    L"%s : Button 8&10 pressed - ORIENT",
    L"%s : Button 8&10 released",
    false,
};

const CDraviumRK640StreamAnalyzer::ButtonModel kSecondModelButtons = {
    {
        {2, 0, 0, 2, L"%s : Button 9 pressed - pointer", L"%s : Button 9 released - pointer"},
        {1, 7, 2, 8, L"%s : Button 8 pressed - black pen", L"%s : Button 8 released - black pen"},
        {1, 6, 4, 11, L"%s : Button 7 pressed - blue pen", L"%s : Button 7 released - blue pen"},
        {1, 5, 8, 9, L"%s : Button 6 pressed - red pen", L"%s : Button 6 released - red pen"},
        {1, 4, 1, 3, L"%s : Button 5 pressed - eraser", L"%s : Button 5 released - eraser"},
    },
    {
        {1, 2, 0, 7, L"%s : Button 3 pressed - quillon", L"%s : Button 3 released - quillon"},
        {1, 3, 0, 6, L"%s : Button 4 pressed - screen capture", L"%s : Button 4 released- screen capture"},
        {1, 1, 0, 1, L"%s : Button 2 pressed - programmable (default: floating keyboard)",
         L"%s : Button 2 released - programmable (default: floating keyboard)"},
        {0, 0, 0, 0, nullptr, nullptr},
        {1, 0, 0, 2, L"%s : Button 1 pressed - programmable (default: right mouse click)",
         L"%s : Button 1 released - programmable (default: right mouse click)"},
    },
    L"%s : Button 2&1 pressed - ORIENT",
    L"%s : Button 2&1 released",
    true,
};

// A first-model coordinate: two 7-bit groups, 14 bits in all. The low bits of the flag bytes are
// not part of it.
unsigned long SevenBitPair(unsigned char high, unsigned char low)
{
    return ((high & 0x7Fu) << 7) | (low & 0x7Fu);
}

constexpr int kEndSwitchesAction = 19;

using Decoder = int (CDraviumRK640StreamAnalyzer::*)();

// Decodes every whole report of the queue with the decoder of the partner's model, and drops it;
// reports go unread while no partner is bound.
void CutReports(CDraviumRK640StreamAnalyzer& analyzer, std::deque<unsigned char>& queue, unsigned char* report,
                unsigned int size, Decoder firstModel, Decoder secondModel)
{
    while (queue.size() >= size) {
        std::copy_n(queue.begin(), size, report);
        if (CZENTABoard* partner = analyzer.GetPBoard()) {
            const bool second = partner->GetModelNumber() == CDraviumRK640StreamAnalyzer::kSecondModel;
            (analyzer.*(second ? secondModel : firstModel))();
        }
        queue.erase(queue.begin(), queue.begin() + size);
    }
}

}  // namespace

void CDraviumRK640StreamAnalyzer::XYDataIn(const unsigned char* bytes, unsigned int count)
{
    m_xyQueue.insert(m_xyQueue.end(), bytes, bytes + count);
}

void CDraviumRK640StreamAnalyzer::ButtonDataIn(const unsigned char* bytes, unsigned int count)
{
    m_buttonQueue.insert(m_buttonQueue.end(), bytes, bytes + count);
}

int CDraviumRK640StreamAnalyzer::XYProcessData()
{
    CutReports(*this, m_xyQueue, m_xyReport, kXYReportBytes, &CDraviumRK640StreamAnalyzer::ProcessDraviumRK640XYData,
               &CDraviumRK640StreamAnalyzer::ProcessDraviumRK315XYData);
    return 1;
}

int CDraviumRK640StreamAnalyzer::ButtonProcessData()
{
    CutReports(*this, m_buttonQueue, m_buttonReport, kButtonReportBytes,
               &CDraviumRK640StreamAnalyzer::ProcessDraviumRK640ButtonData,
               &CDraviumRK640StreamAnalyzer::ProcessZentaPodium315ButtonData);
    return 1;
}

int CDraviumRK640StreamAnalyzer::ProcessDraviumRK640XYData()
{
    CZENTABoard* partner = GetPBoard();
    if (!partner || m_xyReport[0] != kXYReportId)
        return 1;
    const unsigned char* r = m_xyReport;
    PEN_DISPLAY_LOG(ZBLOG_CONTACTS, L"%s : Raw XY data in - %02x %02x %02x %02x %02x %02x %02x %02x",
                    partner->GetFriendlyPortName().GetString(), r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
    const unsigned char pressure =
        static_cast<unsigned char>(((r[4] >> 6) & 1) | (((r[4] >> 2) & 1) << 1) | ((r[7] & 0x3F) << 2));
    if (!(r[1] & 0x40)) {
        if (m_bPenDisplayPenDown)
            TimeoutContact();
        return 0;
    }
    const unsigned long rawX = SevenBitPair(r[2], r[3]);
    const unsigned long rawY = SevenBitPair(r[5], r[6]);
    const unsigned long x = rawX * 4095u / 6282u;
    const unsigned long y = rawY * 4095u / 4762u;
    return ApplyContact(*partner, x, y, pressure != 0, pressure);
}

int CDraviumRK640StreamAnalyzer::ProcessDraviumRK315XYData()
{
    const int tipPressure = theApp_G.m_serviceSettings.GetBoardTipPressure(GetBoardNumber());
    CZENTABoard* partner = GetPBoard();
    if (!partner || m_xyReport[0] != kXYReportId)
        return 1;
    const unsigned char* r = m_xyReport;
    PEN_DISPLAY_LOG(ZBLOG_CONTACTS, L"%s : Raw XY data in - %02x %02x %02x %02x %02x %02x %02x %02x",
                    partner->GetFriendlyPortName().GetString(), r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
    OnPreprocessPenEvent((r[1] >> 1) & 1, (r[1] >> 4) & 1, (r[1] >> 3) & 1);
    const unsigned char pressure = static_cast<unsigned char>(((r[6] >> 1) & 0x7F) | ((r[7] & 1) << 7));
    if (!(r[1] & 0x20)) {
        if (m_bPenDisplayPenDown)
            TimeoutContact();
        return 0;
    }
    const unsigned long rawX = r[2] | (r[3] << 8);
    const unsigned long rawY = r[4] | (r[5] << 8);
    const unsigned long x = rawX * 4095u / 47860u;
    const unsigned long y = rawY * 4095u / 26201u;
    const double threshold = (tipPressure / 81) * 171.5;
    return ApplyContact(*partner, x, y, pressure != 0 && pressure >= threshold, pressure);
}

int CDraviumRK640StreamAnalyzer::ApplyContact(CZENTABoard& partner, unsigned long x, unsigned long y, bool pressed,
                                              unsigned char pressure)
{
    const long px = static_cast<long>(x);
    const long py = static_cast<long>(y);
    if (pressed) {
        if (!m_bPenDisplayPenDown)
            partner.OnContactDown();
        m_bPenDisplayPenDown = true;
        if (!partner.PreprocessXY(17, px, py))
            partner.OnXYMessage(0, px, py, pressure * 1023L / 255);
    } else {
        if (m_bPenDisplayPenDown)
            partner.OnContactUp();
        const bool hover = theApp_G.m_serviceSettings.GetBoardIsDoHover(partner.GetBoardNumber()) != 0;
        if (hover && !partner.PreprocessXY(17, px, py) && px != 0 && py != 0)
            partner.OnXYHover(px, py, 0, false);
        m_bPenDisplayPenDown = false;
    }
    m_nPenDisplayLastX = px;
    m_nPenDisplayLastY = py;
    return 1;
}

void CDraviumRK640StreamAnalyzer::TimeoutContact()
{
    if (CZENTABoard* partner = GetPBoard())
        partner->OnContactUp();
    m_bPenDisplayPenDown = false;
}

bool CDraviumRK640StreamAnalyzer::OnPreprocessPenEvent(unsigned char s1, unsigned char s2, unsigned char s3)
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const int board = GetBoardNumber();
    const bool projected = settings.GetBoardIsProjected(board);
    const unsigned char pressed[3] = {s1, s2, s3};
    // Switch 1, 2, 3 take the actions of button indices 3, 4, 2.
    const int actions[3] = {settings.GetBoardButtonAction(board, 3, projected),
                            settings.GetBoardButtonAction(board, 4, projected),
                            settings.GetBoardButtonAction(board, 2, projected)};
    unsigned long wanted = 0;
    bool anyToolAction = false;
    for (int i = 0; i < 3; ++i) {
        const unsigned long tool = ToolOfAction(actions[i]);
        anyToolAction = anyToolAction || tool != 0;
        if (!wanted && pressed[i] && tool)
            wanted = tool;
    }
    if (wanted != m_nLastPenSwitchTool && anyToolAction) {
        if (!s1 && !s2 && !s3) {
            SetCurrentTool(m_nPenDisplaySavedTool);
            theApp_G.m_boardRouter.HandleToolChange(GetPBoard(), m_nPenDisplaySavedTool, m_nPenDisplaySavedTool, 0,
                                                    false, 0, true, static_cast<_TOOL_MODE>(0), false);
        } else {
            m_nPenDisplaySavedTool = GetCurrentTool();
            OnNewTool(wanted, 0, false, 0, true, static_cast<_TOOL_MODE>(0), true);
        }
        m_nLastPenSwitchTool = wanted;
        return true;
    }
    // The switches without a tool action are buttons: switch 2 (button 5), 1 (button 4), 3 (button 3).
    static const struct {
        int index;
        unsigned long mask;
    } kButtons[] = {{1, 16}, {0, 8}, {2, 4}};
    for (const auto& button : kButtons) {
        const bool down = pressed[button.index] != 0;
        const int action = actions[button.index];
        if (down && action == kEndSwitchesAction)
            return false;
        if (ToolOfAction(action))
            continue;
        bool& state = m_penSwitches[button.index];
        if (down && !state) {
            state = true;
            UpdateButtonState(button.mask);
            if (button.index == 2)
                return false;
        } else if (!down && state) {
            UpdateButtonState(0);
            state = false;
        }
    }
    return false;
}

int CDraviumRK640StreamAnalyzer::ProcessDraviumRK640ButtonData()
{
    return DecodeButtons(kFirstModelButtons);
}

int CDraviumRK640StreamAnalyzer::ProcessZentaPodium315ButtonData()
{
    return DecodeButtons(kSecondModelButtons);
}

void CDraviumRK640StreamAnalyzer::LogButton(CZENTABoard& partner, const wchar_t* text)
{
    PEN_DISPLAY_LOG(ZBLOG_PROCESSED_DATA, text, partner.GetFriendlyPortName().GetString());
}

void CDraviumRK640StreamAnalyzer::ReleaseFunctionButton(CZENTABoard& partner, const ButtonSpec& button, bool& latch)
{
    // The board's button action runs where a board's own button release goes.
    partner.OnButtonUp(button.boardButton);
    latch = false;
    LogButton(partner, button.released);
}

int CDraviumRK640StreamAnalyzer::DecodeButtons(const ButtonModel& model)
{
    CZENTABoard* board = GetPBoard();
    const unsigned char* r = m_buttonReport;
    if (r[0] != kButtonReportId || !board)
        return 1;
    CZENTABoard& partner = *board;
    PEN_DISPLAY_LOG(ZBLOG_RAW_DATA, L"%s : Raw Button data in - %02x %02x %02x",
                    partner.GetFriendlyPortName().GetString(), r[0], r[1], r[2]);
    auto isSet = [r](const ButtonSpec& b) { return b.byte != 0 && (r[b.byte] >> b.bit) & 1; };

    if (!theApp_G.m_oldWndSDK.OrientApp()) {
        for (const ButtonSpec& tool : model.tools) {
            if (!isSet(tool))
                continue;
            LogButton(partner, tool.pressed);
            m_nCurrentVTool.store(tool.tool);
            if (!partner.PreprocessTool(tool.tool))
                partner.OnNewTool(tool.tool, 0, false, 0, true, static_cast<_TOOL_MODE>(0), true);
            break;
        }
    } else {
        if (partner.PreprocessButton(r[2]) || (model.toolsInBothBytes && partner.PreprocessButton(r[1])))
            return 1;
        for (int i = 0; i < 5; ++i) {
            if (isSet(model.tools[i])) {
                m_toolLatches[i] = true;
                LogButton(partner, model.tools[i].pressed);
            }
        }
        for (int i = 0; i < 5; ++i) {
            if (!isSet(model.tools[i]) && m_toolLatches[i])
                ReleaseFunctionButton(partner, model.tools[i], m_toolLatches[i]);
        }
    }

    if (partner.PreprocessButton(r[1]))
        return 1;
    bool* latches = m_functionLatches;
    for (int i : {kDraviumQuillon, kDraviumCapture, kDraviumFloatingTools}) {
        const ButtonSpec& button = model.functions[i];
        if (button.byte && !isSet(button) && latches[i])
            ReleaseFunctionButton(partner, button, latches[i]);
    }
    const ButtonSpec& first = model.functions[kDraviumFirstProgrammable];
    const ButtonSpec& second = model.functions[kDraviumSecondProgrammable];
    if (!m_bChordArmed && !isSet(first) && !isSet(second)) {
        m_bChordArmed = true;
        latches[kDraviumFirstProgrammable] = latches[kDraviumSecondProgrammable] = false;
        LogButton(partner, model.chordReleased);
    }
    for (int i : {kDraviumFirstProgrammable, kDraviumSecondProgrammable}) {
        if (!isSet(model.functions[i]) && latches[i] && m_bChordArmed)
            ReleaseFunctionButton(partner, model.functions[i], latches[i]);
    }
    if (isSet(first) && isSet(second)) {
        // The board's press-and-hold, as its own analysers raise it.
        if (m_bChordArmed)
            static_cast<CDraviumRK640StreamAnalyzer&>(partner).OnTwoButtonPressAndHold();
        m_bChordArmed = false;
        latches[kDraviumFirstProgrammable] = latches[kDraviumSecondProgrammable] = false;
        LogButton(partner, model.chordPressed);
    } else if (isSet(first)) {
        latches[kDraviumFirstProgrammable] = true;
        LogButton(partner, first.pressed);
    } else if (isSet(second)) {
        latches[kDraviumSecondProgrammable] = true;
        LogButton(partner, second.pressed);
    }
    for (int i : {kDraviumQuillon, kDraviumCapture, kDraviumFloatingTools}) {
        const ButtonSpec& button = model.functions[i];
        if (button.byte && isSet(button)) {
            latches[i] = true;
            LogButton(partner, button.pressed);
        }
    }
    return 1;
}
