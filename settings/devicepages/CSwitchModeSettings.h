#pragma once
// The switch-mode threshold dialog: a modal page for one board that frames the tool in use; its
// sliders are still to come.

#include <QVariant>

#include "CButtonCustomization.h"
#include "ZBSDKEnums.h"

class CSwitchModeSettings : public CModalBoardPage {
    Q_OBJECT
public:
    explicit CSwitchModeSettings(QWidget* parent) : CModalBoardPage(24, parent) {}
    void ToolChange(ZBSDK_BUTTON_ACTION tool) { m_tool = tool; }
    ZBSDK_BUTTON_ACTION Tool() const { return m_tool; }
    void SetBoard(boost::shared_ptr<CZentaBoard> board) { m_board = board; }

Q_SIGNALS:
    void MessageToMain(UINT messageID, QVariant data);

private:
    ZBSDK_BUTTON_ACTION m_tool = ZBSDK_BUTTON_ACTION(12);
};
