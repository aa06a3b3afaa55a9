#include "CZBCorvexWidget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CBoardToolsLauncher.h"
#include "CCorvexCameraParameterCodec.h"
#include "CCorvexCameraParameters.h"
#include "CCorvexManager.h"
#include "CInputStream.h"
#include "CW510CameraAccess.h"
#include "CW510CameraDlg.h"
#include "CW510ExposureDlg.h"
#include "CW510FrameRateDlg.h"
#include "CZBDiagWorkbench.h"
#include "ICorvexCamera.h"

namespace corvex_widget {

const char kCautionTitle[] = "CAUTION";
const char kCautionText[] =
    "Contact ZENTA technical support before restoring the default camera settings. If you restore the default "
    "camera settings you will lose your current settings.\n";

QString Identifier(const CAtlStringA& identifier)
{
    return QString::fromLatin1(static_cast<const char*>(identifier));
}

// The factory record stored under the camera's identifier; false when it cannot be read
// (no record, or the store failed), with decoded set only when it was read.
bool ReadFactoryRecord(const CAtlStringA& identifier, CCorvexCameraParameters& parameters, bool& decoded)
{
    try {
        CRegistryInputStream record{CAtlString(identifier)};
        decoded = SUCCEEDED(CCorvexCameraParameterCodec::Decode(&record, &parameters));
        return true;
    } catch (HRESULT) {
        return false;
    }
}

}  // namespace corvex_widget

CZBCorvexWidget::CZBCorvexWidget(CZBDiagWorkbench* workbench, QWidget* parent)
    : QFrame(parent), m_workbench(workbench), m_utils(workbench ? workbench->diagUtils() : nullptr)
{
    m_layout = new QVBoxLayout(this);
    m_group = new QGroupBox(tr("W510"), this);
    m_group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_group->setFixedSize(400, 80);
    m_groupLayout = new QHBoxLayout(m_group);
    m_viewerBtn = new QPushButton(tr("Viewer"), m_group);
    m_camerasBtn = new QPushButton(tr("Cameras"), m_group);
    m_frameRateBtn = new QPushButton(tr("Frame Rate"), m_group);
    m_exposureBtn = new QPushButton(tr("Settings"), m_group);
    m_defaultBtn = new QPushButton(tr("Default"), m_group);
    for (QPushButton* button : {m_viewerBtn, m_camerasBtn, m_frameRateBtn, m_exposureBtn, m_defaultBtn})
        m_groupLayout->addWidget(button);
    m_groupLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Five buttons share the fixed 400 pixels: each as wide as its text needs, not the style's
    // wider minimum, so that none is cut off.
    m_group->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 5px; }"));
    m_groupLayout->setSpacing(4);
    m_exposureBtn->setEnabled(false);
    m_layout->addWidget(m_group);

    setMinimumSize(980, 110);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    connect(m_viewerBtn, SIGNAL(clicked()), this, SLOT(runCorvexView()));
    connect(m_camerasBtn, SIGNAL(clicked()), this, SLOT(launchCameraDlg()));
    connect(m_frameRateBtn, SIGNAL(clicked()), this, SLOT(launchFrameRateDlg()));
    connect(m_exposureBtn, SIGNAL(clicked()), this, SLOT(launchExposureDlg()));
    connect(m_defaultBtn, SIGNAL(clicked()), this, SLOT(restoreFactoryDefaults()));
}

void CZBCorvexWidget::runCorvexView()
{
    CAtlString arguments;
    arguments.Format(L"%d", m_workbench->getActiveBoardNumber());
    CBoardToolsLauncher launcher;
    launcher.StartApplication(nullptr, L"W510View", arguments, SW_SHOWNORMAL, false, nullptr, false, false);
}

void CZBCorvexWidget::launchCameraDlg()
{
    m_cameraDlg = new CW510CameraDlg(m_workbench, this);
    m_cameraDlg->exec();
}

void CZBCorvexWidget::launchFrameRateDlg()
{
    m_frameRateDlg = new CW510FrameRateDlg(m_workbench, this);
    m_frameRateDlg->exec();
}

void CZBCorvexWidget::launchExposureDlg()
{
    m_exposureDlg = new CW510ExposureDlg(m_workbench, this);
    m_exposureDlg->exec();
}

std::unique_ptr<CCorvexManager> CZBCorvexWidget::createCameraManager()
{
    return std::make_unique<CCorvexManager>();
}

void CZBCorvexWidget::restoreFactoryDefaults()
{
    using namespace corvex_widget;
    if (QMessageBox::warning(this, QString::fromLatin1(kCautionTitle), QString::fromLatin1(kCautionText),
                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton) != QMessageBox::Ok)
        return;
    try {
        restoreCameras();
    } catch (...) {
        // The engine failed beyond the record reading; the service runs again by now.
        QMessageBox::warning(this, QString::fromLatin1(kCautionTitle),
                             tr("Failed to restore camera factory defaults: \n"), QMessageBox::Ok);
    }
}

void CZBCorvexWidget::restoreCameras()
{
    using namespace corvex_widget;
    CW510CameraAccess access(createCameraManager());
    access.manager().EnumerateCorvexCameras(access.cameras());
    for (const std::shared_ptr<ICorvexCamera>& camera : access.cameras()) {
        if (!camera)
            continue;
        CAtlStringA identifier;
        if (FAILED(camera->GetUniqueIdentifier(identifier)))
            continue;
        CCorvexCameraParameters factory;
        bool decoded = false;
        if (!ReadFactoryRecord(identifier, factory, decoded)) {
            QMessageBox::warning(this, QString::fromLatin1(kCautionTitle),
                                 tr("Failed to load camera factory defaults: \n") + Identifier(identifier),
                                 QMessageBox::Ok);
            break;
        }
        if (!decoded)
            continue;
        camera->GetCameraParameters() = factory;
        if (FAILED(camera->SaveParameters()))
            QMessageBox::warning(this, QString::fromLatin1(kCautionTitle),
                                 tr("Failed to restore camera factory defaults: \n") + Identifier(identifier),
                                 QMessageBox::Ok);
        else
            QMessageBox::warning(this, QStringLiteral("MESSAGE"),
                                 tr("Succeeded to restore camera factory defaults: \n") + Identifier(identifier),
                                 QMessageBox::Ok);
    }
}
