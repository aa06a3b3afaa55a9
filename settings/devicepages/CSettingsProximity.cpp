#include "CSettingsProximity.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>

#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"
#include "OnlineHelp.h"

void Ui_ProximityForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("ProximityForm"));
    form->resize(554, 334);
    PaintFormWhite(form);

    label_Introduction = NamedChild<QLabel>(form, "label_Introduction");
    label_Introduction->setGeometry(20, 30, 461, 51);
    label_Introduction->setWordWrap(true);

    enableCheckBox = NamedChild<QCheckBox>(form, "enableCheckBox");
    enableCheckBox->setGeometry(20, 110, 416, 20);

    line = NamedChild<QFrame>(form, "line");
    line->setGeometry(20, 130, 20, 21);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line_3 = NamedChild<QFrame>(form, "line_3");
    line_3->setGeometry(29, 143, 22, 16);
    line_3->setFrameShape(QFrame::HLine);
    line_3->setFrameShadow(QFrame::Sunken);

    layoutWidget = NamedChild<QWidget>(form, "layoutWidget");
    layoutWidget->setGeometry(60, 140, 218, 27);
    reEnableTimeLayout = NamedChild<QHBoxLayout>(layoutWidget, "reEnableTimeLayout");
    reEnableTimeLayout->setSpacing(5);
    reEnableTimeLayout->setContentsMargins(0, 0, 0, 0);
    label = NamedChild<QLabel>(layoutWidget, "label");
    reEnableTimeLayout->addWidget(label);
    reEnableTimeLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    reEnableTime = NamedChild<QSpinBox>(layoutWidget, "reEnableTime");
    reEnableTime->setMaximumWidth(50);
    reEnableTime->setRange(1, 240);
    reEnableTime->setValue(10);
    reEnableTimeLayout->addWidget(reEnableTime);
    label_2 = NamedChild<QLabel>(layoutWidget, "label_2");
    reEnableTimeLayout->addWidget(label_2);

    layoutWidget1 = NamedChild<QWidget>(form, "layoutWidget1");
    layoutWidget1->setGeometry(10, 260, 501, 34);
    defaultsLayout = NamedChild<QHBoxLayout>(layoutWidget1, "defaultsLayout");
    defaultsLayout->setContentsMargins(0, 0, 0, 0);
    defaultsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    defaultsButton = NamedChild<QPushButton>(layoutWidget1, "defaultsButton");
    defaultsLayout->addWidget(defaultsButton);
}

CSettingsProximity::CSettingsProximity(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
    ui.setupUi(this);
    SetFont();
    RetranslateUI();
    ui.reEnableTime->setRange(1, 240);
    QMetaObject::connectSlotsByName(this);
    SetControlsToSettings();
}

void CSettingsProximity::RetranslateUI()
{
    ui.label_Introduction->setText(CResourceManager::LoadStringFromID(4238));
    ui.enableCheckBox->setText(CResourceManager::LoadStringFromID(4237));
    ui.label->setText(CResourceManager::LoadStringFromID(4235));
    ui.label_2->setText(CResourceManager::LoadStringFromID(4236));
    ui.defaultsButton->setText(CResourceManager::LoadStringFromID(2008));
}

void CSettingsProximity::SetFont()
{
    device_tab_look::SetPlainFont({ui.enableCheckBox, ui.label, ui.defaultsButton, ui.label_2,
                                   ui.label_Introduction}, true);
}

bool CSettingsProximity::HasRecord() const
{
    return m_board && m_board->getSettings();
}

void CSettingsProximity::SetControlsToSettings()
{
    m_bUpdating = true;
    if (HasRecord()) {
        const tag_PROXIMITY_SETTINGS group = m_board->getSettings()->getProximitySettings();
        ui.reEnableTime->setValue(group.ReEnableTimeOut);
        ui.enableCheckBox->setChecked(group.IsOn);
        UpdateReEnableTimeBox();
    }
    m_bUpdating = false;
}

void CSettingsProximity::EnableAllControls(bool on)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.enableCheckBox, ui.reEnableTime, ui.label, ui.label_2,
                                                           ui.label_Introduction, ui.defaultsButton})
        widget->setEnabled(on);
}

void CSettingsProximity::LaunchHelp()
{
    DisplayHelp(CAtlString("TWTunewell.htm"), 0, 0, CAtlString(""));
}

void CSettingsProximity::SetDefaultSettings(tag_PROXIMITY_SETTINGS defaults)
{
    m_defaults = defaults;
}

void CSettingsProximity::UpdateReEnableTimeBox()
{
    const bool on = ui.enableCheckBox->isChecked();
    ui.reEnableTime->setEnabled(on);
    ui.label->setEnabled(on);
    ui.label_2->setEnabled(on);
}

void CSettingsProximity::on_enableCheckBox_clicked(bool checked)
{
    if (m_bUpdating || !HasRecord())
        return;
    m_board->getSettings()->setProximityIsOn(checked);
    m_board->getSettings()->setProximitySettingsChanged(true);
    Q_EMIT SettingsChanged(false);
    UpdateReEnableTimeBox();
}

void CSettingsProximity::on_reEnableTime_valueChanged(int minutes)
{
    if (m_bUpdating || !HasRecord())
        return;
    m_board->getSettings()->setProximityReEnableTimeOut(static_cast<unsigned char>(minutes));
    m_board->getSettings()->setProximitySettingsChanged(true);
    Q_EMIT SettingsChanged(false);
}

void CSettingsProximity::on_defaultsButton_clicked()
{
    if (HasRecord()) {
        m_board->getSettings()->setProximitySettings(m_defaults);
        m_board->getSettings()->setProximitySettingsChanged(true);
        Q_EMIT SettingsChanged(false);
        UpdateReEnableTimeBox();
    }
    SetControlsToSettings();
}
