#pragma once
// The commands of command-strip buttons. A button's stored name picks the kind: a tool of the
// board, a board or desktop action, a command for an attached display, or anything else, which is
// a program to start or a web address to open. A strip makes one command per button and runs it
// when the button is pressed (and again each second while a recurring one is held).
//
// Threads: made on the thread that lays out a strip; Execute runs on the board's data thread,
// never under a strip lock (it may call the board router and start programs).

#include <cstddef>

#include "CAtlString.h"

class CZENTABoard;

class CPlasmaCommand {
public:
    CPlasmaCommand(CZENTABoard* board, const CAtlString& command) : m_pBoard(board), m_strCommand(command) {}
    virtual ~CPlasmaCommand() = default;
    CPlasmaCommand(const CPlasmaCommand&) = delete;
    CPlasmaCommand& operator=(const CPlasmaCommand&) = delete;

    // The tool number of a tool command; -1 for the others.
    virtual int GetToolCommandIndex() const { return -1; }
    // Runs the command for the button index (-1: a repeat while held).
    virtual void Execute(int /*button*/) {}

    void SetBoard(CZENTABoard* board) { m_pBoard = board; }
    void SetCommandString(const CAtlString& command) { m_strCommand = command; }
    void SetCommandXMLPropertyString(const CAtlString& xml) { m_strXMLProperties = xml; }
    CAtlString GetCommandString() const { return m_strCommand; }
    CAtlString GetCommandXMLPropertyString() const { return m_strXMLProperties; }
    // Whether the command repeats while its button is held.
    bool ReoccuringCommand() const { return m_bRecurring; }

protected:
    CZENTABoard* m_pBoard;
    CAtlString m_strCommand;
    CAtlString m_strXMLProperties;
    bool m_bRecurring = false;
};

// A display command, queued on the board for its display's control window.
class DisplayControlCmd : public CPlasmaCommand {
public:
    static constexpr int kVolumeUp = 3;
    static constexpr int kVolumeDown = 4;
    DisplayControlCmd(CZENTABoard* board, const CAtlString& command, int index);
    // The name's index in the display command table.
    static bool IsCommand(const CAtlString* command, int* index);
    void Execute(int button) override;
    int GetDisplayCommandIndex() const { return m_nDisplayCommand; }

private:
    const int m_nDisplayCommand;
};

// A board or desktop action ("BA_RMOUSE", "HOVER", "RECORDER" ...), run only while the legacy
// window exists.
class CPlasmaControllerCommand : public CPlasmaCommand {
public:
    CPlasmaControllerCommand(CZENTABoard* board, const CAtlString& command, int index);
    static bool IsCommand(const CAtlString* command, int* index);
    void Execute(int button) override;
    int GetBoardCommandIndex() const { return m_nBoardCommand; }

private:
    void RunKeySequence();
    const int m_nBoardCommand;
    const unsigned int m_uVorkelActionMsg;
};

// A tool of the board: becomes the current tool; pens and the plain eraser are reported to the
// router, any other tool is applied from the button's stored XML.
class CPlasmaToolCommand : public CPlasmaCommand {
public:
    CPlasmaToolCommand(CZENTABoard* board, const CAtlString& command, const CAtlString& xml,
                       const CAtlString& group, int tool);
    // For a tool name, gives its tool number.
    static bool IsCommand(const CAtlString* command, int* index);
    int GetToolCommandIndex() const override { return m_nTool; }
    void Execute(int button) override;

private:
    void ApplyXMLTool(const CAtlString& xml, int penIndex);
    const int m_nTool;
    const CAtlString m_strGroup;
};

// Any other text: a web address ("http://" in it) opened with the desktop's opener, or one
// program started with no arguments. The text never reaches a shell and is never split; a text
// that names no program is logged and starts nothing.
class CPlasmaLaunchCommand : public CPlasmaCommand {
public:
    CPlasmaLaunchCommand(CZENTABoard* board, const CAtlString& command) : CPlasmaCommand(board, command) {}
    void Execute(int button) override;
};

// --- the name tables (CPlasmaCommandTables.cpp) ---
namespace PlasmaCommandTables {
struct ToolName {
    const wchar_t* name;
    int tool;
};
extern const ToolName kToolCommands[12];
extern const wchar_t* const kDisplayCommands[35];
extern const wchar_t* const kBoardCommands[32];
// The display strip's default buttons.
extern const wchar_t* const kDefaultDisplayButtons[5];
// The pen-tray strip's default buttons: command and tool XML.
struct DefaultButton {
    const wchar_t* command;
    const wchar_t* xml;
};
extern const DefaultButton kDefaultPenTrayButtons[11];

// The position of the name in the table (exact, case-sensitive); -1 when it is in none.
int Find(const wchar_t* const* table, size_t count, const CAtlString& name);
}  // namespace PlasmaCommandTables
