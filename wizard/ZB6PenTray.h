#pragma once
// Page 13: check the pen tray's connection. Every nextId asks the service again (a blocking
// request of up to 10 s); a pen tray that now answers leads to the new-hardware page, which then
// shows the selected board. GUI thread.

#include "QtWizardPage.h"

class CBoardHelper;
class QLabel;

class ZB6PenTray : public QtWizardPage {
    Q_OBJECT

public:
    ZB6PenTray(CBoardHelper* helper, QWidget* parent);

    // 6 (with m_newBoardNumber set to the selected board) when the pen tray answers, else 7.
    int nextId() const override;

private:
    void initUI();

    CBoardHelper* m_pBoardHelper;
    QLabel* m_pInstruction = nullptr;
    QLabel* m_pPicture = nullptr;
};
