#include "BellagonCalibration.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CBoardHelper.h"
#include "WizardPictures.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Test.h"

namespace bellagon_calibration {

constexpr unsigned char kPositionFindingCommand = 0xAA;
constexpr int kTechSupportPage = 7;
constexpr int kAspectSize = 100;
const char* const kAspectPictures[4] = {":/Resources/aspect_ratio_standard.png",
                                        ":/Resources/aspect_ratio_wide_4-3.png", ":/Resources/aspect_ratio_wide.png",
                                        ":/Resources/aspect_ratio_standard_16-10.png"};

enum class Family { Series520, Series4200, DisplayFrame, None };

Family FamilyOf(unsigned char model)
{
    switch (model) {
    case 153:
    case 156: return Family::Series520;
    case 157:
    case 165:
    case 168: return Family::Series4200;
    case 144:
    case 155: return Family::DisplayFrame;
    default: return Family::None;
    }
}

// The master unit's device type of a large camera board; 0 for other models.
unsigned char MasterDeviceType(unsigned char model)
{
    switch (model) {
    case 153:
    case 156: return 0x60;
    case 157: return 0x63;
    case 165: return 0x64;
    case 168: return 0x6B;
    default: return 0;
    }
}

}  // namespace bellagon_calibration

BellagonCalibration::BellagonCalibration(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, QString());
    EnsureWizardPictures();
    initUI();
    setLayout(m_pLayout);
}

void BellagonCalibration::initUI()
{
    using namespace bellagon_calibration;
    m_pLayout = new QVBoxLayout;
    auto* pictures = new QHBoxLayout;
    for (int k = 0; k < 4; ++k) {
        m_pAspectLabels[k] = new QLabel;
        TestPageSupport::ShowPicture(*m_pAspectLabels[k], QString::fromLatin1(kAspectPictures[k]),
                                     QSize(kAspectSize, kAspectSize));
        pictures->addWidget(m_pAspectLabels[k]);
    }
    m_pLayout->addLayout(pictures);
    m_pEntireDisplayCheck = new QCheckBox(tr("Projected image fills the entire display area"));
    m_pEntireDisplayCheck->setChecked(false);
    connect(m_pEntireDisplayCheck, &QCheckBox::stateChanged, this, &BellagonCalibration::onCheckBox);
    m_pLayout->addWidget(m_pEntireDisplayCheck);
    m_pLayout->addItem(TestPageSupport::FixedSpacer(10, 10));
    m_pTextLabel = TestPageSupport::WrappedLabel(QString());
    m_pLayout->addWidget(m_pTextLabel);
    m_pCalibrateButton = new QPushButton(tr("Calibrate"));
    m_pCalibrateButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_pCalibrateButton, &QPushButton::clicked, this, &BellagonCalibration::on_btnCalibration_clicked);
    m_pLayout->addWidget(m_pCalibrateButton);
    HideEntireDisplayCheck();
}

unsigned char BellagonCalibration::SelectedModel() const
{
    return m_pBoardHelper->m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(m_pBoardHelper->m_selectedBoardNumber);
}

void BellagonCalibration::ExecutePage()
{
    using namespace bellagon_calibration;
    RegisterEventHandlers(*m_pBoardHelper, *this);
    switch (FamilyOf(SelectedModel())) {
    case Family::Series520:
        ApplyFamily(tr("ZENTA Board 520 Series Interactive Whiteboard"),
                    tr("Press Calibrate to calibrate the ZENTA Board 520 series interactive whiteboard."), true);
        break;
    case Family::Series4200:
        ApplyFamily(tr("ZENTA Board 4200 Series Interactive Display"),
                    tr("Press Calibrate to calibrate the ZENTA Board 4200 series interactive display."), false);
        break;
    case Family::DisplayFrame:
        ApplyFamily(tr("ZENTA Board Interactive Display Frame"),
                    tr("Press Calibrate to calibrate the ZENTA Board interactive display frame."), false);
        break;
    case Family::None:
        break;
    }
}

void BellagonCalibration::ApplyFamily(const QString& title, const QString& text, bool entireDisplayCheck)
{
    setTitle(title);
    m_pTextLabel->setText(text);
    m_pEntireDisplayCheck->setChecked(false);
    if (entireDisplayCheck)
        ShowEntireDisplayCheck();
    else
        HideEntireDisplayCheck();
    // With the check shown, Calibrate waits for it to be ticked.
    m_pCalibrateButton->setEnabled(!entireDisplayCheck);
}

int BellagonCalibration::nextId() const
{
    return bellagon_calibration::kTechSupportPage;
}

void BellagonCalibration::ShowEntireDisplayCheck()
{
    for (QLabel* label : m_pAspectLabels)
        label->show();
    m_pEntireDisplayCheck->show();
}

void BellagonCalibration::HideEntireDisplayCheck()
{
    for (QLabel* label : m_pAspectLabels)
        label->hide();
    m_pEntireDisplayCheck->hide();
}

void BellagonCalibration::onCheckBox(int state)
{
    using namespace bellagon_calibration;
    if (FamilyOf(SelectedModel()) == Family::Series520)
        m_pCalibrateButton->setEnabled(state == Qt::Checked);
    else
        m_pCalibrateButton->setEnabled(true);
}

void BellagonCalibration::SendCameraPositionFinding()
{
    using namespace bellagon_calibration;
    unsigned char bytes[] = {kPositionFindingCommand, MasterDeviceType(SelectedModel()), 0x00};
    m_pBoardHelper->m_pSDKTest->ZBSDKSendRawDataToController(m_pBoardHelper->m_selectedBoardNumber, 0, bytes,
                                                             sizeof bytes);
}

void BellagonCalibration::on_btnCalibration_clicked()
{
    using namespace bellagon_calibration;
    int type = 0;
    switch (FamilyOf(SelectedModel())) {
    case Family::Series520:
    case Family::Series4200:
        if (field(QStringLiteral("PellionCamreraFlipped")).toBool())
            SendCameraPositionFinding();
        type = 7;
        break;
    case Family::DisplayFrame: type = 13; break;
    case Family::None: type = 0; break;
    }
    TestPageSupport::StartOrient(type, m_pBoardHelper->m_selectedBoardNumber);
}
