#include "CameraLensPage.h"

#include <QGridLayout>
#include <QLabel>

#include "CBoardHelper.h"
#include "CZBSDK2Test.h"
#include "CZBDiagUtils.h"

namespace camera_lens_page {

constexpr int kStatusSize = 30;

QPixmap StatusPixmap(const QString& picture)
{
    return TestPageSupport::PagePicture(picture, QSize(kStatusSize, kStatusSize));
}

}  // namespace camera_lens_page

CameraLensPage::CameraLensPage(CBoardHelper* helper, QWidget* parent, const QString& title, const Look& look)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, title);
    initUI(look);
}

void CameraLensPage::initUI(const Look& look)
{
    m_pGridLayout = new QGridLayout;
    m_pTitleLabel = TestPageSupport::WrappedLabel(look.heading);
    m_pGridLayout->addWidget(m_pTitleLabel, 0, 0, 1, 2);
    for (int camera = 0; camera < kCameras; ++camera) {
        m_pCameraLabels[camera] = new QLabel(look.cameraNames[camera]);
        m_pStatusLabels[camera] = new QLabel;
        if (!look.firstPicture.isEmpty())
            m_pStatusLabels[camera]->setPixmap(camera_lens_page::StatusPixmap(look.firstPicture));
        m_pGridLayout->addWidget(m_pCameraLabels[camera], camera + 1, 0);
        m_pGridLayout->addWidget(m_pStatusLabels[camera], camera + 1, 1);
    }
    // The name column is at least 240 wide, the heading and first camera rows at least 70 high.
    for (int row = 0; row < 2; ++row)
        m_pGridLayout->addItem(TestPageSupport::FixedSpacer(240, 70), row, 0);
    setLayout(m_pGridLayout);
}

void CameraLensPage::SendLensRequests(unsigned char requestType)
{
    for (unsigned char camera = 0; camera < kCameras; ++camera) {
        unsigned char bytes[] = {static_cast<unsigned char>(kLensCommand), requestType, camera};
        m_pBoardHelper->m_pSDKTest->ZBSDKSendRawDataToController(m_pBoardHelper->m_selectedBoardNumber, 0, bytes,
                                                                 sizeof bytes);
    }
}

bool CameraLensPage::ReadLensValues(const unsigned char* data, int length, const int (&offsets)[4], float (&values)[4])
{
    for (int k = 0; k < 4; ++k) {
        if (offsets[k] + 4 > length)
            return false;
        values[k] = CZBDiagUtils::ConvertBytes2Float(const_cast<unsigned char*>(data + offsets[k]));
    }
    return true;
}

void CameraLensPage::ShowCameraStatus(int camera, bool passed)
{
    if (camera < 0 || camera >= kCameras)
        return;
    m_pStatusLabels[camera]->setPixmap(camera_lens_page::StatusPixmap(
        passed ? QStringLiteral(":/Resources/statusOK.png") : QStringLiteral(":/Resources/statusBad.png")));
}
