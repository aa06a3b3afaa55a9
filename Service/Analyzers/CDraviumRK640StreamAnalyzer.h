#pragma once
// The analyser of the interactive pen displays and of their lectern buttons. Position reports
// (report id 2, 8 bytes) and button reports (report id 4, 3 bytes) queue apart and are cut from
// the front in fixed steps. Everything decoded drives the partner board: the board whose pen and
// tools the reports belong to (the pen display's own board; for a lectern, the board of the pen
// display it sits beside). Model 'E' of the partner selects the second hardware model.
//
// Threads: the data operations run on the board's data thread. The partner binding is atomic: the
// router unbinds it from its own thread while a board goes off line.

#include <atomic>
#include <cstdint>
#include <deque>

#include "ButtonMaskEvents.h"
#include "ToolMode.h"

class CZENTABoard;

class CDraviumRK640StreamAnalyzer {
public:
    static constexpr unsigned int kXYReportBytes = 8;
    static constexpr unsigned int kButtonReportBytes = 3;
    static constexpr unsigned char kXYReportId = 2;
    static constexpr unsigned char kButtonReportId = 4;
    // The partner's model character of the second hardware model.
    static constexpr unsigned char kSecondModel = 'E';

    CDraviumRK640StreamAnalyzer() = default;
    virtual ~CDraviumRK640StreamAnalyzer() = default;
    CDraviumRK640StreamAnalyzer(const CDraviumRK640StreamAnalyzer&) = delete;
    CDraviumRK640StreamAnalyzer& operator=(const CDraviumRK640StreamAnalyzer&) = delete;

    // Queue a report, report id included; the Process calls decode every whole report queued (and
    // drop them while no partner is bound). Both return 1.
    void XYDataIn(const unsigned char* bytes, unsigned int count);
    int XYProcessData();
    void ButtonDataIn(const unsigned char* bytes, unsigned int count);
    int ButtonProcessData();

    void SetPBoard(CZENTABoard* board) { m_pPartner.store(board); }
    CZENTABoard* GetPBoard() const { return m_pPartner.load(); }
    // The tool last chosen by a lectern tool button (0 pointer, 1 eraser, 2 black, 4 blue, 8 red).
    unsigned long GetCurrentVToolDravium() const { return m_nCurrentVTool.load(); }

    // Decoders of the current report: 0 for a position report out of range, else 1.
    int ProcessDraviumRK640XYData();
    int ProcessDraviumRK315XYData();
    int ProcessDraviumRK640ButtonData();
    int ProcessZentaPodium315ButtonData();

    // Ends the pen's contact on the partner.
    void TimeoutContact();
    // Button down and up events of buttons 1 to 12 against the previous mask; buttons 1 and 2
    // held together are the press-and-hold instead.
    void UpdateButtonState(unsigned long mask) { m_penDisplayButtons.Update(static_cast<uint32_t>(mask), *this); }

    // --- what the board overrides ---
    virtual bool PreprocessTool(unsigned long) { return false; }
    virtual bool PreprocessButton(unsigned long) { return false; }
    virtual bool DoesBoardHavePressureInfo() { return true; }
    // The pen's side switches (second model): tools or buttons by the board's button actions.
    // True when a tool change was made.
    virtual bool OnPreprocessPenEvent(unsigned char s1, unsigned char s2, unsigned char s3);
    virtual int GetBoardNumber() { return 0; }
    virtual void OnButtonDown(int) {}
    virtual void OnButtonUp(int) {}
    virtual void OnNewTool(unsigned long, int, bool, int, bool, _TOOL_MODE, bool) {}
    virtual void OnTwoButtonPressAndHold() {}
    virtual unsigned short GetCurrentTool() { return 0; }
    virtual void SetCurrentTool(unsigned short) {}

    // The lectern's button layout of one model (defined with the decoders).
    struct ButtonSpec;
    struct ButtonModel;

private:
    // The contact rule of both models once x and y are scaled.
    int ApplyContact(CZENTABoard& partner, unsigned long x, unsigned long y, bool pressed, unsigned char pressure);
    int DecodeButtons(const ButtonModel& model);
    void LogButton(CZENTABoard& partner, const wchar_t* text);
    // A function button's release: the board's button action.
    void ReleaseFunctionButton(CZENTABoard& partner, const ButtonSpec& button, bool& latch);

    std::deque<unsigned char> m_xyQueue;
    std::deque<unsigned char> m_buttonQueue;
    unsigned char m_buttonReport[kButtonReportBytes] = {};
    unsigned char m_xyReport[kXYReportBytes] = {};
    std::atomic<CZENTABoard*> m_pPartner{nullptr};
    bool m_bPenDisplayPenDown = false;
    // Function buttons: quillon, screen capture, first programmable, floating tools, second
    // programmable.
    bool m_functionLatches[5] = {};
    bool m_bChordArmed = true;
    // Tool buttons: pointer, black, blue, red, eraser.
    bool m_toolLatches[5] = {};
    long m_nPenDisplayLastX = 0;
    long m_nPenDisplayLastY = 0;
    bool m_penSwitches[3] = {};
    unsigned long m_nLastPenSwitchTool = 0;
    std::atomic<unsigned long> m_nCurrentVTool{0};
    CButtonMaskEvents m_penDisplayButtons;
    unsigned short m_nPenDisplaySavedTool = 0;
};
