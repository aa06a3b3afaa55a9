#include "CW510ExposureDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "CCorvexBoard.h"
#include "CCorvexBoardParameters.h"
#include "CCorvexManager.h"
#include "CW510CameraAccess.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Test.h"

namespace w510_exposure_dlg {

constexpr unsigned char kExposureItem = 5;

QLineEdit* ValueBox(QWidget* parent)
{
    QLineEdit* box = new QLineEdit(QStringLiteral("0"), parent);
    box->setReadOnly(true);
    box->setFixedWidth(20);
    box->setStyleSheet(QStringLiteral("background-color: lightGray"));
    return box;
}

QSlider* Slider(int maximum, QWidget* parent)
{
    QSlider* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, maximum);
    slider->setSingleStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    return slider;
}

QLabel* Picture(const char* path, QWidget* parent)
{
    QLabel* label = new QLabel(parent);
    label->setFixedSize(20, 20);
    label->setScaledContents(true);
    label->setPixmap(QPixmap(QString::fromLatin1(path)));
    return label;
}

}  // namespace w510_exposure_dlg

CW510ExposureDlg::CW510ExposureDlg(CZBDiagWorkbench* workbench, QWidget* parent)
    : QDialog(parent), m_workbench(workbench), m_test(workbench->ZBSDK2Test()), m_sink(workbench->ZBSDK2HandlerImp()),
      m_boardNumber(workbench->getActiveBoardNumber()), m_exposure(W510Scales::kDefaultExposure),
      m_threshold(W510Scales::kDefaultThreshold), m_calibrationType(0)
{
    initUI();
    setWindowTitle(tr("Settings"));
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_okBtn, SIGNAL(clicked()), this, SLOT(clickOkBtn()));
    connect(m_cancelBtn, SIGNAL(clicked()), this, SLOT(close()));
    connect(m_exposureDefaultBtn, SIGNAL(clicked()), this, SLOT(clickDefaultExposureBtn()));
    connect(m_exposureSlider, SIGNAL(sliderReleased()), this, SLOT(onExposureSliderReleased()));
    connect(m_exposureSlider, SIGNAL(valueChanged(int)), this, SLOT(onExposureSliderValueChanged(int)));
    connect(m_thresholdDefaultBtn, SIGNAL(clicked()), this, SLOT(clickDefaultThresholdBtn()));
    connect(m_thresholdSlider, SIGNAL(sliderReleased()), this, SLOT(onThresholdSliderReleased()));
    connect(m_thresholdSlider, SIGNAL(valueChanged(int)), this, SLOT(onThresholdSliderValueChanged(int)));
    if (m_sink)
        connect(m_sink, SIGNAL(RawDataFromControllerReceived(int, unsigned char*, int)), this,
                SLOT(processDataFromController(int, unsigned char*, int)));
    queryExposure();
    queryDiffImageThreshold();
    queryOrientAlgoSwitch();
}

CW510ExposureDlg::~CW510ExposureDlg() = default;

void CW510ExposureDlg::initUI()
{
    using namespace w510_exposure_dlg;
    m_layout = new QVBoxLayout(this);

    m_exposureGroup = new QGroupBox(tr("Exposure"), this);
    auto* exposureRow = new QHBoxLayout(m_exposureGroup);
    exposureRow->addSpacing(20);
    exposureRow->addWidget(Picture(":/imgs/day_small.png", m_exposureGroup));
    m_exposureSlider = Slider(12, m_exposureGroup);
    m_exposureSlider->setValue(W510Scales::kDefaultExposurePosition);
    exposureRow->addWidget(m_exposureSlider);
    m_exposureEdit = ValueBox(m_exposureGroup);
    m_exposureEdit->setText(QString::number(m_exposure));
    exposureRow->addWidget(m_exposureEdit);
    exposureRow->addWidget(Picture(":/imgs/night_small.png", m_exposureGroup));
    m_exposureDefaultBtn = new QPushButton(tr("Default"), m_exposureGroup);
    m_exposureDefaultBtn->setEnabled(false);
    exposureRow->addWidget(m_exposureDefaultBtn);
    m_layout->addWidget(m_exposureGroup);

    m_thresholdGroup = new QGroupBox(tr("Threshold"), this);
    auto* thresholdRow = new QHBoxLayout(m_thresholdGroup);
    thresholdRow->addSpacing(20);
    m_thresholdSlider = Slider(8, m_thresholdGroup);
    m_thresholdSlider->setValue(W510Scales::kDefaultThresholdPosition);
    thresholdRow->addWidget(m_thresholdSlider);
    m_thresholdEdit = ValueBox(m_thresholdGroup);
    m_thresholdEdit->setText(QString::number(m_threshold));
    thresholdRow->addWidget(m_thresholdEdit);
    m_thresholdDefaultBtn = new QPushButton(tr("Default"), m_thresholdGroup);
    m_thresholdDefaultBtn->setEnabled(false);
    thresholdRow->addWidget(m_thresholdDefaultBtn);
    m_layout->addWidget(m_thresholdGroup);

    m_modeGroup = new QGroupBox(tr("Mode"), this);
    auto* modeColumn = new QVBoxLayout(m_modeGroup);
    m_standardBtn = new QRadioButton(tr("Standard Calibration Mode"), m_modeGroup);
    m_advancedBtn = new QRadioButton(tr("Advanced Calibration Mode"), m_modeGroup);
    modeColumn->addWidget(m_standardBtn);
    modeColumn->addWidget(m_advancedBtn);
    m_layout->addWidget(m_modeGroup);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_okBtn = m_buttonBox->button(QDialogButtonBox::Ok);
    m_cancelBtn = m_buttonBox->button(QDialogButtonBox::Cancel);
    m_layout->addWidget(m_buttonBox);
}

void CW510ExposureDlg::queryExposure()
{
    W510Sensor::query(m_test, m_boardNumber, 0, w510_exposure_dlg::kExposureItem);
}

void CW510ExposureDlg::queryDiffImageThreshold()
{
    CZBSDK2BoardSettings* settings = m_workbench->ZBSDK2BoardSettings();
    const int read = settings ? static_cast<int>(settings->ZBSDKGetBoardIntSetting(ZBSDK_BIS_CORVEX_UMBREL_THRESHOLD,
                                                                                   m_boardNumber))
                              : 0;
    m_threshold = W510Scales::isThresholdStep(read) ? read : W510Scales::kDefaultThreshold;
    const int position = W510Scales::thresholdPosition(m_threshold);
    m_thresholdSlider->setValue(position);
    m_thresholdEdit->setText(QString::number(m_threshold));
    m_thresholdDefaultBtn->setEnabled(position != W510Scales::kDefaultThresholdPosition);
}

void CW510ExposureDlg::queryOrientAlgoSwitch()
{
    CZBSDK2BoardSettings* settings = m_workbench->ZBSDK2BoardSettings();
    m_calibrationType = settings ? static_cast<int>(settings->ZBSDKGetBoardIntSetting(
                                       ZBSDK_BIS_CORVEX_CALIBRATION_TYPE, m_boardNumber))
                                 : 0;
    if (m_calibrationType == 0)
        m_standardBtn->setChecked(true);
    else if (m_calibrationType == 1)
        m_advancedBtn->setChecked(true);
}

void CW510ExposureDlg::processDataFromController(int nMessage, unsigned char* pBuff, int nLen)
{
    if (nMessage == W510Sensor::kReply)
        receiveSensorControl(pBuff, nLen);
}

void CW510ExposureDlg::receiveSensorControl(unsigned char* bytes, int count)
{
    unsigned char camera = 0;
    unsigned short item = 0, value = 0;
    if (!W510Sensor::read(bytes, count, camera, item, value) || item != w510_exposure_dlg::kExposureItem)
        return;
    m_exposure = value;
    const int position = W510Scales::exposurePosition(m_exposure);
    m_exposureSlider->setValue(position);
    m_exposureEdit->setText(QString::number(m_exposure));
    if (position != W510Scales::kDefaultExposurePosition)
        m_exposureDefaultBtn->setEnabled(true);
}

void CW510ExposureDlg::clickDefaultExposureBtn()
{
    m_exposureSlider->setValue(W510Scales::kDefaultExposurePosition);
}

void CW510ExposureDlg::clickDefaultThresholdBtn()
{
    m_thresholdSlider->setValue(W510Scales::kDefaultThresholdPosition);
}

void CW510ExposureDlg::onExposureSliderReleased()
{
    m_exposureDefaultBtn->setEnabled(true);
}

void CW510ExposureDlg::onExposureSliderValueChanged(int value)
{
    m_exposureEdit->setText(QString::number(5 * value));
}

void CW510ExposureDlg::onThresholdSliderReleased()
{
    m_thresholdDefaultBtn->setEnabled(true);
}

void CW510ExposureDlg::onThresholdSliderValueChanged(int value)
{
    m_thresholdEdit->setText(QString::number(W510Scales::thresholdOf(value)));
}

bool CW510ExposureDlg::connectCorvex()
{
    m_access.reset(new CW510CameraAccess(std::make_unique<CCorvexManager>()));
    m_board = m_access->firstBoard(this);
    return m_board != nullptr;
}

void CW510ExposureDlg::writeCameras(int exposure)
{
    m_board->GetBoardParameters().SetExposure(static_cast<unsigned short>(exposure));
    CW510CameraAccess::saveBothCameras(*m_board);
}

void CW510ExposureDlg::clickOkBtn()
{
    const int exposure = W510Scales::exposureOf(m_exposureSlider->value());
    const int threshold = W510Scales::thresholdOf(m_thresholdSlider->value());
    if (CZBSDK2BoardSettings* settings = m_workbench->ZBSDK2BoardSettings()) {
        settings->ZBSDKSetBoardIntSetting(ZBSDK_BIS_CORVEX_CALIBRATION_TYPE, m_boardNumber,
                                          m_standardBtn->isChecked() ? 0 : 1);
        settings->ZBSDKSetBoardIntSetting(ZBSDK_BIS_CORVEX_UMBREL_THRESHOLD, m_boardNumber,
                                          static_cast<unsigned int>(threshold));
    }
    if (exposure != m_exposure || threshold != m_threshold) {
        try {
            if (connectCorvex() && exposure != m_exposure)
                writeCameras(exposure);
        } catch (...) {
            // The engine failed; the service is started again below all the same.
        }
        m_board = nullptr;
        m_access.reset();
    }
    close();
}
