#include "CSettingsUSBAndVideoMapping.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"

namespace {

const int kInputs = 6;
const int kFirstText = 4209;
const int kTextCount = 24;

// The block of texts of the inputs in use by connection n.
int InUseBy(int n)
{
    return kInputs * (n + 1);
}

}  // namespace

void Ui_USBAndVideoMappingForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("USBAndVideoMappingForm"));
    form->resize(525, 315);
    form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    PaintFormWhite(form);

    titleLabel = NamedChild<QLabel>(form, "titleLabel");
    titleLabel->setGeometry(30, 20, 471, 20);

    QLabel** titles[] = {&usb1TitleLabel, &usb2TitleLabel, &usb3TitleLabel};
    QLabel** images[] = {&usb1ImageLabel, &usb2ImageLabel, &usb3ImageLabel};
    QLabel** panels[] = {&usb1Label, &usb2Label, &usb3Label};
    QComboBox** lists[] = {&usb1ComboBox, &usb2ComboBox, &usb3ComboBox};
    const int columns[] = {10, 180, 350};
    for (int n = 0; n < kUsbPortCount; ++n) {
        const QString usb = QStringLiteral("usb%1").arg(n + 1);
        layoutWidget[n] = new QWidget(form);
        layoutWidget[n]->setGeometry(columns[n], 70, 161, 171);
        gridLayout[n] = new QGridLayout(layoutWidget[n]);
        gridLayout[n]->setContentsMargins(0, 0, 0, 0);
        *titles[n] = new QLabel(layoutWidget[n]);
        (*titles[n])->setObjectName(usb + QStringLiteral("TitleLabel"));
        gridLayout[n]->addWidget(*titles[n], 0, 0);
        *images[n] = new QLabel(layoutWidget[n]);
        (*images[n])->setObjectName(usb + QStringLiteral("ImageLabel"));
        (*images[n])->setScaledContents(true);
        gridLayout[n]->addWidget(*images[n], 1, 0);
        *panels[n] = new QLabel(layoutWidget[n]);
        (*panels[n])->setObjectName(usb + QStringLiteral("Label"));
        gridLayout[n]->addWidget(*panels[n], 2, 0);
        *lists[n] = new QComboBox(layoutWidget[n]);
        (*lists[n])->setObjectName(usb + QStringLiteral("ComboBox"));
        gridLayout[n]->addWidget(*lists[n], 3, 0);
    }

    defaultsPushButton = NamedChild<QPushButton>(form, "defaultsPushButton");
    defaultsPushButton->setGeometry(420, 260, 81, 23);
    retranslateUi(form);
}

void Ui_USBAndVideoMappingForm::retranslateUi(QWidget*)
{
    defaultsPushButton->setText(QApplication::translate("USBAndVideoMappingForm", "Defaults"));
}

CSettingsUSBAndVideoMapping::CSettingsUSBAndVideoMapping(boost::shared_ptr<CZentaBoard> board, QString title,
                                                         QWidget* parent)
    : CSettingsPage(board, title, parent)
{
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    for (_ZBSDK_VIDEO_PORT_TYPE& port : m_defaults.VideoInput)
        port = _ZBSDK_VIDEO_PORT_TYPE(0);
    InitUSBPorts();
    LoadComboBoxStrings();
    InitComboBoxes();
    SetComboBoxStrings();
    EnableAllControls(false);
    ui.usb1ImageLabel->setPixmap(ResourcePixmap(400));
    ui.usb2ImageLabel->setPixmap(ResourcePixmap(401));
    ui.usb3ImageLabel->setPixmap(ResourcePixmap(402));
    connect(ui.defaultsPushButton, &QPushButton::clicked, this, &CSettingsUSBAndVideoMapping::on_defaultsButton_clicked);
    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(ui.usb1ComboBox, changed, this, &CSettingsUSBAndVideoMapping::onUsb1ComboBoxCurrentIndexChanged);
    connect(ui.usb2ComboBox, changed, this, &CSettingsUSBAndVideoMapping::onUsb2ComboBoxCurrentIndexChanged);
    connect(ui.usb3ComboBox, changed, this, &CSettingsUSBAndVideoMapping::onUsb3ComboBoxCurrentIndexChanged);
}

void CSettingsUSBAndVideoMapping::RetranslateUI()
{
    ui.titleLabel->setText(CResourceManager::LoadStringFromID(4208));
    ui.usb1TitleLabel->setText(CResourceManager::LoadStringFromID(4202));
    ui.usb2TitleLabel->setText(CResourceManager::LoadStringFromID(4203));
    ui.usb3TitleLabel->setText(CResourceManager::LoadStringFromID(4204));
    ui.usb1Label->setText(CResourceManager::LoadStringFromID(4205));
    ui.usb2Label->setText(CResourceManager::LoadStringFromID(4205));
    ui.usb3Label->setText(CResourceManager::LoadStringFromID(4206));
}

void CSettingsUSBAndVideoMapping::SetFont()
{
    device_tab_look::SetPlainFont({ui.usb1TitleLabel, ui.usb2TitleLabel, ui.usb3TitleLabel, ui.usb1Label, ui.usb2Label,
                                   ui.usb3Label}, true);
}

QComboBox* CSettingsUSBAndVideoMapping::ComboBox(int n) const
{
    QComboBox* const lists[] = {ui.usb1ComboBox, ui.usb2ComboBox, ui.usb3ComboBox};
    return lists[n];
}

void CSettingsUSBAndVideoMapping::SetDefaultSettings(tag_USB_AND_VIDEO_MAPPING_SETTINGS defaults)
{
    m_defaults = defaults;
}

void CSettingsUSBAndVideoMapping::InitUSBPorts()
{
    for (int n = 0; n < kUsbPortCount; ++n)
        m_ports[n] = m_defaults.VideoInput[n];
}

void CSettingsUSBAndVideoMapping::LoadComboBoxStrings()
{
    for (int id = kFirstText; id < kFirstText + kTextCount; ++id)
        m_texts << CResourceManager::LoadStringFromID(id);
}

void CSettingsUSBAndVideoMapping::InitComboBoxes()
{
    for (int n = 0; n < kUsbPortCount; ++n) {
        ComboBox(n)->clear();
        ComboBox(n)->addItems(m_texts.mid(0, kInputs));
        ComboBox(n)->setCurrentIndex(m_ports[n]);
    }
}

void CSettingsUSBAndVideoMapping::SetComboBoxStrings()
{
    for (int n = 0; n < kUsbPortCount; ++n) {
        for (int v = 0; v < kInputs; ++v) {
            int text = v;
            // The lower-numbered other connection is named first.
            for (int other = 0; other < kUsbPortCount; ++other)
                if (other != n && v == m_ports[other]) {
                    text = v + InUseBy(other);
                    break;
                }
            ComboBox(n)->setItemText(v, m_texts.value(text));
        }
        ComboBox(n)->view()->setMinimumWidth(ComboBox(n)->view()->sizeHintForColumn(0));
    }
}

void CSettingsUSBAndVideoMapping::UpdateUsbSettings()
{
    for (int n = 0; n < kUsbPortCount; ++n)
        m_board->getSettings()->setUsbPort(USB_PORT(n), _ZBSDK_VIDEO_PORT_TYPE(m_ports[n]));
    m_board->getSettings()->setUsbPortChanged(true);
    Q_EMIT SettingsChanged(false);
}

void CSettingsUSBAndVideoMapping::PortChanged(int n)
{
    const int chosen = ComboBox(n)->currentIndex();
    if (chosen == m_ports[n])
        return;
    for (int other = 0; other < kUsbPortCount; ++other)
        if (other != n && ComboBox(other)->currentIndex() == chosen) {
            m_ports[other] = m_ports[n];
            ComboBox(other)->setCurrentIndex(m_ports[other]);
        }
    m_ports[n] = chosen;
    SetComboBoxStrings();
    UpdateUsbSettings();
}

void CSettingsUSBAndVideoMapping::onUsb1ComboBoxCurrentIndexChanged(int)
{
    PortChanged(0);
}

void CSettingsUSBAndVideoMapping::onUsb2ComboBoxCurrentIndexChanged(int)
{
    PortChanged(1);
}

void CSettingsUSBAndVideoMapping::onUsb3ComboBoxCurrentIndexChanged(int)
{
    PortChanged(2);
}

void CSettingsUSBAndVideoMapping::on_defaultsButton_clicked()
{
    InitUSBPorts();
    for (int n = 0; n < kUsbPortCount; ++n)
        ComboBox(n)->setCurrentIndex(m_ports[n]);
    SetComboBoxStrings();
    UpdateUsbSettings();
}

void CSettingsUSBAndVideoMapping::SetControlsToSettings()
{
    if (!m_board || !m_board->getSettings())
        return;
    const tag_USB_AND_VIDEO_MAPPING_SETTINGS group = m_board->getSettings()->getUsbPortSettings();
    for (int n = 0; n < kUsbPortCount; ++n)
        m_ports[n] = group.VideoInput[n];
    for (int n = 0; n < kUsbPortCount; ++n)
        ComboBox(n)->setCurrentIndex(m_ports[n]);
    SetComboBoxStrings();
    EnableAllControls(group.ReceivedSettingsFromHardware);
}

void CSettingsUSBAndVideoMapping::EnableAllControls(bool on)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.usb1ComboBox, ui.usb2ComboBox, ui.usb3ComboBox,
                                                           ui.defaultsPushButton})
        widget->setEnabled(on);
}
