#include "CCustomizeButtonsController.h"

#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "SettingsGroups.h"

namespace {

// The actions in the boxes' order with the string ids of their titles.
const struct {
    int action;
    int title;
} kActions[] = {{1, 105}, {2, 106}, {3, 107}, {4, 108}, {5, 109}, {6, 110},
                {7, 111}, {8, 112}, {9, 113}, {10, 114}, {11, 115}};

boost::shared_ptr<CSettings> Record(const boost::shared_ptr<CZentaBoard>& board)
{
    return board ? board->getSettings() : boost::shared_ptr<CSettings>();
}

template <typename Setter>
void Write(const boost::shared_ptr<CZentaBoard>& board, Setter set)
{
    if (const boost::shared_ptr<CSettings> settings = Record(board))
        set(*settings);
}

int Read(const boost::shared_ptr<CZentaBoard>& board, ZBSDK_BUTTON_ACTION tag_PEN_AND_BUTTON_SETTINGS::*field)
{
    const boost::shared_ptr<CSettings> settings = Record(board);
    return settings ? static_cast<int>(settings->getPenAndButtonSettings().*field) : -1;
}

}  // namespace

void CCustomizeButtonsController::InitializeComboBoxMap()
{
    m_actions.RemoveAll();
    for (const auto& entry : kActions)
        m_actions.Add(tag_ACTION_MAP(ZBSDK_BUTTON_ACTION(entry.action),
                                     CAtlString(CResourceManager::LoadStringFromID(entry.title))));
}

boost::shared_ptr<CAtlArray<CAtlString>> CCustomizeButtonsController::GetActionTitleList() const
{
    boost::shared_ptr<CAtlArray<CAtlString>> titles(new CAtlArray<CAtlString>);
    for (unsigned i = 0; i < m_actions.GetCount(); ++i)
        titles->Add(m_actions[i].Title);
    return titles;
}

int CCustomizeButtonsController::GetIndexOfItem(ZBSDK_BUTTON_ACTION action) const
{
    unsigned i = 0;
    while (i < m_actions.GetCount() && m_actions[i].Action != action)
        ++i;
    return static_cast<int>(i);
}

ZBSDK_BUTTON_ACTION CCustomizeButtonsController::GetActionAtIndex(int index) const
{
    if (index < 0 || static_cast<unsigned>(index) >= m_actions.GetCount())
        return ZBSDK_BUTTON_ACTION(-1);
    return m_actions[static_cast<unsigned>(index)].Action;
}

void CCustomizeButtonsController::SetKeyboardIconAction(int action)
{
    Write(m_board, [action](CSettings& s) { s.setPenAndButtonKeyboardIconAction(ZBSDK_BUTTON_ACTION(action)); });
}

int CCustomizeButtonsController::GetKeyboardIconAction() const
{
    return Read(m_board, &tag_PEN_AND_BUTTON_SETTINGS::KeyboardIconAction);
}

void CCustomizeButtonsController::SetRightButtonIconAction(int action)
{
    Write(m_board, [action](CSettings& s) { s.setPenAndButtonRightButtonIconAction(ZBSDK_BUTTON_ACTION(action)); });
}

int CCustomizeButtonsController::GetRightButtonIconAction() const
{
    return Read(m_board, &tag_PEN_AND_BUTTON_SETTINGS::RightButtonIconAction);
}

void CCustomizeButtonsController::SetScreenCaptureIconAction(int action)
{
    Write(m_board,
          [action](CSettings& s) { s.setPenAndButtonScreenCaptureIconAction(ZBSDK_BUTTON_ACTION(action)); });
}

int CCustomizeButtonsController::GetScreenCaptureIconAction() const
{
    return Read(m_board, &tag_PEN_AND_BUTTON_SETTINGS::ScreenCaptureIconAction);
}

void CCustomizeButtonsController::SetQuillonIconAction(int action)
{
    Write(m_board, [action](CSettings& s) { s.setPenAndButtonQuillonIconAction(ZBSDK_BUTTON_ACTION(action)); });
}

int CCustomizeButtonsController::GetQuillonIconAction() const
{
    return Read(m_board, &tag_PEN_AND_BUTTON_SETTINGS::QuillonIconAction);
}

void CCustomizeButtonsController::SetToolIconAction(int action)
{
    Write(m_board, [action](CSettings& s) { s.setPenAndButtonToolIconAction(ZBSDK_BUTTON_ACTION(action)); });
}

int CCustomizeButtonsController::GetToolIconAction() const
{
    return Read(m_board, &tag_PEN_AND_BUTTON_SETTINGS::ToolIconAction);
}

void CCustomizeButtonsController::SetRoomControl(CAtlString program)
{
    Write(m_board, [&program](CSettings& s) { s.setPenAndButtonHalcyraRoomControl(program); });
}

CAtlString CCustomizeButtonsController::GetRoomControl() const
{
    const boost::shared_ptr<CSettings> settings = Record(m_board);
    return settings ? settings->getPenAndButtonSettings().HalcyraRoomControl : CAtlString();
}

void CCustomizeButtonsController::SetSettingsChanged(bool changed)
{
    Write(m_board, [changed](CSettings& s) { s.setPenAndButtonChanged(changed); });
}
