#include "CSettingsOutput.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"
#include "QDesktopGrid.h"
#include "UsageTrackingHelper.h"

namespace {

const int kOutputUsageArea = 270;
const UINT kArrangementMessage = 4;

}  // namespace

void Ui_OutputForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("OutputForm"));
    form->resize(525, 317);
    PaintFormWhite(form);

    vboxLayout = new QVBoxLayout(form);
    vboxLayout->addItem(new QSpacerItem(507, 16, QSizePolicy::Minimum, QSizePolicy::Fixed));

    groupBox = NamedChild<QGroupBox>(form, "groupBox");
    groupBox->setCheckable(true);
    groupLayout = new QHBoxLayout(groupBox);
    gridLayout = new QGridLayout();
    label_2 = NamedChild<QLabel>(groupBox, "label_2");
    gridLayout->addWidget(label_2, 0, 0, 1, 2);
    columnsLabel = NamedChild<QLabel>(groupBox, "columnsLabel");
    gridLayout->addWidget(columnsLabel, 1, 0);
    columnsSpinBox = NamedChild<QSpinBox>(groupBox, "columnsSpinBox");
    columnsSpinBox->setRange(1, 99);
    columnsSpinBox->setSingleStep(1);
    gridLayout->addWidget(columnsSpinBox, 1, 1);
    rowsLabel = NamedChild<QLabel>(groupBox, "rowsLabel");
    gridLayout->addWidget(rowsLabel, 2, 0);
    rowsSpinBox = NamedChild<QSpinBox>(groupBox, "rowsSpinBox");
    rowsSpinBox->setRange(1, 99);
    rowsSpinBox->setSingleStep(1);
    gridLayout->addWidget(rowsSpinBox, 2, 1);
    groupLayout->addLayout(gridLayout);
    groupLayout->addItem(new QSpacerItem(200, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The picture and its caption have places of their own on the right.
    desktopGrid = NamedChild<QDesktopGrid>(groupBox, "desktopGrid");
    desktopLabel = NamedChild<QLabel>(groupBox, "desktopLabel");
    desktopLabel->setGeometry(330, 141, 141, 20);
    desktopLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    vboxLayout->addWidget(groupBox);

    multipleDisplayCheckbox = NamedChild<QCheckBox>(form, "multipleDisplayCheckbox");
    multipleDisplayCheckbox->setFixedWidth(500);
    vboxLayout->addWidget(multipleDisplayCheckbox);

    defaultsLayout = new QHBoxLayout();
    defaultsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    defaultsButton = NamedChild<QPushButton>(form, "defaultsButton");
    defaultsLayout->addWidget(defaultsButton);
    vboxLayout->addLayout(defaultsLayout);

    QWidget::setTabOrder(columnsSpinBox, rowsSpinBox);
    QWidget::setTabOrder(rowsSpinBox, multipleDisplayCheckbox);
}

CSettingsOutput::CSettingsOutput(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    SetBuddies();
    ui.desktopGrid->setGeometry(330, 40, 141, 101);
    connect(ui.defaultsButton, &QPushButton::clicked, this, &CSettingsOutput::setDefaults);
    connect(ui.groupBox, &QGroupBox::clicked, this, &CSettingsOutput::overrideVideoOutputClicked);
    connect(ui.multipleDisplayCheckbox, &QCheckBox::clicked, this, &CSettingsOutput::orientMultipleDisplaysClicked);
    const auto valueChanged = QOverload<int>::of(&QSpinBox::valueChanged);
    connect(ui.columnsSpinBox, valueChanged, ui.desktopGrid, &QDesktopGrid::setColumns);
    connect(ui.columnsSpinBox, valueChanged, this, &CSettingsOutput::spinBoxValueChanged);
    connect(ui.rowsSpinBox, valueChanged, ui.desktopGrid, &QDesktopGrid::setRows);
    connect(ui.rowsSpinBox, valueChanged, this, &CSettingsOutput::spinBoxValueChanged);
}

void CSettingsOutput::RetranslateUI()
{
    ui.groupBox->setTitle(CResourceManager::LoadStringFromID(156));
    ui.label_2->setText(CResourceManager::LoadStringFromID(152));
    ui.columnsLabel->setText(CResourceManager::LoadStringFromID(153));
    ui.rowsLabel->setText(CResourceManager::LoadStringFromID(154));
    ui.desktopLabel->setText(CResourceManager::LoadStringFromID(155));
    ui.multipleDisplayCheckbox->setText(CResourceManager::LoadStringFromID(151));
    ui.defaultsButton->setText(CResourceManager::LoadStringFromID(2008));
}

void CSettingsOutput::SetFont()
{
    device_tab_look::SetPlainFont({ui.defaultsButton, ui.multipleDisplayCheckbox, ui.label_2, ui.columnsLabel,
                                   ui.rowsLabel, ui.desktopLabel, ui.groupBox, ui.columnsSpinBox,
                                   ui.rowsSpinBox}, true);
}

void CSettingsOutput::SetBuddies()
{
    ui.columnsLabel->setBuddy(ui.columnsSpinBox);
    ui.rowsLabel->setBuddy(ui.rowsSpinBox);
}

void CSettingsOutput::SetControlsToSettings()
{
    if (!m_board || !m_board->getSettings())
        return;
    m_bUpdating = true;
    const tag_VIDEO_OUTPUT_SETTINGS group = m_board->getSettings()->getVideoOutputSettings();
    if (group.OrientMultipleDisplays) {
        ui.groupBox->setChecked(false);
        ui.groupBox->setEnabled(false);
    } else {
        ui.groupBox->setEnabled(group.OverrideVideoOutputEnabled);
        ui.groupBox->setChecked(group.OverrideVideoOutput);
    }
    ui.columnsSpinBox->setValue(static_cast<int>(group.NumberColumns));
    ui.rowsSpinBox->setValue(static_cast<int>(group.NumberRows));
    if (group.OverrideVideoOutput) {
        ui.multipleDisplayCheckbox->setChecked(false);
        ui.multipleDisplayCheckbox->setEnabled(false);
    } else {
        ui.multipleDisplayCheckbox->setChecked(group.OrientMultipleDisplays);
        ui.multipleDisplayCheckbox->setEnabled(true);
    }
    m_bUpdating = false;
}

void CSettingsOutput::EnableAllControls(bool on)
{
    ui.groupBox->setChecked(on);
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.multipleDisplayCheckbox, ui.columnsSpinBox,
                                                           ui.rowsSpinBox, ui.columnsLabel, ui.rowsLabel})
        widget->setEnabled(on);
}

void CSettingsOutput::LaunchHelp()
{
    UsageTrackingCreateEvent(kOutputUsageArea, 1, 105, 1);
    zbsettings::ShowOnlineHelp(CAtlString("TWChangingVideoArrangement.htm"));
}

void CSettingsOutput::SetDefaultSettings(tag_VIDEO_OUTPUT_SETTINGS defaults)
{
    m_defaults = defaults;
}

void CSettingsOutput::AdjustControls(ZB_BOARD_TYPE type)
{
    if (type == ZB_BOARD_TYPE_PEDAGON)
        AdjustControlsForPedagon();
}

void CSettingsOutput::AdjustControlsForPedagon()
{
    ui.multipleDisplayCheckbox->setText(CResourceManager::LoadStringFromID(150));
}

void CSettingsOutput::ArrangementChanged()
{
    if (m_bUpdating)
        return;
    Q_EMIT MessageToMain(kArrangementMessage, QVariant(m_board->getBoardNumber()));
    Q_EMIT SettingsChanged(false);
}

void CSettingsOutput::overrideVideoOutputClicked()
{
    const bool checked = ui.groupBox->isChecked();
    for (QWidget* widget :
         std::initializer_list<QWidget*>{ui.columnsSpinBox, ui.rowsSpinBox, ui.columnsLabel, ui.rowsLabel})
        widget->setEnabled(checked);
    ui.multipleDisplayCheckbox->setEnabled(!checked);
    m_board->getSettings()->setVideoOutputOverrideVideoOutput(checked);
    m_board->getSettings()->setVideoOutputChanged(true);
    ArrangementChanged();
    UsageTrackingCreateEvent(kOutputUsageArea, 1, 125, checked);
}

void CSettingsOutput::orientMultipleDisplaysClicked()
{
    const bool checked = ui.multipleDisplayCheckbox->isChecked();
    ui.groupBox->setEnabled(!checked);
    m_board->getSettings()->setVideoOutputOrientMultipleDisplays(checked);
    m_board->getSettings()->setVideoOutputChanged(true);
    ArrangementChanged();
    UsageTrackingCreateEvent(kOutputUsageArea, 1, 127, checked);
}

void CSettingsOutput::spinBoxValueChanged(int)
{
    const int columns = ui.columnsSpinBox->value();
    const int rows = ui.rowsSpinBox->value();
    m_board->getSettings()->setVideoOutputNumberColumns(static_cast<float>(columns));
    m_board->getSettings()->setVideoOutputNumberRows(static_cast<float>(rows));
    ArrangementChanged();
    if (!m_bUpdating)
        UsageTrackingCreateEvent(kOutputUsageArea, 1, 126, columns, 126, rows);
}

void CSettingsOutput::setDefaults()
{
    m_board->getSettings()->setVideoOutputSettings(m_defaults);
    m_board->getSettings()->setVideoOutputChanged(true);
    SetControlsToSettings();
    ArrangementChanged();
    UsageTrackingCreateEvent(kOutputUsageArea, 1, 109, 1);
}
