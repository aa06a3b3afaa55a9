#pragma once
// The pen tray's customisation dialogs: buttons by family, keyboard and right-click buttons, the
// eraser and the wireless pen. Modal pages that take their board and report their close; their
// controls are still to come.

#include <boost/shared_ptr.hpp>

#include "CPage.h"

class CZentaBoard;
class CIconStripTool;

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

class CButtonCustomization : public CModalBoardPage {
    Q_OBJECT
public:
    explicit CButtonCustomization(QWidget* parent, int resourceID = 14);
    virtual void SetBoard(boost::shared_ptr<CZentaBoard> board) { m_board = board; }
};

class CustomizeButtonsDialog : public CButtonCustomization {
    Q_OBJECT
public:
    explicit CustomizeButtonsDialog(QWidget* parent) : CButtonCustomization(parent, 14) {}
};

class CustomizeKeyboardButtonsDialog : public CButtonCustomization {
    Q_OBJECT
public:
    explicit CustomizeKeyboardButtonsDialog(QWidget* parent) : CButtonCustomization(parent, 26) {}
};

class CustomizeRightClickButtonsDialog : public CButtonCustomization {
    Q_OBJECT
public:
    explicit CustomizeRightClickButtonsDialog(QWidget* parent) : CButtonCustomization(parent, 27) {}
};

class DraviumButtonSettings : public CButtonCustomization {
    Q_OBJECT
public:
    explicit DraviumButtonSettings(QWidget* parent) : CButtonCustomization(parent) {}
};

class RK315ButtonSettings : public CButtonCustomization {
    Q_OBJECT
public:
    explicit RK315ButtonSettings(QWidget* parent) : CButtonCustomization(parent) {}
};

class HalcyraButtonSettings : public CButtonCustomization {
    Q_OBJECT
public:
    explicit HalcyraButtonSettings(QWidget* parent) : CButtonCustomization(parent) {}
};

class HalcyraPenSettings : public CModalBoardPage {
    Q_OBJECT
public:
    explicit HalcyraPenSettings(QWidget* parent) : CModalBoardPage(19, parent) {}
    void SetBoard(boost::shared_ptr<CZentaBoard> board) { m_board = board; }
};
