#include "CW510CameraDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <iterator>

#include "CW510CameraAccess.h"
#include "CZBDiagTiming.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"

namespace w510_camera_dlg {

constexpr int kFirmwareTarget = 53;
constexpr unsigned char kLastSensorItem = 5;
constexpr unsigned char kSerialStep = 6;

}  // namespace w510_camera_dlg

CW510CameraDlg::CW510CameraDlg(CZBDiagWorkbench* workbench, QWidget* parent) : QDialog(parent), m_workbench(workbench)
{
    initUI();
    setWindowTitle(tr("W510 Camera Information"));
    setFixedSize(650, 350);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayout(m_layout);
    m_timer = new QTimer(this);
    createSignalSlot();
    updateValues();
}

CW510CameraDlg::~CW510CameraDlg()
{
    delete m_timer;
}

void CW510CameraDlg::initUI()
{
    m_layout = new QGridLayout;
    const QString titles[2] = {tr("Left Camera"), tr("Right Camera")};
    for (int c = 0; c < 2; ++c) {
        m_group[c] = new QGroupBox(titles[c], this);
        m_groupLayout[c] = new QGridLayout(m_group[c]);
        auto label = [&](const QString& text) {
            QLabel* made = new QLabel(text, m_group[c]);
            made->setWordWrap(true);
            return made;
        };
        auto box = [&] {
            QLineEdit* made = new QLineEdit(QStringLiteral("0"), m_group[c]);
            made->setReadOnly(true);
            made->setFixedWidth(100);
            return made;
        };
        m_serialLabel[c] = label(tr("Serial Number"));
        m_serialEdit[c] = box();
        m_firmwareLabel[c] = label(tr("Firmware Version"));
        m_firmwareEdit[c] = box();
        m_frameRateLabel[c] = label(tr("Frame Rate"));
        m_videoSubTypeEdit[c] = box();
        m_videoSubTypeEdit[c]->hide();
        m_videoSubTypeLabel[c] = label(tr("Video Sub Type"));
        m_videoSubTypeLabel[c]->hide();
        m_frameRateEdit[c] = box();
        m_startRowLabel[c] = label(tr("Start Row"));
        m_startRowEdit[c] = box();
        m_gainLabel[c] = label(tr("Gain"));
        m_gainEdit[c] = box();
        m_exposureLabel[c] = label(tr("Exposure"));
        m_exposureEdit[c] = box();
        QLabel* labels[] = {m_serialLabel[c], m_firmwareLabel[c], m_frameRateLabel[c],
                            m_startRowLabel[c], m_gainLabel[c], m_exposureLabel[c]};
        QLineEdit* boxes[] = {m_serialEdit[c], m_firmwareEdit[c], m_frameRateEdit[c],
                              m_startRowEdit[c], m_gainEdit[c], m_exposureEdit[c]};
        for (int row = 0; row < 6; ++row) {
            m_groupLayout[c]->addWidget(labels[row], row, 0);
            m_groupLayout[c]->addWidget(boxes[row], row, 1);
        }
        m_layout->addWidget(m_group[c], 0, c);
    }
    m_buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    m_refreshBtn = m_buttonBox->addButton(tr("Refresh"), QDialogButtonBox::ActionRole);
    m_closeBtn = m_buttonBox->addButton(tr("Close"), QDialogButtonBox::ActionRole);
    m_layout->addWidget(m_buttonBox, 1, 1);
}

void CW510CameraDlg::createSignalSlot()
{
    connect(m_closeBtn, SIGNAL(clicked()), this, SLOT(close()));
    connect(m_refreshBtn, SIGNAL(clicked()), this, SLOT(updateValues()));
    connect(m_timer, SIGNAL(timeout()), this, SLOT(getAllItems()));
}

void CW510CameraDlg::updateValues()
{
    m_diag = m_workbench->ZBSDK2Diag();
    m_test = m_workbench->ZBSDK2Test();
    m_sink = m_workbench->ZBSDK2HandlerImp();
    if (!m_diag || !m_test || !m_sink)
        return;
    // Unique: a refresh does not deliver a reply twice.
    connect(m_sink, SIGNAL(KavioCamSerialNumsAReceived(int, char*, int)), this,
            SLOT(setW510CamSerialNumsA(int, char*, int)), Qt::UniqueConnection);
    connect(m_sink, SIGNAL(KavioFwVersionsReceived(int, unsigned char, int, int)), this,
            SLOT(setW510FwVersions(int, unsigned char, int, int)), Qt::UniqueConnection);
    connect(m_sink, SIGNAL(RawDataFromControllerReceived(int, unsigned char*, int)), this,
            SLOT(processDataFromController(int, unsigned char*, int)), Qt::UniqueConnection);
    m_boardNumber = m_workbench->getActiveBoardNumber();
    std::fill(std::begin(m_version), std::end(m_version), 0);
    initEditBoxes();
    m_step = 0;
    m_timer->start(CZBDiagTiming::period(CZBDiagTiming::TwoCameraInfoRead));
    m_refreshBtn->setEnabled(false);
}

void CW510CameraDlg::initEditBoxes()
{
    for (int c = 0; c < 2; ++c)
        for (QLineEdit* box : {m_serialEdit[c], m_firmwareEdit[c], m_frameRateEdit[c], m_startRowEdit[c],
                               m_gainEdit[c], m_exposureEdit[c]})
            box->setText(QStringLiteral("0"));
}

void CW510CameraDlg::getAllItems()
{
    using namespace w510_camera_dlg;
    if (m_step > kSerialStep) {
        m_timer->stop();
        m_refreshBtn->setEnabled(true);
    } else {
        ++m_step;
    }
    if (m_step <= kLastSensorItem)
        getSensorSettings(m_step);
    else if (m_step == kSerialStep)
        getW510CamSerialNumber();
    else
        getW510CamFirmwareVersion();
}

void CW510CameraDlg::getSensorSettings(unsigned char item)
{
    for (unsigned char camera = 0; camera < 2; ++camera)
        W510Sensor::query(m_test, m_boardNumber, camera, item);
}

void CW510CameraDlg::getW510CamSerialNumber()
{
    m_diag->ZBKavioGetCamSerialNum(m_boardNumber, static_cast<KAVIO_TARGET>(0));
    m_diag->ZBKavioGetCamSerialNum(m_boardNumber, static_cast<KAVIO_TARGET>(1));
}

void CW510CameraDlg::getW510CamFirmwareVersion()
{
    m_diag->ZBKavioGetFwVersions(m_boardNumber, static_cast<KAVIO_TARGET>(0));
    m_diag->ZBKavioGetFwVersions(m_boardNumber, static_cast<KAVIO_TARGET>(1));
}

void CW510CameraDlg::setW510CamSerialNumsA(int iTarget, char* szSerialNum, int)
{
    if (iTarget < 0 || iTarget > 1 || !szSerialNum || !*szSerialNum)
        return;
    m_serialEdit[iTarget]->setText(QString::fromLocal8Bit(szSerialNum));
}

void CW510CameraDlg::setW510FwVersions(int iTarget, unsigned char ucSector, int iMajor, int iMinor)
{
    if (iTarget != w510_camera_dlg::kFirmwareTarget || ucSector > 1)
        return;
    m_version[0] = iMajor;
    m_version[1] = iMinor >> 16;
    m_version[2] = iMinor & 0xFF;
    m_version[3] = 0;
    m_firmwareEdit[ucSector]->setText(
        QStringLiteral("%1.%2.%3.%4").arg(m_version[0]).arg(m_version[1]).arg(m_version[2]).arg(m_version[3]));
}

void CW510CameraDlg::processDataFromController(int nMessage, unsigned char* pBuff, int nLen)
{
    if (nMessage == W510Sensor::kReply)
        setSensorValues(pBuff, nLen);
}

void CW510CameraDlg::setSensorValues(unsigned char* bytes, int count)
{
    unsigned char camera = 0;
    unsigned short item = 0, number = 0;
    // Other cameras have no boxes.
    if (!W510Sensor::read(bytes, count, camera, item, number) || camera > 1)
        return;
    const QString value = QStringLiteral("%1").arg(number);
    QLineEdit* boxes[] = {m_frameRateEdit[camera], m_videoSubTypeEdit[camera], m_startRowEdit[camera],
                          m_gainEdit[camera], m_exposureEdit[camera]};
    if (item >= 1 && item <= 5)
        boxes[item - 1]->setText(value);
}
