#include "CSettingsDisplayControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"
#include "SettingsGroups.h"

namespace {

const int kLastPort = 255;
const UINT kRemoveMessage = 1;

// The entry whose item data is the number, else 0.
int EntryWithData(const QComboBox& list, int data)
{
    const int found = list.findData(data, Qt::UserRole, Qt::MatchExactly);
    return found < 0 ? 0 : found;
}

// The entry whose text is the non-empty name, else 0.
int EntryWithText(const QComboBox& list, const QString& name)
{
    if (name.isEmpty())
        return 0;
    const int found = list.findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found < 0 ? 0 : found;
}

CAtlString Local8Bit(const QString& text)
{
    return CAtlString(text.toLocal8Bit().constData());
}

}  // namespace

void Ui_DisplayForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("DisplayForm"));
    form->resize(524, 315);
    PaintFormWhite(form);

    vboxLayout = new QVBoxLayout(form);
    vboxLayout->setSpacing(6);
    vboxLayout->setContentsMargins(9, 9, 9, 9);
    vboxLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    gridLayout = new QGridLayout();
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    manufacturerLabel = NamedChild<QLabel>(form, "manufacturerLabel");
    gridLayout->addWidget(manufacturerLabel, 0, 1);
    manufacturerComboBox = NamedChild<QComboBox>(form, "manufacturerComboBox");
    manufacturerComboBox->setMaxVisibleItems(20);
    gridLayout->addWidget(manufacturerComboBox, 0, 2);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    removeButton = NamedChild<QPushButton>(form, "removeButton");
    gridLayout->addWidget(removeButton, 0, 4);
    projectorLabel = NamedChild<QLabel>(form, "projectorLabel");
    gridLayout->addWidget(projectorLabel, 1, 1);
    projectorComboBox = NamedChild<QComboBox>(form, "projectorComboBox");
    gridLayout->addWidget(projectorComboBox, 1, 2);
    comPortLabel = NamedChild<QLabel>(form, "comPortLabel");
    gridLayout->addWidget(comPortLabel, 2, 1);
    comPortComboBox = NamedChild<QComboBox>(form, "comPortComboBox");
    gridLayout->addWidget(comPortComboBox, 2, 2);
    vboxLayout->addLayout(gridLayout);
    vboxLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    groupBox = NamedChild<QGroupBox>(form, "groupBox");
    groupLayout = new QGridLayout(groupBox);
    groupLayout->setSpacing(6);
    groupLayout->setContentsMargins(9, 9, 9, 9);
    initiateLabel = NamedChild<QLabel>(groupBox, "initiateLabel");
    groupLayout->addWidget(initiateLabel, 0, 0);
    timeEdit = NamedChild<QTimeEdit>(groupBox, "timeEdit");
    timeEdit->setWrapping(true);
    timeEdit->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    groupLayout->addWidget(timeEdit, 0, 1);
    sleepLabel = NamedChild<QLabel>(groupBox, "sleepLabel");
    groupLayout->addWidget(sleepLabel, 0, 2);
    activateStandbyCheckBox = NamedChild<QCheckBox>(groupBox, "activateStandbyCheckBox");
    groupLayout->addWidget(activateStandbyCheckBox, 1, 1);
    vboxLayout->addWidget(groupBox);
}

CSettingsDisplayControl::CSettingsDisplayControl(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    SetBuddies();
    ui.removeButton->setEnabled(false);
    QMetaObject::connectSlotsByName(this);
    m_bUpdating = true;
    InitializeCompanyComboBox();
    InitializeProjectorComboBox(-1);
    InitializeComPortComboBox();
    InitializeSleepTime(120);
    m_bUpdating = false;
}

void CSettingsDisplayControl::RetranslateUI()
{
    // The string table holds no texts for the ids 160 to 169.
    ui.manufacturerLabel->setText(CResourceManager::LoadStringFromID(160));
    ui.projectorLabel->setText(CResourceManager::LoadStringFromID(161));
    ui.comPortLabel->setText(CResourceManager::LoadStringFromID(162));
    ui.groupBox->setTitle(CResourceManager::LoadStringFromID(163));
    ui.initiateLabel->setText(CResourceManager::LoadStringFromID(164));
    ui.sleepLabel->setText(CResourceManager::LoadStringFromID(165));
    ui.activateStandbyCheckBox->setText(CResourceManager::LoadStringFromID(166));
    ui.removeButton->setText(CResourceManager::LoadStringFromID(140));
    ui.timeEdit->setDisplayFormat(QStringLiteral("h:mm:ss"));
}

void CSettingsDisplayControl::SetFont()
{
    device_tab_look::SetPlainFont({ui.manufacturerLabel, ui.projectorLabel, ui.comPortLabel, ui.groupBox,
                                   ui.initiateLabel, ui.sleepLabel, ui.activateStandbyCheckBox, ui.removeButton,
                                   ui.timeEdit}, false);
}

void CSettingsDisplayControl::SetBuddies()
{
    ui.manufacturerLabel->setBuddy(ui.manufacturerComboBox);
    ui.projectorLabel->setBuddy(ui.projectorComboBox);
    ui.comPortLabel->setBuddy(ui.comPortComboBox);
}

bool CSettingsDisplayControl::HasRecord() const
{
    return m_board && m_board->getSettings();
}

void CSettingsDisplayControl::show()
{
    SetControlsToSettings();
    CSettingsPage::show();
}

void CSettingsDisplayControl::InitializeComPortComboBox()
{
    ui.comPortComboBox->clear();
    for (int port = 1; port <= kLastPort; ++port)
        ui.comPortComboBox->addItem(QStringLiteral("%1%2").arg(QStringLiteral("COM")).arg(port), port);
    ui.comPortComboBox->insertItem(0, CResourceManager::LoadStringFromID(169), -1);
    ui.comPortComboBox->setCurrentIndex(0);
}

void CSettingsDisplayControl::InitializeSleepTime(int seconds)
{
    ui.timeEdit->setTime(QTime(seconds / 3600, (seconds % 3600) / 60, seconds % 60));
}

void CSettingsDisplayControl::SelectCompanyComboBox(CAtlString name)
{
    int company = -1;
    const QString text = name;
    if (text.isEmpty()) {
        ui.manufacturerComboBox->setCurrentIndex(0);
    } else {
        const int found = ui.manufacturerComboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ui.manufacturerComboBox->setCurrentIndex(found < 0 ? 0 : found);
        if (found >= 0)
            company = ui.manufacturerComboBox->itemData(found).toInt();
    }
    InitializeProjectorComboBox(company);
}

void CSettingsDisplayControl::SelectCompanyComboBox(int id)
{
    ui.manufacturerComboBox->setCurrentIndex(EntryWithData(*ui.manufacturerComboBox, id));
    InitializeProjectorComboBox(id);
}

void CSettingsDisplayControl::SelectProjectorComboBox(CAtlString name)
{
    ui.projectorComboBox->setCurrentIndex(EntryWithText(*ui.projectorComboBox, name));
}

void CSettingsDisplayControl::SelectProjectorComboBox(int id)
{
    ui.projectorComboBox->setCurrentIndex(EntryWithData(*ui.projectorComboBox, id));
}

void CSettingsDisplayControl::SelectComPortComboBox(int port)
{
    ui.comPortComboBox->setCurrentIndex(EntryWithData(*ui.comPortComboBox, port));
}

void CSettingsDisplayControl::EnableAutoStandby(bool on)
{
    ui.activateStandbyCheckBox->setEnabled(on);
    ui.timeEdit->setEnabled(on);
}

void CSettingsDisplayControl::SetControlsToSettings()
{
    m_bUpdating = true;
    if (HasRecord()) {
        const tag_CONTROLLER_SETTINGS group = m_board->getSettings()->getControllerSettings();
        SelectCompanyComboBox(group.Manufacturer);
        SelectProjectorComboBox(group.Projector);
        SelectComPortComboBox(group.Port);
        InitializeSleepTime(group.DelayTime);
        ui.activateStandbyCheckBox->setChecked(group.IsActivateStandby);
        ui.removeButton->setEnabled(group.IsInstalled);
        EnableAutoStandby(!QString(group.Manufacturer).isEmpty());
    }
    m_bUpdating = false;
}

void CSettingsDisplayControl::EnableAllControls(bool on)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.removeButton, ui.manufacturerComboBox,
                                                           ui.projectorComboBox, ui.comPortComboBox, ui.timeEdit,
                                                           ui.activateStandbyCheckBox})
        widget->setEnabled(on);
}

void CSettingsDisplayControl::Stored()
{
    m_board->getSettings()->setControllerSettingsChanged(true);
}

void CSettingsDisplayControl::on_manufacturerComboBox_currentIndexChanged(int index)
{
    if (m_bUpdating)
        return;
    if (HasRecord()) {
        m_board->getSettings()->setControllerManufacturer(
            index < 1 ? CAtlString() : Local8Bit(ui.manufacturerComboBox->itemText(index)));
        Stored();
    }
    InitializeProjectorComboBox(ui.manufacturerComboBox->itemData(index).toInt());
    ui.projectorComboBox->setCurrentIndex(0);
    EnableAutoStandby(true);
    Q_EMIT SettingsChanged(false);
}

void CSettingsDisplayControl::on_projectorComboBox_currentIndexChanged(int)
{
    if (m_bUpdating)
        return;
    Q_EMIT SettingsChanged(false);
}

void CSettingsDisplayControl::on_comPortComboBox_currentIndexChanged(int index)
{
    if (m_bUpdating)
        return;
    if (HasRecord()) {
        CSettings& record = *m_board->getSettings();
        if (index < 1) {
            record.setControllerPort(0);
            record.setControllerPortName(CAtlString());
        } else {
            record.setControllerPort(ui.comPortComboBox->itemData(index).toInt());
            record.setControllerPortName(Local8Bit(ui.comPortComboBox->itemText(index)));
        }
        Stored();
    }
    Q_EMIT SettingsChanged(false);
}

void CSettingsDisplayControl::on_timeEdit_editingFinished()
{
    if (HasRecord()) {
        const QTime shown = ui.timeEdit->time();
        m_board->getSettings()->setControllerDelayTime(shown.hour() * 3600 + shown.minute() * 60 + shown.second());
        Stored();
    }
    Q_EMIT SettingsChanged(false);
}

void CSettingsDisplayControl::on_activateStandbyCheckBox_stateChanged(int state)
{
    // Filling the controls leaves the record as it is.
    if (m_bUpdating)
        return;
    if (HasRecord()) {
        m_board->getSettings()->setControllerIsActivateStandby(state == Qt::Checked);
        Stored();
    }
    Q_EMIT SettingsChanged(false);
}

void CSettingsDisplayControl::on_removeButton_clicked()
{
    if (!m_board)
        return;
    Q_EMIT MessageToMain(kRemoveMessage, QVariant(m_board->getBoardNumber()));
    SetControlsToSettings();
}
