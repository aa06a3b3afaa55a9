#include "KavioBase.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QStringList>

namespace {
constexpr int kFewestCameras = 2;
constexpr int kMostCameras = 4;
}  // namespace

CKavioBase::CKavioBase(int board, int model, CALIBRATION_TYPE type, CO_PRECISION precision)
    : CCalibration(board, model, type, precision)
{
}

void CKavioBase::show()
{
    getCameraSystemType();
    if (systemTypeCancelled)
        return;
    CCalibration::show();
}

void CKavioBase::getCameraSystemType()
{
    cameraSystemType = m_zbsdkBoardSettings.ZBSDKGetKavioSystemType(m_nBoardNumber);
    if (cameraSystemType >= kFewestCameras && cameraSystemType <= kMostCameras)
        return;
    showSystemTypeInputDialog();
    if (!systemTypeCancelled)
        m_zbsdkBoardSettings.ZBSDKSetKavioSystemType(m_nBoardNumber, cameraSystemType);
}

void CKavioBase::showSystemTypeInputDialog()
{
    const QStringList items = {tr("2 Camera System"), tr("3 Camera System"), tr("4 Camera System")};
    bool ok = false;
    const QString answer = QInputDialog::getItem(
        nullptr, tr("System Type"),
        tr("The incorrect Kavio type is selected. Please select \na system type from the list. The system type \n "
           "corresponds to the number of cameras the interactive whiteboard uses."),
        items, 0, false, &ok);
    if (!ok || answer.isEmpty()) {
        systemTypeCancelled = true;
        QCoreApplication::quit();
        return;
    }
    const int index = items.indexOf(answer);
    if (index < 0) {
        qCritical("CKavioBase: UNKNOWN CAMERA SYSTEM TYPE");
        return;
    }
    cameraSystemType = kFewestCameras + index;
}
