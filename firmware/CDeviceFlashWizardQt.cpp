#include "CDeviceFlashWizardQt.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "CDeviceFlashEngine.h"
#include "CFirmwareObject.h"

const char* const CDeviceFlashWizardQt::kWindowTitle = "ZENTA Firmware Upgrade Wizard";

CDeviceFlashWizardQt::CDeviceFlashWizardQt(const char* deviceArgument, const char* mainFirmwareFile,
                                           const char* secondFirmwareFile, bool force, bool quiet,
                                           QWidget* parent)
    : CWizardTemplate(parent),
      m_bFlashing(false),
      m_nResultCode(-1),
      m_bAutoMode(false),
      m_sMainFirmwareFile(QString::fromLocal8Bit(mainFirmwareFile)),
      m_sSecondFirmwareFile(QString::fromLocal8Bit(secondFirmwareFile)),
      m_sDeviceArgument(QString::fromLocal8Bit(deviceArgument)),
      m_bForce(force),
      m_bQuiet(quiet),
      m_pFlashEngine(nullptr) {}

CDeviceFlashWizardQt::~CDeviceFlashWizardQt() {}

bool CDeviceFlashWizardQt::addFirmwareObject(CFirmwareObject*) { return false; }
QList<CFirmwareObject*> CDeviceFlashWizardQt::determineSupportedFirmware(unsigned char) const { return {}; }
bool CDeviceFlashWizardQt::ValidateFWFiles(QString&) { return false; }
bool CDeviceFlashWizardQt::ValidateDevicePath(QString&) { return false; }
bool CDeviceFlashWizardQt::StopService() { return false; }
bool CDeviceFlashWizardQt::StartService() { return false; }
void CDeviceFlashWizardQt::flashDeviceBegin() { m_bFlashing = true; }
void CDeviceFlashWizardQt::flashDeviceDone(bool) { m_bFlashing = false; }
void CDeviceFlashWizardQt::closeEvent(QCloseEvent* event) { event->accept(); }
void CDeviceFlashWizardQt::keyPressEvent(QKeyEvent* event) { CWizardTemplate::keyPressEvent(event); }
void CDeviceFlashWizardQt::keyReleaseEvent(QKeyEvent* event) { CWizardTemplate::keyReleaseEvent(event); }
void CDeviceFlashWizardQt::init() {}
void CDeviceFlashWizardQt::fillDeviceModelMap() {}
void CDeviceFlashWizardQt::readConnectedModels() {}
void CDeviceFlashWizardQt::LoadResources() {}
void CDeviceFlashWizardQt::loadFolder(const QString&, const QStringList&) {}
QString CDeviceFlashWizardQt::driversFirmwareFolder() const { return {}; }
void CDeviceFlashWizardQt::showFailure(const QString&, bool) {}
