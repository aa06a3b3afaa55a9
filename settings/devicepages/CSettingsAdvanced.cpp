#include "CSettingsAdvanced.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"
#include "UsageTrackingHelper.h"

namespace {

const int kAdvancedUsageArea = 271;
const UINT kOrientPage = 10;
const UINT kTouchDetectionPage = 29;
const UINT kTouchDetection = 99;

}  // namespace

void Ui_AdvancedForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("AdvancedForm"));
    form->resize(525, 315);
    PaintFormWhite(form);
    QFont font(QStringLiteral("Sans Serif"), 9);
    font.setBold(false);
    form->setFont(font);

    vboxLayout = new QVBoxLayout(form);
    groupBox = NamedChild<QGroupBox>(form, "groupBox");
    axisLayout = new QVBoxLayout(groupBox);
    axisLayout->setSpacing(0);
    QMargins margins = axisLayout->contentsMargins();
    margins.setTop(2);
    margins.setBottom(2);
    axisLayout->setContentsMargins(margins);
    calibrateLabel_2 = NamedChild<QLabel>(groupBox, "calibrateLabel_2");
    calibrateLabel_2->setWordWrap(true);
    calibrateLabel_2->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    axisLayout->addWidget(calibrateLabel_2);
    swapAxes = NamedChild<QCheckBox>(groupBox, "swapAxes");
    axisLayout->addWidget(swapAxes);
    flipHorizontal = NamedChild<QCheckBox>(groupBox, "flipHorizontal");
    axisLayout->addWidget(flipHorizontal);
    autoAdjust = NamedChild<QCheckBox>(groupBox, "autoAdjust");
    axisLayout->addWidget(autoAdjust);
    flipVertical = NamedChild<QCheckBox>(groupBox, "flipVertical");
    axisLayout->addWidget(flipVertical);
    defaultsLayout = new QHBoxLayout();
    defaultsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    defaultsButton = NamedChild<QPushButton>(groupBox, "defaultsButton");
    defaultsLayout->addWidget(defaultsButton);
    axisLayout->addLayout(defaultsLayout);
    vboxLayout->addWidget(groupBox);

    groupBox_2 = NamedChild<QGroupBox>(form, "groupBox_2");
    groupBox_2->setMaximumHeight(95);
    calibrateLayout = new QHBoxLayout(groupBox_2);
    calibrateLabel = NamedChild<QLabel>(groupBox_2, "calibrateLabel");
    calibrateLabel->setWordWrap(true);
    calibrateLabel->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    calibrateLabel->setMinimumWidth(350);
    calibrateLabel->setMaximumWidth(400);
    calibrateLayout->addWidget(calibrateLabel);
    calibrateLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    calibrateButton = NamedChild<QPushButton>(groupBox_2, "calibrateButton");
    calibrateButton->setEnabled(false);
    calibrateLayout->addWidget(calibrateButton);
    vboxLayout->addWidget(groupBox_2);
}

CSettingsAdvanced::CSettingsAdvanced(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    QMetaObject::connectSlotsByName(this);
}

void CSettingsAdvanced::RetranslateUI()
{
    ui.groupBox->setTitle(CResourceManager::LoadStringFromID(530));
    ui.calibrateLabel_2->setText(CResourceManager::LoadStringFromID(535));
    ui.swapAxes->setText(CResourceManager::LoadStringFromID(531));
    ui.flipHorizontal->setText(CResourceManager::LoadStringFromID(532));
    ui.autoAdjust->setText(CResourceManager::LoadStringFromID(534));
    ui.flipVertical->setText(CResourceManager::LoadStringFromID(533));
    ui.defaultsButton->setText(CResourceManager::LoadStringFromID(2008));
    ui.groupBox_2->setTitle(CResourceManager::LoadStringFromID(536));
    ui.calibrateLabel->setText(CResourceManager::LoadStringFromID(538));
    ui.calibrateButton->setText(CResourceManager::LoadStringFromID(537));
}

void CSettingsAdvanced::SetFont()
{
    device_tab_look::SetPlainFont({ui.groupBox, ui.calibrateLabel_2, ui.swapAxes, ui.flipHorizontal, ui.autoAdjust,
                                   ui.flipVertical, ui.defaultsButton, ui.groupBox_2, ui.calibrateLabel,
                                   ui.calibrateButton}, false);
}

void CSettingsAdvanced::SetControlsToSettings()
{
    if (!m_board || !m_board->getSettings())
        return;
    const tag_ADVANCED_SETTINGS group = m_board->getSettings()->getAdvancedSettings();
    ui.swapAxes->setChecked(group.SwapVerticalAndHorizontal);
    ui.flipHorizontal->setChecked(group.FlipHorizontal);
    ui.flipVertical->setChecked(group.FlipVertical);
    ui.autoAdjust->setChecked(group.AutoAdjustAxis);
}

void CSettingsAdvanced::EnableAllControls(bool on)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.swapAxes, ui.flipHorizontal, ui.flipVertical,
                                                           ui.autoAdjust, ui.defaultsButton, ui.calibrateButton})
        widget->setEnabled(on);
}

void CSettingsAdvanced::LaunchHelp()
{
    UsageTrackingCreateEvent(kAdvancedUsageArea, 1, 105, 1);
    zbsettings::ShowOnlineHelp(CAtlString("TWChangingAdvancedSettings.htm"));
}

void CSettingsAdvanced::SetDefaultSettings(tag_ADVANCED_SETTINGS defaults)
{
    m_defaults = defaults;
}

void CSettingsAdvanced::AxisChanged(int event, bool checked)
{
    m_board->getSettings()->setAdvancedSettingsChanged(true);
    Q_EMIT SettingsChanged(false);
    UsageTrackingCreateEvent(kAdvancedUsageArea, 1, event, checked);
}

void CSettingsAdvanced::on_swapAxes_clicked(bool checked)
{
    m_board->getSettings()->setAdvancedSwapVerticalAndHorizontal(checked);
    AxisChanged(128, checked);
}

void CSettingsAdvanced::on_flipHorizontal_clicked(bool checked)
{
    m_board->getSettings()->setAdvancedFlipHorizontal(checked);
    AxisChanged(129, checked);
}

void CSettingsAdvanced::on_flipVertical_clicked(bool checked)
{
    m_board->getSettings()->setAdvancedFlipVertical(checked);
    AxisChanged(131, checked);
}

void CSettingsAdvanced::on_autoAdjust_clicked(bool checked)
{
    m_board->getSettings()->setAdvancedAutoAdjustAxis(checked);
    AxisChanged(130, checked);
}

void CSettingsAdvanced::on_defaultsButton_clicked()
{
    m_board->getSettings()->setAdvancedSettings(m_defaults);
    m_board->getSettings()->setAdvancedSettingsChanged(true);
    SetControlsToSettings();
    Q_EMIT SettingsChanged(false);
    UsageTrackingCreateEvent(kAdvancedUsageArea, 1, 109, 1);
}

void CSettingsAdvanced::on_calibrateButton_clicked()
{
    // The table's own orientation first; the main window answers the page request as well.
    if (m_mainWnd && m_board && m_board->getType() == ZB_BOARD_TYPE_TABLE)
        QMetaObject::invokeMethod(m_mainWnd, "launchTableOrient");
    UsageTrackingCreateEvent(kAdvancedUsageArea, 1, 132, 1);
    Q_EMIT ControlSelected(m_calibrationType == kTouchDetection ? kTouchDetectionPage : kOrientPage,
                           m_calibrationType);
}

void CSettingsAdvanced::AdjustControls(ZB_BOARD_TYPE type)
{
    switch (type) {
    case ZB_BOARD_TYPE_KAVIO:
        AdjustControlsForKavio();
        break;
    case ZB_BOARD_TYPE_RT920:
        AdjustControlsForRT920();
        break;
    case ZB_BOARD_TYPE_PEDAGON:
        AdjustControlsForPedagon();
        break;
    case ZB_BOARD_TYPE_FULCRA:
        AdjustControlsForFulcra();
        break;
    case ZB_BOARD_TYPE_CORVEX:
        AdjustControlsForCorvex();
        break;
    case ZB_BOARD_TYPE_PELLION:
        AdjustControlsForPellion();
        break;
    case ZB_BOARD_TYPE_BEAMORA60:
        AdjustControlsForTessaly();
        break;
    case ZB_BOARD_TYPE_TABLE:
        AdjustControlsForZENTATable();
        break;
    case ZB_BOARD_TYPE_ZBR:
        AdjustControlsForZBR();
        break;
    default:
        break;
    }
}

void CSettingsAdvanced::AdjustControlsForKavio()
{
    m_calibrationType = 7;
    ui.calibrateButton->setEnabled(true);
}

void CSettingsAdvanced::AdjustControlsForRT920()
{
    AdjustControlsForKavio();
}

void CSettingsAdvanced::AdjustControlsForPedagon()
{
    m_calibrationType = 13;
    ui.autoAdjust->setEnabled(false);
}

void CSettingsAdvanced::AdjustControlsForFulcra()
{
    m_calibrationType = 13;
    ui.calibrateButton->setEnabled(true);
}

void CSettingsAdvanced::AdjustControlsForLargeWall()
{
    AdjustControlsForFulcra();
}

void CSettingsAdvanced::AdjustControlsForCorvex()
{
    m_calibrationType = 14;
    ui.calibrateButton->setEnabled(true);
}

void CSettingsAdvanced::AdjustControlsForPellion()
{
    AdjustControlsForKavio();
}

void CSettingsAdvanced::AdjustControlsForTessaly()
{
    m_calibrationType = kTouchDetection;
    ui.calibrateLabel->setText(CResourceManager::LoadStringFromID(539));
    ui.calibrateLabel->setFixedWidth(325);
    ui.groupBox_2->setTitle(CResourceManager::LoadStringFromID(540));
    ui.calibrateButton->setText(CResourceManager::LoadStringFromID(540));
    ui.calibrateButton->setEnabled(true);
    ui.calibrateButton->setFixedWidth(150);
}

void CSettingsAdvanced::DisableAxisControls()
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.groupBox, ui.defaultsButton, ui.swapAxes,
                                                           ui.flipHorizontal, ui.flipVertical, ui.autoAdjust,
                                                           ui.calibrateLabel_2})
        widget->setEnabled(false);
    ui.calibrateButton->setEnabled(true);
}

void CSettingsAdvanced::AdjustControlsForZENTATable()
{
    DisableAxisControls();
}

void CSettingsAdvanced::AdjustControlsForTable617i()
{
    DisableAxisControls();
}

void CSettingsAdvanced::AdjustControlsForZBR()
{
}
