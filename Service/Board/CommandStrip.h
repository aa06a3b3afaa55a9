#pragma once
// A command strip: a rectangle of a board's surface (in the board's 0..4096 raw coordinates,
// after its axis changes) cut into equal buttons, each running the command the board's settings
// give it. The pen-tray strip, the display control strip and the custom strip differ only in their
// settings section, their button count and their default commands.
//
// Laying out reads each button's command from the settings (with the strip's defaults) and writes
// them all back, so that defaults become stored values. A strip that touches the board's left
// edge (left 0) or right edge (right 4096) stacks its buttons from the top; any other strip lays
// them side by side. The remainder of the division is no button.
//
// Threads: the strip manager calls every operation under its lock. A press does not run its
// command here: it names the command to run, and the manager runs it once its lock is released.

#include <cstdint>
#include <memory>
#include <vector>

#include "CAtlString.h"
#include "CPlasmaCommand.h"
#include "WinGeometry.h"

class CZENTABoard;

class CCommandStrip {
public:
    // A command to run once the manager's lock is released, with its button (-1: a repeat).
    struct Run {
        std::shared_ptr<CPlasmaCommand> command;
        int button = -1;
    };
    // Presses of the same button closer than this are one press.
    static constexpr uint32_t kBounceMs = 100;
    // A held recurring command runs again after this long.
    static constexpr uint32_t kRepeatMs = 1000;

    explicit CCommandStrip(CZENTABoard* board) : m_pBoard(board) {}
    virtual ~CCommandStrip() = default;
    CCommandStrip(const CCommandStrip&) = delete;
    CCommandStrip& operator=(const CCommandStrip&) = delete;

    // Lays the buttons out over the rectangle and reloads their commands.
    virtual void SetStripLocation(const tagRECT* rect);
    // The strip's sub-section of the board's settings section.
    virtual CAtlString GetGroupString() const { return L"PlasmaStrip"; }
    // "Button<i>" and "Button<i>_XMLProperties".
    virtual CAtlString GetKeyString(int button) const;
    virtual CAtlString GetXMLPropertyKeyString(int button) const;
    virtual int GetButtonCount() const { return 0; }
    virtual int GetButtonCountDefault() const { return 0; }
    virtual CAtlString GetDefaultCmdString(int) const { return CAtlString(); }
    virtual CAtlString GetDefaultCmdXMLPropertiesString(int) const { return CAtlString(); }
    virtual tagRECT GetStripRectangle() const { return tagRECT{0, 0, 0, 0}; }

    // Lays the strip out over its stored rectangle; false when that is empty.
    bool RestoreCommandStrip();
    // A press: 0 when it hits no button (or the strip is in contact already); else the button
    // index + 1, with the button's command in `run` unless the press is a bounce.
    unsigned short IsStripContact(tagPOINT point, Run* run);
    // A held contact: a recurring command is due again each second.
    void ContactMove(tagPOINT point, Run* run);
    void EndStripContact(tagPOINT point);
    bool InStripContact() const { return m_bInContact; }
    // The system beep when the board's "IsPlayStripClick" setting is on.
    void PlayClick();

    void AddCommand(const CAtlString& command, const CAtlString& group, const CAtlString& xml);
    void FillCommandArray();
    void WriteCommandInfo();
    void EmptyCmdList() { m_commands.clear(); }
    void EmptyButtonList() { m_buttons.clear(); }
    // Null past the end of the list.
    const tagRECT* GetButtonRect(int button) const;
    CPlasmaCommand* GetPlasmaCommand(int button) const;
    size_t ButtonRectCount() const { return m_buttons.size(); }
    tagRECT GetStripRect() const { return m_rcStrip; }
    // Left and top inclusive, right and bottom exclusive; a rectangle on the right (or bottom)
    // edge at 4096 also takes points beyond that edge.
    static bool StripPtInRect(const tagRECT* rect, tagPOINT point);
    static bool StripIsRectEmpty(const tagRECT* rect);
    // The point in display coordinates through the board's correction.
    void ConvertToDisplayCoord(tagPOINT* point);

protected:
    CZENTABoard* const m_pBoard;

private:
    uint32_t m_dwLastPressTime = 0;
    int m_nLastButton = 100;  // none
    uint32_t m_dwLastExecutionTime = 0;
    int m_nCurrentCommand = 0;
    bool m_bInContact = false;
    std::vector<std::shared_ptr<CPlasmaCommand>> m_commands;  // one per button
    int m_nButtonCount = 0;
    tagRECT m_rcStrip = {0, 0, 0, 0};
    std::vector<tagRECT> m_buttons;
};

// Strip 0: "PenTrayStrip", 11 buttons by default: no tool twice, eraser, four pens, right click,
// keyboard, capture, settings program.
class CPentrayStrip : public CCommandStrip {
public:
    using CCommandStrip::CCommandStrip;
    CAtlString GetGroupString() const override { return L"PenTrayStrip"; }
    int GetButtonCount() const override;
    int GetButtonCountDefault() const override { return 11; }
    CAtlString GetDefaultCmdString(int button) const override;
    CAtlString GetDefaultCmdXMLPropertiesString(int button) const override;
    tagRECT GetStripRectangle() const override;
};

// Strip 1: "DisplayStrip", 5 display commands by default.
class DisplayControlStrip : public CCommandStrip {
public:
    using CCommandStrip::CCommandStrip;
    CAtlString GetGroupString() const override { return L"DisplayStrip"; }
    int GetButtonCount() const override;
    int GetButtonCountDefault() const override { return 5; }
    CAtlString GetDefaultCmdString(int button) const override;
    tagRECT GetStripRectangle() const override;
};

// Strip 2: "CustomStrip", no defaults.
class DisplayCustomStrip : public CCommandStrip {
public:
    using CCommandStrip::CCommandStrip;
    CAtlString GetGroupString() const override { return L"CustomStrip"; }
    int GetButtonCount() const override;
    tagRECT GetStripRectangle() const override;
};
