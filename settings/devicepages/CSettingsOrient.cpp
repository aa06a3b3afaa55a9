#include "CSettingsOrient.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include "CDialogs.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"
#include "UsageTrackingHelper.h"

namespace {

constexpr int kOrientTabArea = 268;
constexpr ZB_BOARD_TYPE kCamera = ZB_BOARD_TYPE(10);

QList<QPixmap> Pictures(std::initializer_list<int> ids)
{
    QList<QPixmap> pictures;
    for (int id : ids)
        pictures << ResourcePixmap(id);
    return pictures;
}

// A mode button indented by 20 pixels.
QHBoxLayout* Indented(QWidget* button)
{
    auto* row = new QHBoxLayout;
    row->addItem(new QSpacerItem(20, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    row->addWidget(button);
    return row;
}

// The button index and picture index of a precision code.
int PrecisionIndex(int code)
{
    switch (code) {
    case 0: case 6: return 0;
    case 7: return 2;
    case 2: return 3;
    case 5: return 4;
    default: return 1;
    }
}

}  // namespace

void Ui_OrientForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("OrientForm"));
    form->resize(654, 369);
    PaintFormWhite(form);
    auto* column = new QVBoxLayout(form);

    auto* precision = new QHBoxLayout;
    orientImage = NamedChild<QLabel>(form, "orientImage");
    orientImage->setFixedWidth(150);
    orientImage->setMinimumHeight(130);
    orientImage->setMaximumHeight(300);
    precision->addWidget(orientImage);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    quickButton = NamedChild<QRadioButton>(form, "quickButton");
    standardButton = NamedChild<QRadioButton>(form, "standardButton");
    radioButton_2 = NamedChild<QRadioButton>(form, "radioButton_2");
    fineButton = NamedChild<QRadioButton>(form, "fineButton");
    precisionButton = NamedChild<QRadioButton>(form, "precisionButton");
    for (QRadioButton* each : {quickButton, standardButton, radioButton_2, fineButton, precisionButton})
        buttons->addWidget(each);
    quickButton->setChecked(true);
    precision->addLayout(buttons);
    column->addLayout(precision);

    auto* mode = new QVBoxLayout;
    mode->setSpacing(2);
    mode->setContentsMargins(0, 0, 0, 0);
    chkCroppingEnabled = NamedChild<QCheckBox>(form, "chkCroppingEnabled");
    chkCroppingEnabled->setMinimumWidth(400);
    chkCroppingEnabled->setMaximumWidth(500);
    chkCroppingEnabled->setFixedHeight(20);
    mode->addWidget(chkCroppingEnabled);
    modeLbl = NamedChild<QLabel>(form, "modeLbl");
    mode->addWidget(modeLbl);
    projectedRadioButton = NamedChild<QRadioButton>(form, "projectedRadioButton");
    nonProjectedRadioButton = NamedChild<QRadioButton>(form, "nonProjectedRadioButton");
    mode->addLayout(Indented(projectedRadioButton));
    mode->addLayout(Indented(nonProjectedRadioButton));
    column->addLayout(mode);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    defaultsButton = NamedChild<QPushButton>(form, "defaultsButton");
    bottom->addWidget(defaultsButton);
    column->addLayout(bottom);
    QMetaObject::connectSlotsByName(form);
}

CSettingsOrient::CSettingsOrient(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
    m_ui.setupUi(this);
    RetranslateUI();
    SetFont();
    m_orientImages = Pictures({195, 196, 197, 198, 199});
    m_precisionGroup.setExclusive(true);
    for (QRadioButton* each :
         {m_ui.quickButton, m_ui.standardButton, m_ui.radioButton_2, m_ui.fineButton, m_ui.precisionButton})
        m_precisionGroup.addButton(each);
    m_modeGroup.setExclusive(true);
    m_modeGroup.addButton(m_ui.projectedRadioButton);
    m_modeGroup.addButton(m_ui.nonProjectedRadioButton);
    m_corvexCalibrationType = 0;
    if (IsCamera()) {
        m_ui.modeLbl->hide();
        m_ui.projectedRadioButton->hide();
        m_ui.nonProjectedRadioButton->hide();
    } else {
        m_ui.chkCroppingEnabled->hide();
        EnableProjectedControls(true);
    }
}

void CSettingsOrient::RetranslateUI()
{
    m_ui.quickButton->setText(ResourceText(200));
    m_ui.standardButton->setText(ResourceText(201));
    m_ui.radioButton_2->setText(ResourceText(202));
    m_ui.fineButton->setText(ResourceText(203));
    m_ui.precisionButton->setText(ResourceText(204));
    m_ui.chkCroppingEnabled->setText(ResourceText(2141));
    m_ui.modeLbl->setText(ResourceText(80));
    m_ui.projectedRadioButton->setText(ResourceText(82));
    m_ui.nonProjectedRadioButton->setText(ResourceText(83));
    m_ui.defaultsButton->setText(ResourceText(2008));
}

void CSettingsOrient::SetFont()
{
    const QFont font = CommonTabFont();
    for (QWidget* each : std::initializer_list<QWidget*>{
             m_ui.quickButton, m_ui.standardButton, m_ui.radioButton_2, m_ui.fineButton, m_ui.precisionButton,
             m_ui.chkCroppingEnabled, m_ui.modeLbl, m_ui.projectedRadioButton, m_ui.nonProjectedRadioButton,
             m_ui.defaultsButton})
        each->setFont(font);
}

bool CSettingsOrient::IsCamera() const
{
    return m_board && m_board->getType() == kCamera;
}

bool CSettingsOrient::Current80PointFlag() const
{
    return m_board && m_board->getSettings() && m_board->getSettings()->getOrientSettings().Is80PointPrecisionVisible;
}

void CSettingsOrient::SetDefaultSettings(tag_ORIENT_SETTINGS defaults)
{
    m_defaultSettings = defaults;
    m_defaultSettings.Is80PointPrecisionVisible = Current80PointFlag();
}

void CSettingsOrient::SetControlsToSettings()
{
    if (!m_board || !m_board->getSettings())
        return;
    const boost::shared_ptr<CSettings> settings = m_board->getSettings();
    const tag_ORIENT_SETTINGS orient = settings->getOrientSettings();
    bool eighty = orient.Is80PointPrecisionVisible && !IsCamera();
    if (eighty && m_board->getType() == ZB_BOARD_TYPE(3))
        eighty = settings->getHardwareSettings().ModelNumber == 143;
    m_ui.precisionButton->setVisible(eighty);

    m_precisionGroup.setExclusive(false);
    for (QAbstractButton* each : m_precisionGroup.buttons())
        each->setChecked(false);
    m_precisionGroup.setExclusive(true);
    m_ui.chkCroppingEnabled->setChecked(false);
    int index = PrecisionIndex(orient.Precision);
    if (IsCamera()) {
        m_ui.chkCroppingEnabled->setChecked(orient.Spotlight);
        if (m_corvexCalibrationType == 1)
            index = 0;
    }
    m_precisionGroup.buttons().at(index)->setChecked(true);
    m_ui.orientImage->setPixmap(m_orientImages.value(index));
    if (!IsCamera()) {
        if (settings->getHardwareIsProjected())
            m_ui.projectedRadioButton->setChecked(true);
        else
            m_ui.nonProjectedRadioButton->setChecked(true);
    }
}

void CSettingsOrient::EnableAllControls(bool on)
{
    for (QWidget* each : std::initializer_list<QWidget*>{m_ui.quickButton, m_ui.standardButton, m_ui.radioButton_2,
                                                         m_ui.fineButton, m_ui.precisionButton, m_ui.defaultsButton})
        each->setEnabled(on);
    EnableProjectedControls(on);
}

void CSettingsOrient::EnableProjectedControls(bool on)
{
    m_ui.projectedRadioButton->setEnabled(on);
    m_ui.nonProjectedRadioButton->setEnabled(on);
}

void CSettingsOrient::SetDraviumImages()
{
    m_orientImages = Pictures({190, 191, 192, 193, 194});
}

void CSettingsOrient::ChoosePrecision(int code, int points)
{
    if (!m_board || !m_board->getSettings())
        return;
    m_board->getSettings()->setOrientPrecision(code);
    m_board->getSettings()->setOrientChanged(true);
    SetControlsToSettings();
    Q_EMIT SettingsChanged(false);
    UsageTrackingCreateEvent(kOrientTabArea, 1, 114, points);
}

void CSettingsOrient::on_quickButton_clicked()
{
    if (IsCamera() && m_corvexCalibrationType == 1)
        return;
    ChoosePrecision(IsCamera() ? 6 : 0, IsCamera() ? 6 : 4);
}

void CSettingsOrient::on_standardButton_clicked()
{
    ChoosePrecision(IsCamera() ? 15 : 1, IsCamera() ? 15 : 9);
}

void CSettingsOrient::on_radioButton_2_clicked()
{
    ChoosePrecision(7, 12);
}

void CSettingsOrient::on_fineButton_clicked()
{
    ChoosePrecision(2, 20);
}

void CSettingsOrient::on_precisionButton_clicked()
{
    ChoosePrecision(5, 80);
}

void CSettingsOrient::on_chkCroppingEnabled_clicked()
{
    if (!m_board || !m_board->getSettings())
        return;
    m_board->getSettings()->setOrientSpotlight(m_ui.chkCroppingEnabled->isChecked());
    m_board->getSettings()->setOrientChanged(true);
    SetControlsToSettings();
    Q_EMIT SettingsChanged(false);
}

void CSettingsOrient::on_projectedRadioButton_clicked()
{
    projectionModeChanged(true);
}

void CSettingsOrient::on_nonProjectedRadioButton_clicked()
{
    QTimer::singleShot(500, this, &CSettingsOrient::onTimer);
}

void CSettingsOrient::onTimer()
{
    const QMessageBox::StandardButton answer =
        CDialogs::Current().Question(this, ResourceText(10), ResourceText(70), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    const bool projected = answer == QMessageBox::No;
    (projected ? m_ui.projectedRadioButton : m_ui.nonProjectedRadioButton)->setChecked(true);
    projectionModeChanged(projected);
}

void CSettingsOrient::projectionModeChanged(bool projected)
{
    if (!m_board || !m_board->getSettings() || m_board->getSettings()->getHardwareIsProjected() == projected)
        return;
    m_board->getSettings()->setHardwareIsProjected(projected);
    m_board->getSettings()->setHardwareChanged(true);
    Q_EMIT MessageToMain(2, QVariant(m_board->getBoardNumber()));
    Q_EMIT SettingsChanged(false);
    UsageTrackingCreateEvent(kOrientTabArea, 1, 115, projected ? 1 : 0);
}

void CSettingsOrient::on_defaultsButton_clicked()
{
    m_defaultSettings.Is80PointPrecisionVisible = Current80PointFlag();
    const boost::shared_ptr<CSettings> settings = m_board ? m_board->getSettings() : boost::shared_ptr<CSettings>();
    if (settings) {
        settings->setOrientSettings(m_defaultSettings);
        settings->setOrientChanged(true);
        if (!IsCamera() && !settings->getHardwareIsProjected()) {
            settings->setHardwareIsProjected(true);
            settings->setHardwareChanged(true);
            Q_EMIT MessageToMain(2, QVariant(m_board->getBoardNumber()));
        }
    }
    SetControlsToSettings();
    Q_EMIT SettingsChanged(false);
    UsageTrackingCreateEvent(kOrientTabArea, 1, 109, 1);
}

void CSettingsOrient::AdjustControls(ZB_BOARD_TYPE type)
{
    switch (static_cast<int>(type)) {
    case 1: case 7: case 8: case 12: case 20: EnableProjectedControls(false); break;
    case 3: AdjustControlsForVELKA(); break;
    case 4: AdjustControlsForDravium(); break;
    case 5:
        AdjustControlsForDravium();
        AdjustControlsForRK180();
        break;
    case 6: AdjustControlsForRT920(); break;
    case 10: AdjustControlsForCorvex(); break;
    case 15:
        AdjustControlsForDravium();
        m_ui.quickButton->setEnabled(false);
        m_ui.standardButton->setEnabled(false);
        m_ui.defaultsButton->setEnabled(false);
        AdjustControlsForRK180();
        break;
    default: break;
    }
}

void CSettingsOrient::AdjustControlsForDravium()
{
    SetDraviumImages();
    SetControlsToSettings();
    EnableProjectedControls(false);
}

void CSettingsOrient::AdjustControlsForRK180()
{
    SetDraviumImages();
    m_ui.fineButton->setEnabled(false);
    m_ui.radioButton_2->setEnabled(false);
    m_ui.precisionButton->setEnabled(false);
    SetControlsToSettings();
}

void CSettingsOrient::AdjustControlsForRT920()
{
    SetDraviumImages();
    for (QWidget* each : std::initializer_list<QWidget*>{m_ui.standardButton, m_ui.fineButton, m_ui.radioButton_2,
                                                         m_ui.precisionButton})
        each->setEnabled(false);
    SetControlsToSettings();
}

void CSettingsOrient::AdjustControlsForVELKA()
{
    if (!m_board || !m_board->getSettings()) {
        m_ui.precisionButton->hide();
        return;
    }
    const int model = m_board->getSettings()->getHardwareSettings().ModelNumber;
    if (model == 143)
        return;
    if (model == 154) {
        EnableProjectedControls(false);
    } else {
        m_ui.radioButton_2->hide();
        m_ui.fineButton->hide();
    }
    m_ui.precisionButton->hide();
}

void CSettingsOrient::AdjustControlsForCorvex()
{
    m_orientImages = Pictures({189, 188});
    m_ui.quickButton->setText(ResourceText(2125));
    m_ui.standardButton->setText(ResourceText(2126));
    m_ui.radioButton_2->hide();
    m_ui.fineButton->hide();
    m_ui.precisionButton->hide();
    CZBSDK2 sdk(false);
    CZBSDK2BoardSettings boardSettings(&sdk);
    const unsigned int type =
        boardSettings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_CORVEX_CALIBRATION_TYPE, m_board ? m_board->getBoardNumber() : -1);
    if (type > 1)
        return;
    m_corvexCalibrationType = static_cast<int>(type);
    for (QWidget* each : std::initializer_list<QWidget*>{m_ui.standardButton, m_ui.defaultsButton, m_ui.chkCroppingEnabled})
        each->setVisible(type == 0);
}

void CSettingsOrient::LaunchHelp()
{
    UsageTrackingCreateEvent(kOrientTabArea, 1, 105, 1);
    zbsettings::ShowOnlineHelp(CAtlString("TWChangingOrientationLevel.htm"));
}
