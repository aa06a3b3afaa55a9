#include "CorvexUSBConnections.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QSpacerItem>
#include <QThread>

#include <exception>
#include <iterator>
#include <mutex>
#include <vector>

#include "CBoardServiceStop.h"
#include "CCorvexCameraParameterCodec.h"
#include "CCorvexCameraParameters.h"
#include "CCorvexManager.h"
#include "CInputStream.h"
#include "ICorvexCamera.h"
#include "IUsbBackend.h"
#include "TestPageSupport.h"
#include "UsbDiscovery.h"

namespace corvex_usb_connections {

constexpr unsigned short kRootHubVendor = 0x1D6B;

bool IsRootHub(const struct usb_device& device)
{
    return device.descriptor.idVendor == kRootHubVendor &&
           (device.descriptor.idProduct == 0x0001 || device.descriptor.idProduct == 0x0002);
}

QString Hex(unsigned short value)
{
    return QString::number(value, 16);
}

// The backup the camera engine keeps under the identifier, decoded into `parameters`; false when
// it cannot be decoded. Throws the store's error when there is no backup.
bool ReadBackup(const CAtlStringA& identifier, CCorvexCameraParameters& parameters)
{
    CRegistryInputStream stream{CAtlString(identifier)};
    return SUCCEEDED(CCorvexCameraParameterCodec::Decode(&stream, &parameters));
}

}  // namespace corvex_usb_connections

CorvexUSBConnections::CorvexUSBConnections(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("Check that the USB cable connects correctly to your ZENTA product."));
    m_nDevicesListed = 0;
    m_nCamerasFound = 0;
    initUI();
    setLayout(m_pGridLayout);
}

void CorvexUSBConnections::initUI()
{
    m_pGridLayout = new QGridLayout;
    m_pTitleLabel = new QLabel(tr("<b>Scanning your USB connections...</b>"));
    m_pTitleLabel->setWordWrap(true);
    m_pGridLayout->addWidget(m_pTitleLabel, 0, 0, 1, 2);
}

void CorvexUSBConnections::ExecutePage()
{
    ClearRows();
    m_nDevicesListed = 0;
    m_nCamerasFound = 0;
    if (EnumerateUSBDevices() != 2)
        return;
    m_pRestoreButton = new QPushButton(tr("Restore Camera Defaults"));
    m_pGridLayout->addWidget(m_pRestoreButton, m_nDevicesListed + 3, 0, Qt::AlignHCenter);
    connect(m_pRestoreButton, SIGNAL(clicked()), this, SLOT(restoreFactoryDefaults()));
}

int CorvexUSBConnections::nextId() const
{
    return 7;
}

void CorvexUSBConnections::ClearRows()
{
    // The result lines first: a deleted widget leaves the layout by itself.
    for (QLabel*& label : m_pRestoreLabels) {
        delete label;
        label = nullptr;
    }
    for (int index = m_pGridLayout->count() - 1; index >= 0; --index) {
        if (m_pGridLayout->itemAt(index)->widget() == m_pTitleLabel)
            continue;
        QLayoutItem* item = m_pGridLayout->takeAt(index);
        delete item->widget();
        delete item;
    }
    m_pRestoreButton = nullptr;
}

void CorvexUSBConnections::AddRow(QWidget* widget, int row, int columns)
{
    m_pGridLayout->addWidget(widget, row, 0, 1, columns);
}

int CorvexUSBConnections::EnumerateUSBDevices()
{
    using namespace corvex_usb_connections;
    IUsbBackend& usb = UsbBackendSeam::Current();
    // The device layer's lock of every rescan and walk of the bus list.
    std::lock_guard<std::mutex> lock(mUsbMutex);
    usb.FindBusses();
    usb.FindDevices();
    m_pTitleLabel->setText(tr("<b>Devices found:</b>"));
    AddRow(new QLabel, 1, 2);
    for (usb_bus* bus = usb.GetBusses(); bus; bus = bus->next) {
        for (struct usb_device* device = bus->devices; device; device = device->next) {
            if (device->descriptor.idProduct == kCameraProductId)
                ++m_nCamerasFound;
            if (IsRootHub(*device))
                continue;
            const QString line = tr("Bus ") + QString::fromLocal8Bit(bus->dirname).trimmed() + tr(" Device ") +
                                 QString::fromLocal8Bit(device->filename).trimmed() + tr(": ID ") +
                                 Hex(device->descriptor.idVendor) + QStringLiteral(":") +
                                 Hex(device->descriptor.idProduct);
            AddRow(new QLabel(line), m_nDevicesListed + 2);
            ++m_nDevicesListed;
        }
    }
    m_pGridLayout->addItem(new QSpacerItem(240, 70, QSizePolicy::Fixed, QSizePolicy::Fixed), m_nDevicesListed + 2, 0);
    QString verdict;
    switch (m_nCamerasFound) {
    case 0:
        verdict = tr("Your computer does not detect your ZENTA product's cameras. Check the cables connecting the "
                     "cameras to the hub on the back of the interactive whiteboard.");
        break;
    case 1:
        verdict = tr("Your computer does not detect one of your ZENTA product's cameras. Check the cables connecting "
                     "the cameras to the hub on the back of the interactive whiteboard.");
        break;
    case 2:
        verdict = tr("Your computer detects your ZENTA product's cameras.");
        break;
    default:
        break;
    }
    if (!verdict.isEmpty()) {
        auto* label = new QLabel(verdict);
        label->setWordWrap(true);
        AddRow(label, m_nDevicesListed + 2);
    }
    return m_nCamerasFound;
}

void CorvexUSBConnections::restoreFactoryDefaults()
{
    for (QLabel*& label : m_pRestoreLabels) {
        delete label;
        label = new QLabel(this);
        label->hide();
    }
    try {
        // Destroyed last: the service starts again after the cameras and their manager are gone,
        // also when the camera engine throws.
        CBoardServiceStop service([this] { QThread::msleep(static_cast<unsigned long>(m_nStopWaitMs)); });
        std::unique_ptr<CCorvexManager> manager =
            m_makeCameraManager ? m_makeCameraManager() : std::make_unique<CCorvexManager>();
        if (manager)
            RestoreCameras(*manager);
    } catch (const std::exception& error) {
        ShowEngineFailure(error.what());
    } catch (...) {
        ShowEngineFailure("unknown error");
    }
}

void CorvexUSBConnections::ShowEngineFailure(const char* reason)
{
    qWarning("CorvexUSBConnections: camera engine failed while restoring defaults: %s", reason);
    // What was restored before stays shown; the failure takes the first free line.
    size_t i = 0;
    while (i + 1 < std::size(m_pRestoreLabels) && !m_pRestoreLabels[i]->text().isEmpty())
        ++i;
    QLabel* line = m_pRestoreLabels[i];
    line->setText(tr("Failed to restore camera defaults"));
    m_pGridLayout->addWidget(line, static_cast<int>(i) + m_nDevicesListed + 4, 0);
    line->show();
}

void CorvexUSBConnections::RestoreCameras(CCorvexManager& manager)
{
    std::vector<std::shared_ptr<ICorvexCamera>> cameras;
    manager.EnumerateCorvexCameras(cameras);
    // Lines for two cameras: a camera past the second is left alone.
    for (size_t i = 0; i < cameras.size() && i < 2; ++i) {
        const std::shared_ptr<ICorvexCamera>& camera = cameras[i];
        CAtlStringA identifier;
        if (!camera || FAILED(camera->GetUniqueIdentifier(identifier)))
            continue;
        const QString name = QString::fromLatin1(static_cast<const char*>(identifier));
        QLabel* line = m_pRestoreLabels[i];
        CCorvexCameraParameters backup;
        bool read = false;
        try {
            read = corvex_usb_connections::ReadBackup(identifier, backup);
            if (!read)
                continue;
        } catch (HRESULT) {
            line->setText(tr("Failed to load camera defaults"));
        }
        if (read) {
            camera->GetCameraParameters() = backup;
            line->setText(SUCCEEDED(camera->SaveParameters()) ? tr("Restored camera: ") + name
                                                              : tr("Failed to restore: ") + name);
        }
        m_pGridLayout->addWidget(line, static_cast<int>(i) + m_nDevicesListed + 4, 0);
        line->show();
    }
}
