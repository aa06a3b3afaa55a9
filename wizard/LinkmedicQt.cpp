#include "LinkmedicQt.h"

#include <QDesktopServices>
#include <QIcon>
#include <QPixmap>
#include <QUrl>

#include "Beamora40OSDCheck.h"
#include "Beamora40PenCheck.h"
#include "Beamora40PowerCheck.h"
#include "Beamora40UserManualCheck.h"
#include "Beamora40VideoCheck.h"
#include "Beamora40VideoImageCheck.h"
#include "Beamora60Calibration.h"
#include "Beamora60FirstTimeSetup.h"
#include "Beamora60Guide.h"
#include "Beamora60SystemTest.h"
#include "Beamora60TouchSystemPower.h"
#include "BellagonCalibration.h"
#include "BellagonCamera.h"
#include "BellagonEraser.h"
#include "BellagonPen.h"
#include "CBoardHelper.h"
#include "CZBSDK2.h"
#include "CZBSDKWnd.h"
#include "CheckCableLength.h"
#include "CheckPowerButton.h"
#include "CheckPowerReceptacle.h"
#include "CheckUSBConnections.h"
#include "ConnectionType.h"
#include "Corvex.h"
#include "CorvexCableLength.h"
#include "CorvexPen.h"
#include "CorvexUSBConnections.h"
#include "HardwareNotFound.h"
#include "IntroPage.h"
#include "NewHardwareFound.h"
#include "Orientation.h"
#include "PellionBezel.h"
#include "PellionConnectionType.h"
#include "PellionGuide.h"
#include "PellionLED.h"
#include "PellionSystemTest.h"
#include "PellionXT.h"
#include "SelectComPort.h"
#include "TechSupportPage.h"
#include "VideoToUSBPage.h"
#include "ZB6.h"
#include "ZB6PenTray.h"

#include <cstdio>

#include "OnlineHelp.h"
#include "WizardPictures.h"

// The maker's support site, a build setting; without one, the maker's help server.
#ifndef ZB_WIZARD_SUPPORT_SITE
#define ZB_WIZARD_SUPPORT_SITE ""
#endif

void LinkmedicQt::InitPictures()
{
    EnsureWizardPictures();
}

LinkmedicQt::LinkmedicQt(QWidget* parent) : QtWizard(parent)
{
    m_pBoardHelper = new CBoardHelper;
    CBoardHelper* helper = m_pBoardHelper;
    // The intro page first: the hardware-not-found page connects to it.
    setPage(0, new IntroPage(helper, this));
    setPage(8, new Corvex(helper, this));
    setPage(10, new CorvexCableLength(helper, this));
    setPage(9, new CorvexPen(helper));
    setPage(11, new CorvexUSBConnections(helper, this));
    setPage(12, new ZB6(helper, this));
    setPage(13, new ZB6PenTray(helper, this));
    setPage(1, new HardwareNotFound(helper, this));
    setPage(2, new ConnectionType(helper, this));
    setPage(3, new CheckCableLength(helper, this));
    setPage(4, new SelectComPort(helper, this));
    setPage(5, new CheckUSBConnections(helper, this));
    setPage(6, new NewHardwareFound(helper, this));
    setPage(7, new TechSupportPage(this));
    setPage(14, new BellagonCamera(helper, this));
    setPage(15, new BellagonPen(helper, this));
    setPage(16, new BellagonEraser(helper, this));
    setPage(17, new BellagonCalibration(helper, this));
    setPage(18, new PellionConnectionType(helper, this));
    setPage(19, new PellionXT(helper, this));
    setPage(20, new PellionLED(helper, this));
    setPage(21, new PellionSystemTest(helper, this));
    setPage(22, new PellionGuide(helper, this));
    setPage(23, new PellionBezel(helper, this));
    setPage(24, new CheckPowerButton(helper, this));
    setPage(25, new CheckPowerReceptacle(helper, this));
    setPage(28, new Beamora60Guide(helper, this));
    setPage(29, new Beamora60SystemTest(helper, this));
    setPage(30, new Beamora60TouchSystemPower(helper, this));
    setPage(31, new Beamora60Calibration(helper, this));
    setPage(32, new Beamora60FirstTimeSetup(helper, this));
    setPage(33, new Beamora40PowerCheck(helper, this));
    setPage(34, new Beamora40VideoImageCheck(helper, this));
    setPage(35, new Beamora40VideoCheck(helper, this));
    setPage(36, new Beamora40PenCheck(helper, this));
    setPage(37, new Beamora40OSDCheck(helper, this));
    setPage(38, new Beamora40UserManualCheck(helper, this));
    setPage(26, new Orientation(helper, this));
    setPage(27, new VideoToUSBPage(helper, this));

    setStartId(0);
    setWizardStyle(ModernStyle);
    setOption(HaveHelpButton, true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setPixmap(LogoPixmap, QPixmap(":/Resources/zt_logo.png"));
    setWindowIcon(QIcon(":/Resources/Diagnostics.png"));
    connect(this, SIGNAL(helpRequested()), this, SLOT(showHelp()));
    setWindowTitle(tr("ZENTA Connection Wizard"));
    resize(690, 480);

    m_pSDKWnd = new CZBSDKWnd(winId());
    m_pBoardHelper->m_pSDK->ZBSDKAttach(*m_pSDKWnd, false);
    m_pBoardHelper->m_pSDK->ZBSDKSendMouseEvents(*m_pSDKWnd, ZB_MEF_ALWAYS, -1);
}

LinkmedicQt::~LinkmedicQt()
{
    if (m_pSDKWnd) {
        m_pBoardHelper->m_pSDK->ZBSDKDetachWnd(*m_pSDKWnd);
        delete m_pSDKWnd;
        m_pSDKWnd = nullptr;
    }
    delete m_pBoardHelper;
    m_pBoardHelper = nullptr;
}

IntroPage* LinkmedicQt::introPage() const
{
    return static_cast<IntroPage*>(page(0));
}

QString LinkmedicQt::helpAddress()
{
    QString site = QString::fromUtf8(ZB_WIZARD_SUPPORT_SITE);
    if (site.isEmpty())
        site = QStringLiteral("http://") + QString::fromLatin1(kOnlineHelpHost);
    while (site.endsWith('/'))
        site.chop(1);
    return site + QStringLiteral("/contactsupport");
}

void LinkmedicQt::showHelp()
{
    openSupportAddress(helpAddress());
}

void LinkmedicQt::openSupportAddress(const QString& address)
{
    if (QDesktopServices::openUrl(QUrl(address)))
        return;
    const QByteArray line = QByteArray(program_invocation_short_name) + ": cannot open the support page " +
                            address.toLocal8Bit() + ": no web browser could be started\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}
