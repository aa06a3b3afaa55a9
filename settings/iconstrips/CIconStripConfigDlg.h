#pragma once
// The icon strip configuration dialogs (with the overlay product's extra tab). Modal pages for one
// board and strip; their controls are still to come.

#include <boost/shared_ptr.hpp>

#include "CAtlString.h"
#include "CButtonCustomization.h"

class CIconStripTool;

class CIconStripConfigDlg : public CModalBoardPage {
    Q_OBJECT
public:
    explicit CIconStripConfigDlg(QWidget* parent) : CModalBoardPage(20, parent) {}
    void SetBoard(boost::shared_ptr<CZentaBoard> board) { m_board = board; }
    void SetIconStripIndex(int index) { m_stripIndex = index; }
    int IconStripIndex() const { return m_stripIndex; }
    // The button chosen in the dialog; empty before any choice.
    boost::shared_ptr<CIconStripTool> getSelectedIconToolPtr() const { return m_selectedTool; }

Q_SIGNALS:
    void CustomizeControlSelected(UINT resourceID, UINT boardNumber, UINT index);

protected:
    boost::shared_ptr<CIconStripTool> m_selectedTool;
    int m_stripIndex = -1;
};

class CPedagonIconStripConfigDlg : public CIconStripConfigDlg {
    Q_OBJECT
public:
    explicit CPedagonIconStripConfigDlg(QWidget* parent) : CIconStripConfigDlg(parent) {}
};
