#include "CRT920VersionDlg.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "CZBDiagTiming.h"
#include "CZBDiagUtils.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2AllHandlerImp.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "ValueBoxText.h"

namespace rt920_version_dlg {

constexpr unsigned char kDeviceInfoCommand = 0x80;
constexpr unsigned char kLensCommand = 0xAC;
constexpr unsigned char kCameraByte = 0x36;
constexpr unsigned char kPenDisplayFamily = 0x31;
constexpr unsigned char kHardwareVersionItem = 1;
constexpr int kLensLength = 42;
constexpr int kChecksumOffset = 38;
constexpr int kNumberWidth = 100;
constexpr int kSerialWidth = 140;
constexpr int kSpacing = 15;

QString ChecksumText(unsigned long checksum)
{
    return "0x" + QString("%1").arg(checksum, 4, 16, QChar('0')).toUpper();
}

QLineEdit* NewBox(int width)
{
    auto* box = new QLineEdit("0");
    box->setReadOnly(true);
    box->setFixedWidth(width);
    return box;
}

QLabel* NewLabel(const QString& text, int width)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

}  // namespace rt920_version_dlg

CRT920VersionDlg::CRT920VersionDlg(CZBDiagWorkbench* workbench, QWidget* parent)
    : QDialog(parent), m_workbench(workbench)
{
    if (CZBSDK2BoardSettings* settings = m_workbench->ZBSDK2BoardSettings())
        m_modelNumber = settings->ZBSDKGetBoardModelNumber(m_workbench->getActiveBoardNumber());
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint);
    initUI();
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_DeleteOnClose);
    m_timer = new QTimer(this);
    connect(m_closeBtn, SIGNAL(clicked()), this, SLOT(close()));
    connect(m_updateBtn, SIGNAL(clicked()), this, SLOT(updateValues()));
    connect(m_timer, SIGNAL(timeout()), this, SLOT(getAllItems()));
}

CRT920VersionDlg::~CRT920VersionDlg()
{
    delete m_timer;
}

bool CRT920VersionDlg::isCameraBar() const
{
    return m_modelNumber == 144 || m_modelNumber == 155;
}

void CRT920VersionDlg::initUI()
{
    using namespace rt920_version_dlg;
    const QFontMetrics metrics(font());
    const int first = metrics.horizontalAdvance("Application ");
    const int second = metrics.horizontalAdvance("Bootloader ");
    const int third = metrics.horizontalAdvance("Manufacturing ");

    m_mainLayout = new QVBoxLayout(this);

    m_masterBox = new QGroupBox(tr("Master"));
    m_masterGrid = new QGridLayout(m_masterBox);
    m_masterGrid->setHorizontalSpacing(kSpacing);
    m_appVersion = NewBox(kNumberWidth);
    m_bootVersion = NewBox(kNumberWidth);
    m_mfgVersion = NewBox(kNumberWidth);
    m_appChecksum = NewBox(kNumberWidth);
    m_bootChecksum = NewBox(kNumberWidth);
    m_mfgChecksum = NewBox(kNumberWidth);
    m_serial = NewBox(kSerialWidth);
    m_masterGrid->addWidget(NewLabel(tr("Application Version"), first), 0, 0);
    m_masterGrid->addWidget(m_appVersion, 0, 1);
    m_masterGrid->addWidget(NewLabel(tr("Bootloader Version"), second), 0, 2);
    m_masterGrid->addWidget(m_bootVersion, 0, 3);
    m_masterGrid->addWidget(NewLabel(tr("Manufacturing Version"), third), 0, 4);
    m_masterGrid->addWidget(m_mfgVersion, 0, 5);
    m_masterGrid->addWidget(NewLabel(tr("Application Checksum"), first), 1, 0);
    m_masterGrid->addWidget(m_appChecksum, 1, 1);
    m_masterGrid->addWidget(NewLabel(tr("Bootloader Checksum"), second), 1, 2);
    m_masterGrid->addWidget(m_bootChecksum, 1, 3);
    m_masterGrid->addWidget(NewLabel(tr("Manufacturing Checksum"), third), 1, 4);
    m_masterGrid->addWidget(m_mfgChecksum, 1, 5);
    if (isCameraBar()) {
        m_hwVersion = NewBox(kNumberWidth);
        m_masterGrid->addWidget(NewLabel(tr("Hardware Version"), first), 2, 0);
        m_masterGrid->addWidget(m_hwVersion, 2, 1);
        m_masterGrid->addWidget(NewLabel(tr("Serial Number"), second), 2, 2);
        m_masterGrid->addWidget(m_serial, 2, 3, 1, 3);
    } else {
        m_masterGrid->addWidget(NewLabel(tr("Serial Number"), first), 2, 0);
        m_masterGrid->addWidget(m_serial, 2, 1, 1, 3);
    }
    m_mainLayout->addWidget(m_masterBox);

    for (int camera = 0; camera < 2; ++camera) {
        m_cameraBox[camera] = new QGroupBox(camera == 0 ? tr("Camera 0") : tr("Camera 1"));
        m_cameraGrid[camera] = new QGridLayout(m_cameraBox[camera]);
        m_cameraGrid[camera]->setHorizontalSpacing(kSpacing);
        m_cameraGrid[camera]->setColumnStretch(4, 1);
        m_camFirstLabel[camera] = isCameraBar() ? NewLabel(tr("Hardware Version"), first) : NewLabel(tr("Checksum"), 0);
        m_camFirst[camera] = NewBox(kNumberWidth);
        m_camSerial[camera] = NewBox(kSerialWidth);
        m_cameraGrid[camera]->addWidget(m_camFirstLabel[camera], 0, 0);
        m_cameraGrid[camera]->addWidget(m_camFirst[camera], 0, 1);
        m_cameraGrid[camera]->addWidget(NewLabel(tr("Serial Number"), isCameraBar() ? second : 0), 0, 2);
        m_cameraGrid[camera]->addWidget(m_camSerial[camera], 0, 3);
        m_mainLayout->addWidget(m_cameraBox[camera]);
    }

    m_buttonLayout = new QHBoxLayout;
    m_updateBtn = new QPushButton(tr("Update"));
    m_closeBtn = new QPushButton(tr("Close"));
    m_buttonLayout->addStretch();
    m_buttonLayout->addWidget(m_updateBtn);
    m_buttonLayout->addWidget(m_closeBtn);
    m_mainLayout->addLayout(m_buttonLayout);
}

void CRT920VersionDlg::initEditBoxes()
{
    for (QLineEdit* box : {m_appVersion, m_bootVersion, m_mfgVersion, m_appChecksum, m_bootChecksum, m_mfgChecksum,
                           m_serial, m_camFirst[0], m_camFirst[1], m_camSerial[0], m_camSerial[1]})
        ShowWholeValue(box, "0");
}

void CRT920VersionDlg::createSignalSlot()
{
    connect(m_handler, SIGNAL(KavioFwVersionsReceived(int, unsigned char, int, int)), this,
            SLOT(setRT920FwVersions(int, unsigned char, int, int)), Qt::UniqueConnection);
    connect(m_handler, SIGNAL(KavioFwChecksumsReceived(int, unsigned char, ulong)), this,
            SLOT(setRT920MasterFwChecksums(int, unsigned char, unsigned long)), Qt::UniqueConnection);
    if (isCameraBar())
        connect(m_handler, SIGNAL(DeviceHardwareVersionAReceived(int, const char*)), this,
                SLOT(setDeviceHardwareVersionA(int, const char*)), Qt::UniqueConnection);
    else
        connect(m_handler, SIGNAL(RawDataFromControllerReceived(int, unsigned char*, int)), this,
                SLOT(setRT920CamFwChecksums(int, unsigned char*, int)), Qt::UniqueConnection);
    connect(m_handler, SIGNAL(KavioCamSerialNumsAReceived(int, char*, int)), this,
            SLOT(setRT920CamSerialNumsA(int, char*, int)), Qt::UniqueConnection);
}

void CRT920VersionDlg::updateValues()
{
    m_sdkDiag = m_workbench->ZBSDK2Diag();
    m_handler = qobject_cast<CZBSDK2AllHandlerImp*>(m_workbench->ZBSDK2HandlerImp());
    if (!m_sdkDiag || !m_handler)
        return;
    createSignalSlot();
    m_boardNumber = m_workbench->getActiveBoardNumber();
    initEditBoxes();
    m_counter = 0;
    m_timer->start(CZBDiagTiming::period(CZBDiagTiming::PenDisplayVersionRead));
    m_updateBtn->setEnabled(false);
}

void CRT920VersionDlg::getAllItems()
{
    const int limit = isCameraBar() ? 9 : 6;
    if (m_counter >= limit) {
        m_timer->stop();
        m_updateBtn->setEnabled(true);
        return;
    }
    switch (++m_counter) {
    case 1: m_sdkDiag->ZBKavioGetFwVersions(m_boardNumber, KAVIO_MASTER); break;
    case 2: m_sdkDiag->ZBKavioGetFwChecksums(m_boardNumber, KAVIO_MASTER); break;
    case 3:
        if (!isCameraBar())
            m_sdkDiag->ZBGetCameraSettings(m_boardNumber);
        break;
    case 4: getRT920CamSerialNumber(KAVIO_MASTER); break;
    case 5: getRT920CamSerialNumber(KAVIO_CAMERA_0); break;
    case 6: getRT920CamSerialNumber(KAVIO_CAMERA_1); break;
    case 7: getHardwareVersions(KAVIO_MASTER); break;
    case 8: getHardwareVersions(KAVIO_CAMERA_0); break;
    case 9: getHardwareVersions(KAVIO_CAMERA_1); break;
    default: break;
    }
}

void CRT920VersionDlg::getRT920CamSerialNumber(KAVIO_TARGET target)
{
    m_sdkDiag->ZBKavioGetCamSerialNum(m_boardNumber, target);
}

void CRT920VersionDlg::getHardwareVersions(KAVIO_TARGET target)
{
    using namespace rt920_version_dlg;
    unsigned char bytes[4] = {kDeviceInfoCommand, kCameraByte, static_cast<unsigned char>(target), kHardwareVersionItem};
    if (target == KAVIO_MASTER) {
        bytes[1] = m_modelNumber == 155 ? 0x62 : 0x03;
        bytes[2] = 0x00;
    }
    if (CZBSDK2Test* test = m_workbench->ZBSDK2Test())
        test->ZBSDKSendRawDataToController(m_boardNumber, 0, bytes, 4);
}

void CRT920VersionDlg::setRT920FwVersions(int iTarget, unsigned char ucSector, int iMajor, int iMinor)
{
    if (iTarget != KAVIO_MASTER)
        return;
    const int sector = ucSector & 0x0F;
    QLineEdit* box = sector == KAVIO_FW_APPLICATION     ? m_appVersion
                     : sector == KAVIO_FW_BOOTLOADER    ? m_bootVersion
                     : sector == KAVIO_FW_MANUFACTURING ? m_mfgVersion
                                                        : nullptr;
    if (!box)
        return;
    const int second = sector == KAVIO_FW_APPLICATION ? iMinor >> 16 : iMinor >> 8;
    ShowWholeValue(box, QString("%1.%2.%3.%4").arg(iMajor).arg(second).arg(iMinor & 0xFF).arg(0));
}

void CRT920VersionDlg::setRT920MasterFwChecksums(int /*iTarget*/, unsigned char ucSector, unsigned long ulChecksum)
{
    QLineEdit* box = ucSector == KAVIO_FW_APPLICATION     ? m_appChecksum
                     : ucSector == KAVIO_FW_BOOTLOADER    ? m_bootChecksum
                     : ucSector == KAVIO_FW_MANUFACTURING ? m_mfgChecksum
                                                          : nullptr;
    if (box)
        ShowWholeValue(box, rt920_version_dlg::ChecksumText(ulChecksum));
}

void CRT920VersionDlg::setRT920CamFwChecksums(int nMessage, unsigned char* pBuff, int nLen)
{
    using namespace rt920_version_dlg;
    if (nMessage != kLensCommand || !pBuff || nLen < kLensLength || pBuff[0] != kPenDisplayFamily || pBuff[1] > 1)
        return;
    ShowWholeValue(m_camFirst[pBuff[1]], ChecksumText(CZBDiagUtils::ConvertBytes2UnsignedInt(pBuff + kChecksumOffset)));
}

void CRT920VersionDlg::setRT920CamSerialNumsA(int iTarget, char* szSerialNum, int /*iStrLength*/)
{
    const QString text = szSerialNum ? QString::fromLatin1(szSerialNum) : QString();
    if (text.isEmpty())
        return;
    if (iTarget == KAVIO_MASTER)
        ShowWholeValue(m_serial, text);
    else if (iTarget == KAVIO_CAMERA_0 || iTarget == KAVIO_CAMERA_1)
        ShowWholeValue(m_camSerial[iTarget], text);
}

void CRT920VersionDlg::setDeviceHardwareVersionA(int iTarget, const char* szHardwareVersion)
{
    const QString text = szHardwareVersion ? QString::fromLatin1(szHardwareVersion) : QString();
    if (text.isEmpty())
        return;
    if (iTarget == KAVIO_MASTER) {
        if (m_hwVersion)
            ShowWholeValue(m_hwVersion, text);
    } else if (iTarget == KAVIO_CAMERA_0 || iTarget == KAVIO_CAMERA_1) {
        ShowWholeValue(m_camFirst[iTarget], text);
    }
}
