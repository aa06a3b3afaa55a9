#pragma once
// Page 27: touch input of the 4200 series display, set up by the video-to-USB program. The program
// is not waited for; Next always leads to the technical support page. GUI thread.

#include "QtWizardPage.h"
#include "TestPageSupport.h"

class CBoardHelper;
class QLabel;
class QPushButton;

class VideoToUSBPage : public QtWizardPage, public CTestPageEventHandlers {
    Q_OBJECT

public:
    VideoToUSBPage(CBoardHelper* helper, QWidget* parent);

    // Sets the title and registers the page as the SDK event handler.
    void ExecutePage() override;
    // 7.
    int nextId() const override;

public Q_SLOTS:
    void on_btnVideoToUSB_clicked();

private:
    void initUI();

    CBoardHelper* m_pBoardHelper;
    QLabel* m_pHeading = nullptr;
    QLabel* m_pText = nullptr;
    QLabel* m_pSecondText = nullptr;
    QPushButton* m_pButton = nullptr;
};
