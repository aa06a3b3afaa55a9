#pragma once
// Page 12: the pen tray of a 350 series board. Each entry asks the service whether the selected
// board reports a pen tray (a blocking request of up to 10 s) and shows the answer; without a
// tray it asks the user whether the product has one. GUI thread.

#include <cstdint>

#include "QtWizardPage.h"

class CBoardHelper;
class QGridLayout;
class QLabel;
class QRadioButton;

class ZB6 : public QtWizardPage {
    Q_OBJECT

public:
    ZB6(CBoardHelper* helper, QWidget* parent);

    // The pen tray query, then the rows of its answer in place of those of an earlier entry.
    void ExecutePage() override;
    // 13 when the pen tray was not detected and Yes is checked, else 7.
    int nextId() const override;

private:
    void initUI();
    void RemoveResultRows();

    CBoardHelper* m_pBoardHelper;
    uint32_t m_penTray = 0;  // the answer of the last query
    bool m_detected = false;
    QGridLayout* m_pLayout = nullptr;
    QLabel* m_pHeading = nullptr;
    // The rows of the last entry; null before the first.
    QLabel* m_pStatus = nullptr;
    QLabel* m_pResult = nullptr;
    QRadioButton* m_pYes = nullptr;
    QRadioButton* m_pNo = nullptr;
};
