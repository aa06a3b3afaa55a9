#pragma once
// The base of the pen tray's customisation dialogs: modal pages that take their board and report
// their close, and the shared steps of the button dialogs (the dialogs: CustomizeButtonsDialog.h,
// DraviumButtonSettings.h, RK315ButtonSettings.h, HalcyraButtonSettings.h).

#include <memory>

#include <boost/shared_ptr.hpp>

#include "CPage.h"
#include "ZBSDKEnums.h"

class CZentaBoard;
class CIconStripTool;
class CCustomizeButtonsController;
class QComboBox;

// What the modal dialogs have in common: a board and the close of the dialog.
class CModalBoardPage : public CPage {
    Q_OBJECT
public:
    CModalBoardPage(int resourceID, QWidget* parent);

    boost::shared_ptr<CZentaBoard> GetBoard() const { return m_board; }

Q_SIGNALS:
    void CloseChildModalPage(bool saved);

protected:
    boost::shared_ptr<CZentaBoard> m_board;
};

// The base of the button dialogs: the action list of its controller, boxes filled with the
// action titles, a stored action selected in a box and the chosen one read back.
class CButtonCustomization : public CModalBoardPage {
    Q_OBJECT
public:
    explicit CButtonCustomization(QWidget* parent, int resourceID = 14);
    ~CButtonCustomization() override;

    virtual void setControlsToSettings() {}
    // The board to the controller, then the list and boxes again.
    virtual void SetBoard(boost::shared_ptr<CZentaBoard> board);
    virtual void init();
    virtual void initializeLists() {}
    virtual void setupInterface() {}

    CCustomizeButtonsController* Controller() const { return m_controller.get(); }

    void clearComboBox(QComboBox* box);
    void initializeComboBox(QComboBox* box);
    // An action the list lacks leaves the box without a current item.
    void selectCurrentItem(ZBSDK_BUTTON_ACTION action, QComboBox* box);
    // -1 for a box without a current item.
    ZBSDK_BUTTON_ACTION getCurrentSelection(QComboBox* box);

protected:
    std::unique_ptr<CCustomizeButtonsController> m_controller;
};
