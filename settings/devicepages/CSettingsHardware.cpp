#include "CSettingsHardware.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "AppInfoHelper.h"
#include "CBoardToolsLauncher.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"
#include "QBatteryWidget.h"
#include "UsageTrackingHelper.h"

namespace {

constexpr int kHardwareTabArea = 273;
constexpr ZB_BOARD_TYPE kOverlay = ZB_BOARD_TYPE(7);
constexpr ZB_BOARD_TYPE kTable = ZB_BOARD_TYPE(18);

// Model numbers the device list does not name, and their strings.
int ModelStringID(unsigned char model)
{
    static const struct {
        unsigned char model;
        int id;
    } kModels[] = {{64, 1214},  {65, 1216},  {66, 1217},  {67, 1218},  {68, 4240},  {69, 1219},
                   {70, 1215},  {128, 1200}, {129, 1202}, {130, 1203}, {131, 1201}, {132, 1224},
                   {133, 1300}, {134, 1205}, {135, 1206}, {136, 1207}, {137, 1208}, {138, 1209},
                   {139, 1210}, {140, 1225}, {150, 1220}, {159, 1228}, {162, 1229}, {166, 1234}};
    for (const auto& row : kModels)
        if (row.model == model)
            return row.id;
    return 100;
}

}  // namespace

void Ui_HardwareForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("HardwareForm"));
    form->resize(525, 315);
    PaintFormWhite(form);
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(9, 19, 9, 20);

    auto* status = new QHBoxLayout;
    status->setSpacing(20);
    label = NamedChild<QLabel>(form, "label");
    label->setMinimumHeight(32);
    status->addWidget(label);
    label_2 = NamedChild<QLabel>(form, "label_2");
    label_2->setWordWrap(true);
    label_2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label_2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    status->addWidget(label_2);
    grid->addLayout(status, 0, 0, 1, 3);

    boardTypeLabel = NamedChild<QLabel>(form, "boardTypeLabel");
    boardType = NamedChild<QLabel>(form, "boardType");
    portImage = NamedChild<QLabel>(form, "portImage");
    portImage->setAlignment(Qt::AlignCenter);
    hardwareModelLabel = NamedChild<QLabel>(form, "hardwareModelLabel");
    hardwareModel = NamedChild<QLabel>(form, "hardwareModel");
    productIDLabel = NamedChild<QLabel>(form, "productIDLabel");
    productID = NamedChild<QLabel>(form, "productID");
    connectTypeLabel = NamedChild<QLabel>(form, "connectTypeLabel");
    connectType = NamedChild<QLabel>(form, "connectType");
    firmwareVersionLabel = NamedChild<QLabel>(form, "firmwareVersionLabel");
    firmwareVersion = NamedChild<QLabel>(form, "firmwareVersion");
    disconnectButton = NamedChild<QPushButton>(form, "disconnectButton");
    softwareVersionLabel = NamedChild<QLabel>(form, "softwareVersionLabel");
    softwareVersion = NamedChild<QLabel>(form, "softwareVersion");
    serialNumberLabel = NamedChild<QLabel>(form, "serialNumberLabel");
    serialNumberLabel->setMaximumHeight(21);
    serialNumber = NamedChild<QLabel>(form, "serialNumber");
    batteryStatusLabel = NamedChild<QLabel>(form, "batteryStatusLabel");
    batteryWidget = NamedChild<QBatteryWidget>(form, "batteryWidget");
    batteryWidget->setFixedSize(131, 51);

    const struct {
        QLabel* caption;
        QLabel* value;
    } rows[] = {{boardTypeLabel, boardType},       {hardwareModelLabel, hardwareModel},
                {productIDLabel, productID},       {connectTypeLabel, connectType},
                {firmwareVersionLabel, firmwareVersion}, {softwareVersionLabel, softwareVersion},
                {serialNumberLabel, serialNumber}};
    int row = 1;
    for (const auto& each : rows) {
        grid->addWidget(each.caption, row, 0);
        grid->addWidget(each.value, row, 1);
        ++row;
    }
    grid->addWidget(portImage, 1, 2, 2, 1);
    grid->addWidget(disconnectButton, 5, 2, 2, 1);
    auto* battery = new QVBoxLayout;
    battery->addWidget(batteryStatusLabel);
    battery->addWidget(batteryWidget);
    grid->addLayout(battery, 7, 2, 2, 1);
    QMetaObject::connectSlotsByName(form);
}

CSettingsHardware::CSettingsHardware(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
    m_ui.setupUi(this);
    RetranslateUI();
    SetFont();
    m_ui.batteryWidget->hide();
    m_ui.batteryStatusLabel->hide();
    m_deviceList.InitWithAllDevices();
}

void CSettingsHardware::RetranslateUI()
{
    m_ui.boardTypeLabel->setText(ResourceText(79));
    m_ui.hardwareModelLabel->setText(ResourceText(77));
    m_ui.productIDLabel->setText(ResourceText(93));
    m_ui.connectTypeLabel->setText(ResourceText(94));
    m_ui.firmwareVersionLabel->setText(ResourceText(78));
    m_ui.disconnectButton->setText(ResourceText(76));
    m_ui.softwareVersionLabel->setText(ResourceText(74));
    m_ui.softwareVersion->setText(OrNotAvailable(GetDriverInstallVersion()));
    m_ui.serialNumberLabel->setText(ResourceText(2124));
    m_ui.batteryStatusLabel->setText(ResourceText(81));
}

void CSettingsHardware::SetFont()
{
    const QFont font = CommonTabFont();
    for (QWidget* each : std::initializer_list<QWidget*>{
             m_ui.disconnectButton, m_ui.boardTypeLabel, m_ui.boardType, m_ui.hardwareModelLabel, m_ui.hardwareModel,
             m_ui.productIDLabel, m_ui.productID, m_ui.connectTypeLabel, m_ui.connectType, m_ui.firmwareVersionLabel,
             m_ui.firmwareVersion, m_ui.softwareVersionLabel, m_ui.softwareVersion, m_ui.serialNumberLabel,
             m_ui.serialNumber, m_ui.batteryStatusLabel})
        each->setFont(font);
}

void CSettingsHardware::SetControlsToSettings()
{
    if (!m_board || !m_board->getSettings())
        return;
    const tag_HARDWARE_SETTINGS hardware = m_board->getSettings()->getHardwareSettings();
    m_ui.boardType->setText(hardware.BoardType);
    m_ui.hardwareModel->setText(convertModelNumberToString(hardware.ModelNumber));
    m_ui.firmwareVersion->setText(hardware.FirmwareVersion);
    m_ui.serialNumber->setText(hardware.SerialNumber);
    setConnectionImage(hardware.ConnectionType);
    m_ui.label_2->setText(setStatusMessage(hardware.BoardStatus));
    m_ui.label->setPixmap(setStatusIcon(hardware.BoardStatus));
    if (hardware.BatteryStatus >= 0)
        m_ui.batteryWidget->SetBattery(hardware.BatteryStatus);
    switch (hardware.ConnectionType) {
    case ZB_CONNECTION_USB:
        m_ui.productID->setText(hardware.ProductID);
        m_ui.connectTypeLabel->setText(ResourceText(94));
        m_ui.connectType->setText(hardware.USBDongleVersion);
        m_ui.connectTypeLabel->hide();
        m_ui.connectType->hide();
        break;
    case ZB_CONNECTION_SERIAL:
        m_ui.productID->setText(ResourceText(100));
        m_ui.connectTypeLabel->setText(ResourceText(95));
        m_ui.connectType->setText(hardware.COMPortName);
        break;
    case ZB_CONNECTION_BLUETOOTH:
        m_ui.productID->setText(hardware.ProductID);
        m_ui.connectTypeLabel->setText(ResourceText(96));
        m_ui.connectType->setText(hardware.USBDongleVersion);
        break;
    case ZB_CONNECTION_FIREWIRE:
        m_ui.productID->setText(hardware.ProductID);
        m_ui.firmwareVersion->setText(ResourceText(100));
        break;
    default:
        break;
    }
    if (m_isTable) {
        m_ui.productIDLabel->setText(ResourceText(98));
        m_ui.connectTypeLabel->setText(ResourceText(97));
        m_ui.connectTypeLabel->show();
        m_ui.connectType->show();
    }
    UsageTrackingCreateEvent(kHardwareTabArea, 1, 134, 1);
}

QString CSettingsHardware::convertModelNumberToString(unsigned char model)
{
    CDeviceSearch search;
    search.SetModelTypeID(model);
    CDevice device;
    QString name;
    if (m_deviceList.Find(search, device) >= 0) {
        name = device.GetModelName();
        if (model == 153 && m_board && m_board->getSettings() && m_board->getSettings()->getHardwareIsASIC())
            name = ResourceText(1232);
    } else {
        name = ResourceText(ModelStringID(model));
    }
    if (layoutDirection() == Qt::RightToLeft && name.endsWith(QLatin1Char(')'))) {
        name.chop(1);
        name.prepend(QLatin1Char('('));
    }
    return name;
}

void CSettingsHardware::setConnectionImage(ZB_BOARD_CONNECTION_TYPE type)
{
    static const struct {
        ZB_BOARD_CONNECTION_TYPE type;
        int picture;  // 0: none
        bool disconnect;
    } kConnections[] = {{ZB_CONNECTION_USB, 172, false},
                        {ZB_CONNECTION_SERIAL, 171, true},
                        {ZB_CONNECTION_BLUETOOTH, 170, false},
                        {ZB_CONNECTION_NONE, 0, false},
                        {ZB_CONNECTION_FIREWIRE, 174, false}};
    for (const auto& row : kConnections) {
        if (row.type != type)
            continue;
        if (row.picture)
            m_ui.portImage->setPixmap(ResourcePixmap(row.picture));
        else
            m_ui.portImage->hide();
        m_ui.disconnectButton->setVisible(row.disconnect);
    }
}

bool CSettingsHardware::TableWithoutOrientation() const
{
    if (!m_board || m_board->getType() != kTable)
        return false;
    CBoardToolsLauncher launcher;
    return launcher.FindTableOrientWindow() == nullptr;
}

QString CSettingsHardware::setStatusMessage(int status)
{
    if (TableWithoutOrientation())
        return ResourceText(322);
    const bool overlay = m_board && m_board->getType() == kOverlay;
    const auto pick = [overlay](int board, int overlayID) { return overlay ? overlayID : board; };
    int id = 0;
    switch (status) {
    case -2: id = 311; break;
    case -1: id = 310; break;
    case 0: id = pick(300, 330); break;
    case 1: id = pick(301, 331); break;
    case 2: id = 302; break;
    case 3: id = 303; break;
    case 4: id = pick(304, 332); break;
    case 5: id = 305; break;
    case 6: id = pick(306, 333); break;
    case 7: id = pick(307, 334); break;
    case 8: id = pick(308, 335); break;
    case 9: id = pick(309, 336); break;
    case 11: {
        const ZB_BOARD_TYPE type = m_board ? m_board->getType() : ZB_BOARD_TYPE(0);
        id = type == ZB_BOARD_TYPE(8) ? 319 : type == ZB_BOARD_TYPE(12) ? 320 : 316;
        break;
    }
    case 13: id = 321; break;
    default: id = status < 0 ? 0 : pick(313, 337); break;
    }
    return id ? ResourceText(id) : QString();
}

QPixmap CSettingsHardware::setStatusIcon(ZB_BOARD_STATUS status)
{
    int id = 260;
    if (!TableWithoutOrientation()) {
        switch (static_cast<int>(status)) {
        case 0: id = 261; break;
        case 6: id = 263; break;
        case -1: id = 262; break;
        case 13: id = 265; break;
        default: break;
        }
    }
    return ResourcePixmap(id);
}

void CSettingsHardware::AdjustControls(ZB_BOARD_TYPE type)
{
    switch (static_cast<int>(type)) {
    case 2: AdjustControlsForSkyquill(); break;
    case 18: AdjustControlsForZENTATable(); break;
    default: break;
    }
}

void CSettingsHardware::AdjustControlsForSkyquill()
{
    m_ui.disconnectButton->hide();
    m_ui.batteryStatusLabel->show();
    m_ui.batteryWidget->show();
}

void CSettingsHardware::AdjustControlsForZENTATable()
{
    m_isTable = true;
}

void CSettingsHardware::LaunchHelp()
{
    UsageTrackingCreateEvent(kHardwareTabArea, 1, 105, 1);
    zbsettings::ShowOnlineHelp(CAtlString("TWChangingHardwareSettings.htm"));
}

void CSettingsHardware::on_disconnectButton_clicked()
{
    Q_EMIT MessageToMain(3, QVariant(m_board ? m_board->getBoardNumber() : -1));
    UsageTrackingCreateEvent(kHardwareTabArea, 1, 133, 1);
}
