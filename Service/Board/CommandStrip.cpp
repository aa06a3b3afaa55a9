#include "CommandStrip.h"

#include <iterator>

#include "CContactHandler.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "DesktopWindows.h"
#include "IDeviceClock.h"
#include "SettingsSaveBatch.h"

using namespace PlasmaCommandTables;

namespace {

// The raw coordinate of the board's right and bottom edges.
constexpr LONG kRawEdge = 4096;

}  // namespace

// --- layout and commands ---

CAtlString CCommandStrip::GetKeyString(int button) const
{
    CAtlString key;
    key.Format(L"Button%d", button);
    return key;
}

CAtlString CCommandStrip::GetXMLPropertyKeyString(int button) const
{
    CAtlString key;
    key.Format(L"Button%d_XMLProperties", button);
    return key;
}

bool CCommandStrip::RestoreCommandStrip()
{
    const tagRECT rect = GetStripRectangle();
    if (StripIsRectEmpty(&rect))
        return false;
    SetStripLocation(&rect);
    return true;
}

void CCommandStrip::SetStripLocation(const tagRECT* rect)
{
    m_nButtonCount = GetButtonCount();
    m_rcStrip = *rect;
    EmptyCmdList();
    FillCommandArray();
    WriteCommandInfo();
    EmptyButtonList();
    if (m_nButtonCount <= 0)
        return;
    const bool vertical = rect->left == 0 || rect->right == kRawEdge;
    const LONG width = vertical ? rect->right - rect->left : (rect->right - rect->left) / m_nButtonCount;
    const LONG height = vertical ? (rect->bottom - rect->top) / m_nButtonCount : rect->bottom - rect->top;
    LONG x = rect->left;
    LONG y = rect->top;
    for (int i = 0; i < m_nButtonCount; ++i) {
        m_buttons.push_back(tagRECT{x, y, x + width, y + height});
        if (vertical)
            y += height;
        else
            x += width;
    }
}

void CCommandStrip::FillCommandArray()
{
    if (!m_pBoard)
        return;
    const CAtlString group = GetGroupString();
    const int board = m_pBoard->GetBoardNumber();
    const int count = GetButtonCount();
    for (int i = 0; i < count; ++i) {
        const CAtlString command = ServiceSettings().LoadBoardString(board, GetKeyString(i), GetDefaultCmdString(i), group);
        const CAtlString xml = ServiceSettings().LoadBoardString(board, GetXMLPropertyKeyString(i),
                                                          GetDefaultCmdXMLPropertiesString(i), group);
        AddCommand(command, group, xml);
    }
}

void CCommandStrip::AddCommand(const CAtlString& command, const CAtlString& group, const CAtlString& xml)
{
    int index = 0;
    if (CPlasmaToolCommand::IsCommand(&command, &index))
        m_commands.push_back(std::make_shared<CPlasmaToolCommand>(m_pBoard, command, xml, group, index));
    else if (CPlasmaControllerCommand::IsCommand(&command, &index))
        m_commands.push_back(std::make_shared<CPlasmaControllerCommand>(m_pBoard, command, index));
    else if (DisplayControlCmd::IsCommand(&command, &index))
        m_commands.push_back(std::make_shared<DisplayControlCmd>(m_pBoard, command, index));
    else
        m_commands.push_back(std::make_shared<CPlasmaLaunchCommand>(m_pBoard, command));
}

void CCommandStrip::WriteCommandInfo()
{
    if (!m_pBoard)
        return;
    const CAtlString group = GetGroupString();
    const int board = m_pBoard->GetBoardNumber();
    // The settings file is written once for the whole strip, when the batch ends.
    CServiceSettings::CSaveBatch batch;
    for (size_t i = 0; i < m_commands.size(); ++i) {
        const int button = static_cast<int>(i);
        ServiceSettings().SaveBoardString(board, GetKeyString(button), m_commands[i]->GetCommandString(), group);
        ServiceSettings().SaveBoardString(board, GetXMLPropertyKeyString(button),
                                   m_commands[i]->GetCommandXMLPropertyString(), group);
    }
}

const tagRECT* CCommandStrip::GetButtonRect(int button) const
{
    return button >= 0 && static_cast<size_t>(button) < m_buttons.size() ? &m_buttons[button] : nullptr;
}

CPlasmaCommand* CCommandStrip::GetPlasmaCommand(int button) const
{
    return button >= 0 && static_cast<size_t>(button) < m_commands.size() ? m_commands[button].get() : nullptr;
}

// --- contacts ---

bool CCommandStrip::StripIsRectEmpty(const tagRECT* rect)
{
    return rect->left == 0 && rect->top == 0 && rect->right == 0 && rect->bottom == 0;
}

bool CCommandStrip::StripPtInRect(const tagRECT* rect, tagPOINT point)
{
    tagRECT r = *rect;
    if (r.left != 0) {
        if (r.right == kRawEdge && point.x > kRawEdge)
            r.right = point.x + 1;
        else if (r.bottom == kRawEdge && point.y > kRawEdge)
            r.bottom = point.y + 1;
    }
    return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
}

unsigned short CCommandStrip::IsStripContact(tagPOINT point, Run* run)
{
    if (m_bInContact || !StripPtInRect(&m_rcStrip, point) || m_commands.empty())
        return 0;
    int hit = -1;
    for (size_t i = 0; i < m_buttons.size() && hit < 0; ++i)
        if (StripPtInRect(&m_buttons[i], point))
            hit = static_cast<int>(i);
    if (hit < 0 || static_cast<size_t>(hit) >= m_commands.size())
        return 0;
    const uint32_t now = TickCountMS();
    const bool bounce = hit == m_nLastButton && static_cast<uint32_t>(now - m_dwLastPressTime) <= kBounceMs;
    if (!bounce) {
        m_nLastButton = hit;
        m_dwLastPressTime = now;
        run->command = m_commands[hit];
        run->button = hit;
        m_nCurrentCommand = hit;
        m_dwLastExecutionTime = now;
    }
    m_bInContact = true;
    PlayClick();
    return static_cast<unsigned short>(hit + 1);
}

void CCommandStrip::ContactMove(tagPOINT, Run* run)
{
    const uint32_t now = TickCountMS();
    if (static_cast<uint32_t>(now - m_dwLastExecutionTime) <= kRepeatMs)
        return;
    CPlasmaCommand* current = GetPlasmaCommand(m_nCurrentCommand);
    if (!current || !current->ReoccuringCommand())
        return;
    run->command = m_commands[m_nCurrentCommand];
    run->button = -1;
    m_dwLastExecutionTime = now;
}

void CCommandStrip::EndStripContact(tagPOINT)
{
    m_dwLastExecutionTime = 0;
    m_bInContact = false;
}

void CCommandStrip::PlayClick()
{
    if (m_pBoard && ServiceSettings().GetBoardIsPlayStripClick(m_pBoard->GetBoardNumber()))
        MessageBeep(0);
}

void CCommandStrip::ConvertToDisplayCoord(tagPOINT* point)
{
    tagPOINT calibrated = {0, 0};
    tagPOINT display = {0, 0};
    int index = 0;
    if (!m_pBoard || !m_pBoard->CorrectRawPoint(*point, &calibrated, &display, &index)) {
        DoDefaultCorrection(*point, &display);
        index = 0;
    }
    if (m_pBoard)
        m_pBoard->StabCoord2DisplayCoord(&display, index);
    *point = display;
}

// --- the three strips ---

int CPentrayStrip::GetButtonCount() const
{
    return m_pBoard ? ServiceSettings().GetBoardPenTrayStripButtonCount(m_pBoard->GetBoardNumber()) : 0;
}

CAtlString CPentrayStrip::GetDefaultCmdString(int button) const
{
    return button >= 0 && button < static_cast<int>(std::size(kDefaultPenTrayButtons))
               ? CAtlString(kDefaultPenTrayButtons[button].command)
               : CAtlString();
}

CAtlString CPentrayStrip::GetDefaultCmdXMLPropertiesString(int button) const
{
    return button >= 0 && button < static_cast<int>(std::size(kDefaultPenTrayButtons))
               ? CAtlString(kDefaultPenTrayButtons[button].xml)
               : CAtlString();
}

tagRECT CPentrayStrip::GetStripRectangle() const
{
    return m_pBoard ? ServiceSettings().GetBoardPenTrayStripRectangle(m_pBoard->GetBoardNumber()) : tagRECT{0, 0, 0, 0};
}

int DisplayControlStrip::GetButtonCount() const
{
    return m_pBoard ? ServiceSettings().GetBoardDisplayStripButtonCount(m_pBoard->GetBoardNumber()) : 0;
}

CAtlString DisplayControlStrip::GetDefaultCmdString(int button) const
{
    return button >= 0 && button < static_cast<int>(std::size(kDefaultDisplayButtons))
               ? CAtlString(kDefaultDisplayButtons[button])
               : CAtlString();
}

tagRECT DisplayControlStrip::GetStripRectangle() const
{
    return m_pBoard ? ServiceSettings().GetBoardDisplayStripRectangle(m_pBoard->GetBoardNumber()) : tagRECT{0, 0, 0, 0};
}

int DisplayCustomStrip::GetButtonCount() const
{
    return m_pBoard ? ServiceSettings().GetBoardCustomStripButtonCount(m_pBoard->GetBoardNumber()) : 0;
}

tagRECT DisplayCustomStrip::GetStripRectangle() const
{
    return m_pBoard ? ServiceSettings().GetBoardCustomStripRectangle(m_pBoard->GetBoardNumber()) : tagRECT{0, 0, 0, 0};
}
