#pragma once
// The model of the button dialogs: the eleven actions a tray button can take, in the order the
// boxes list them, and the button fields of one board's pen and button group.

#include <boost/shared_ptr.hpp>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "ZBSDKEnums.h"

class CZentaBoard;

class CCustomizeButtonsController {
public:
    struct tag_ACTION_MAP {
        tag_ACTION_MAP() = default;
        tag_ACTION_MAP(ZBSDK_BUTTON_ACTION action, const CAtlString& title) : Action(action), Title(title) {}
        tag_ACTION_MAP(const tag_ACTION_MAP& other) = default;
        tag_ACTION_MAP& operator=(const tag_ACTION_MAP& other) = default;

        ZBSDK_BUTTON_ACTION Action;
        CAtlString Title;
    };

    CCustomizeButtonsController() = default;
    virtual ~CCustomizeButtonsController() = default;

    // Keeps the list as it is.
    void SetBoard(boost::shared_ptr<CZentaBoard> board) { m_board = board; }
    // The eleven actions again, their titles read now.
    void InitializeComboBoxMap();
    boost::shared_ptr<CAtlArray<CAtlString>> GetActionTitleList() const;
    // The count of the list for an action it lacks.
    int GetIndexOfItem(ZBSDK_BUTTON_ACTION action) const;
    // -1 outside the list.
    ZBSDK_BUTTON_ACTION GetActionAtIndex(int index) const;

    // Each setter writes its one field and leaves the changed mark alone; without a board or record
    // setters do nothing, getters give -1 or an empty text.
    void SetKeyboardIconAction(int action);
    int GetKeyboardIconAction() const;
    void SetRightButtonIconAction(int action);
    int GetRightButtonIconAction() const;
    void SetScreenCaptureIconAction(int action);
    int GetScreenCaptureIconAction() const;
    void SetQuillonIconAction(int action);
    int GetQuillonIconAction() const;
    void SetToolIconAction(int action);
    int GetToolIconAction() const;
    void SetRoomControl(CAtlString program);
    CAtlString GetRoomControl() const;
    void SetSettingsChanged(bool changed);

private:
    CAtlArray<tag_ACTION_MAP> m_actions;
    boost::shared_ptr<CZentaBoard> m_board;
};
