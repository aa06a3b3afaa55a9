#include "COrientCalWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CAdvancedBoardSettingsDlg.h"
#include "CPositionSpinBox.h"
#include "CZBDiagUtils.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"

namespace orient_cal_widget {

constexpr int kWallCalibrationType = 13;

bool IsWallModel(unsigned char model)
{
    return model == 147 || model == 148 || model == 149;
}

bool IsCameraBarModel(unsigned char model)
{
    return model == 144 || model == 155;
}

}  // namespace orient_cal_widget

using namespace orient_cal_widget;

COrientCalWidget::COrientCalWidget(CZBDiagWorkbench* workbench, CAdvancedBoardSettingsDlg* dialog, QWidget* parent)
    : CSettingTabComponentWidget(workbench, dialog, parent)
{
    m_boardSettings = workbench ? workbench->ZBSDK2BoardSettings() : nullptr;
    if (m_boardSettings)
        m_model = m_boardSettings->ZBSDKGetBoardModelNumber(m_boardNumber);
    init();
    initUI();
    setMaximumSize(minimumSizeHint());
    displayValues();
    connectControls();
}

unsigned int COrientCalWidget::readSetting(int setting) const
{
    return m_boardSettings ? m_boardSettings->ZBSDKGetBoardIntSetting(ZBSDK_BOARD_INT_SETTING(setting), m_boardNumber)
                           : 0;
}

void COrientCalWidget::writeSetting(int setting, int value) const
{
    if (m_boardSettings)
        m_boardSettings->ZBSDKSetBoardIntSetting(ZBSDK_BOARD_INT_SETTING(setting), m_boardNumber,
                                                 static_cast<unsigned int>(value));
}

bool COrientCalWidget::hasCalibrationFields() const
{
    return IsCameraBarModel(m_model) || IsWallModel(m_model) || m_model == 150;
}

void COrientCalWidget::init()
{
    m_bezelPoints = static_cast<int>(readSetting(ZBSDK_BIS_NUMBER_OF_BEZEL_POINTS));
    m_stablePoints = static_cast<int>(readSetting(ZBSDK_BIS_STABLE_CALIBRATE_POINTS));
    m_changePoints = static_cast<int>(readSetting(ZBSDK_BIS_CHANGE_FOR_CALIBRATE_POINTS));
    m_panelIndex = static_cast<int>(readSetting(ZBSDK_BIS_PANEL_INDEX));
    if (m_panelIndex < -1 || m_panelIndex > 2)
        m_panelIndex = -1;
}

void COrientCalWidget::initUI()
{
    m_precisionGrp = new QGroupBox(tr("Precision Veraze"), this);
    m_precisionGrp->setMaximumSize(250, 100);
    auto* precision = new QVBoxLayout(m_precisionGrp);
    m_allow80PointChk = new QCheckBox(tr("Allow 80 Point Veraze"), m_precisionGrp);
    m_allow80PointChk->setChecked(m_boardSettings && m_boardSettings->ZBSDKGetBoardOrientAllow80Point(m_boardNumber));
    precision->addWidget(m_allow80PointChk);
    if (m_model == 150) {
        m_bezelPoints = static_cast<int>(readSetting(ZBSDK_BIS_NUMBER_OF_BEZEL_POINTS));
        m_fineBezelChk = new QCheckBox(tr("Fine Bezel Finding"), m_precisionGrp);
        precision->addWidget(m_fineBezelChk);
    }

    m_overlapped = static_cast<int>(readSetting(ZBSDK_BIS_OVERLAPPED_BOARD_MODE));
    m_overlappedChk = new QCheckBox(tr("OverLappedBoardMode"), this);
    m_overlappedChk->setChecked(m_overlapped != 0);

    m_wallCalibrationBtn = new QPushButton(tr("ZENTA Wall Calibration"), this);
    m_wallCalibrationBtn->setMaximumWidth(200);
    m_wallCalibrationBtn->setEnabled(IsWallModel(m_model));
    m_wallWizardBtn = new QPushButton(tr("ZENTA Wall Wizard"), this);
    m_wallWizardBtn->setMaximumWidth(200);
    m_wallWizardBtn->setEnabled(IsWallModel(m_model));
    m_defaultsBtn = new QPushButton(tr("Defaults"), this);

    m_calibrationGrp = new QGroupBox(tr("Calibration Settings"), this);
    auto* fields = new QGridLayout(m_calibrationGrp);
    m_stablePointsLbl = new QLabel(tr("Stable calibration points:"), m_calibrationGrp);
    m_stablePointsEdit = new QLineEdit(m_calibrationGrp);
    m_stablePointsEdit->setValidator(new QIntValidator(m_stablePointsEdit));
    m_changePointsLbl = new QLabel(tr("Change allowed for points:"), m_calibrationGrp);
    m_changePointsEdit = new QLineEdit(m_calibrationGrp);
    m_changePointsEdit->setValidator(new QIntValidator(m_changePointsEdit));
    for (QWidget* field : {static_cast<QWidget*>(m_stablePointsLbl), static_cast<QWidget*>(m_stablePointsEdit),
                           static_cast<QWidget*>(m_changePointsLbl), static_cast<QWidget*>(m_changePointsEdit)})
        field->setEnabled(false);
    fields->addWidget(m_stablePointsLbl, 0, 0);
    fields->addWidget(m_stablePointsEdit, 0, 1);
    fields->addWidget(m_changePointsLbl, 1, 0);
    fields->addWidget(m_changePointsEdit, 1, 1);
    if (m_model == 149) {
        m_positionLbl = new QLabel(tr("Panel Position:"), m_calibrationGrp);
        m_positionSpin = new CPositionSpinBox(m_calibrationGrp);
        m_positionSpin->setRange(-1, 2);
        fields->addWidget(m_positionLbl, 2, 0);
        fields->addWidget(m_positionSpin, 2, 1);
    }

    m_layout = new QGridLayout(this);
    m_layout->setVerticalSpacing(20);
    m_layout->addWidget(m_precisionGrp, 0, 0);
    m_layout->addWidget(m_calibrationGrp, 1, 0);
    m_layout->addWidget(m_overlappedChk, 2, 0);
    m_layout->addWidget(m_defaultsBtn, 2, 1);
    m_layout->addWidget(m_wallCalibrationBtn, 3, 0);
    m_layout->addWidget(m_wallWizardBtn, 4, 0);
}

void COrientCalWidget::displayValues()
{
    if (m_fineBezelChk)
        m_fineBezelChk->setChecked(m_bezelPoints != kDefaultBezelPoints);
    m_stablePointsEdit->setText(QString::number(m_stablePoints));
    m_changePointsEdit->setText(QString::number(m_changePoints));
    if (hasCalibrationFields()) {
        for (QWidget* field : {static_cast<QWidget*>(m_stablePointsLbl), static_cast<QWidget*>(m_stablePointsEdit),
                               static_cast<QWidget*>(m_changePointsLbl), static_cast<QWidget*>(m_changePointsEdit)})
            field->setEnabled(true);
    }
    if (m_positionSpin)
        m_positionSpin->setValue(m_panelIndex);
}

void COrientCalWidget::connectControls()
{
    if (m_dialog) {
        connect(m_allow80PointChk, SIGNAL(stateChanged(int)), m_dialog, SLOT(applyButtonEnabled()));
        connect(m_stablePointsEdit, SIGNAL(textChanged(QString)), m_dialog, SLOT(applyButtonEnabled()));
        connect(m_changePointsEdit, SIGNAL(textChanged(QString)), m_dialog, SLOT(applyButtonEnabled()));
        connect(m_overlappedChk, SIGNAL(clicked()), m_dialog, SLOT(applyButtonEnabled()));
        if (m_fineBezelChk)
            connect(m_fineBezelChk, SIGNAL(clicked()), m_dialog, SLOT(applyButtonEnabled()));
        if (m_positionSpin)
            connect(m_positionSpin, SIGNAL(valueChanged(int)), m_dialog, SLOT(applyButtonEnabled()));
    }
    connect(m_wallCalibrationBtn, SIGNAL(clicked()), this, SLOT(runCalibration()));
    connect(m_wallWizardBtn, SIGNAL(clicked()), this, SLOT(runLargeWallWizard()));
    connect(m_defaultsBtn, SIGNAL(clicked()), this, SLOT(setDefaultValues()));
}

void COrientCalWidget::setDefaultValues()
{
    m_bezelPoints = kDefaultBezelPoints;
    if (IsCameraBarModel(m_model)) {
        m_stablePoints = 40;
        m_changePoints = 2;
    } else {
        m_stablePoints = 5;
        m_changePoints = 20;
    }
    m_panelIndex = -1;
    m_allow80PointChk->setChecked(false);
    m_overlappedChk->setChecked(false);
    displayValues();
}

void COrientCalWidget::applyChanges()
{
    if (!m_boardSettings)
        return;
    if (m_allow80PointChk->isChecked()) {
        m_boardSettings->ZBSDKSetBoardOrientAllow80Point(m_boardNumber, true);
    } else {
        m_boardSettings->ZBSDKSetBoardOrientAllow80Point(m_boardNumber, false);
        if (m_boardSettings->ZBSDKGetBoardOrientationPrecision(m_boardNumber) == 5)
            m_boardSettings->ZBSDKSetBoardOrientationPrecision(m_boardNumber, 1);
    }
    if (m_fineBezelChk) {
        if (!m_fineBezelChk->isChecked())
            m_bezelPoints = kDefaultBezelPoints;
        else if (m_bezelPoints == kDefaultBezelPoints)
            m_bezelPoints = kFineBezelPoints;
        writeSetting(ZBSDK_BIS_NUMBER_OF_BEZEL_POINTS, m_bezelPoints);
    }
    // An empty field or a lone sign is no number: that setting keeps what is stored.
    bool complete = false;
    const int stable = m_stablePointsEdit->text().toInt(&complete);
    if (complete) {
        m_stablePoints = stable;
        writeSetting(ZBSDK_BIS_STABLE_CALIBRATE_POINTS, m_stablePoints);
    }
    const int change = m_changePointsEdit->text().toInt(&complete);
    if (complete) {
        m_changePoints = change;
        writeSetting(ZBSDK_BIS_CHANGE_FOR_CALIBRATE_POINTS, m_changePoints);
    }
    if (m_positionSpin && m_positionSpin->value() != m_panelIndex) {
        m_panelIndex = m_positionSpin->value();
        writeSetting(ZBSDK_BIS_PANEL_INDEX, m_panelIndex);
    }
    m_overlapped = m_overlappedChk->isChecked() ? 1 : 0;
    writeSetting(ZBSDK_BIS_OVERLAPPED_BOARD_MODE, m_overlapped);
    writeSetting(ZBSDK_BIS_RESIZABLE_ORIENT, m_overlapped);
}

void COrientCalWidget::runCalibration()
{
    if (!m_workbench || !m_workbench->diagUtils())
        return;
    const int board = m_workbench->getActiveBoardNumber();
    const unsigned char model = m_boardSettings ? m_boardSettings->ZBSDKGetBoardModelNumber(board) : 0;
    const bool overlapped = m_overlappedChk->isChecked();
    bool resizable = overlapped;
    int position = -1;
    if (model == 149) {
        const int chosen = m_positionSpin ? m_positionSpin->value() : -1;
        resizable = overlapped && chosen == -1;
        position = resizable ? -1 : chosen;
    }
    m_workbench->diagUtils()->launchOrientApp(kWallCalibrationType, board, true, resizable,
                                              static_cast<char>(position));
}

void COrientCalWidget::runLargeWallWizard()
{
    if (m_workbench && m_workbench->diagUtils())
        m_workbench->diagUtils()->launchLargeWallWizard();
}
