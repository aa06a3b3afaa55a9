#include "CPointsPerSecondWidget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CAdvancedBoardSettingsDlg.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"

namespace points_per_second_widget {

// Models up to this one keep the value in setting 13; model 133 in setting 14.
constexpr unsigned char kLastQC6Model = 132;
constexpr unsigned char kQC7Model = 133;
constexpr int kQC6Default = 4;
constexpr int kQC7Default = 2;
constexpr int kSlowest = 2;
constexpr int kFastest = 9;

}  // namespace points_per_second_widget

using namespace points_per_second_widget;

CPointsPerSecondWidget::CPointsPerSecondWidget(CZBDiagWorkbench* workbench,
                                               CAdvancedBoardSettingsDlg* dialog, QWidget* parent)
    : CSettingTabComponentWidget(workbench, dialog, parent),
      m_boardSettings(workbench ? workbench->ZBSDK2BoardSettings() : nullptr), m_model(0),
      m_pointsPerSecond(0), m_description(nullptr), m_groupBox(nullptr), m_slider(nullptr),
      m_defaultBtn(nullptr)
{
    if (m_boardSettings)
        m_model = m_boardSettings->ZBSDKGetBoardModelNumber(m_boardNumber);
    initUI();

    bool configured = true;
    if (m_model <= kLastQC6Model) {
        m_groupBox->setTitle(tr("QC5 - QC6"));
        if (m_boardSettings)
            m_pointsPerSecond = static_cast<int>(
                m_boardSettings->ZBSDKGetBoardIntSetting(ZBSDK_BIS_POINTS_PER_SECOND, m_boardNumber));
    } else if (m_model == kQC7Model) {
        m_groupBox->setTitle(tr("QC7"));
        if (m_boardSettings)
            m_pointsPerSecond = static_cast<int>(
                m_boardSettings->ZBSDKGetBoardIntSetting(ZBSDK_BIS_QC7_POINTS_PER_SECOND, m_boardNumber));
    } else {
        configured = false;
    }
    if (configured) {
        m_slider->setRange(kSlowest, kFastest);
        m_slider->setSingleStep(1);
        m_slider->setValue(m_pointsPerSecond);
    }
    setWindowTitle(tr("Points Per Second"));

    connect(m_slider, SIGNAL(sliderReleased()), this, SLOT(changePPSSetting()));
    connect(m_defaultBtn, SIGNAL(clicked()), this, SLOT(setPPSDefault()));
    if (m_dialog)
        connect(this, SIGNAL(pointsPerSecondValueChanged()), m_dialog, SLOT(applyButtonEnabled()));
}

void CPointsPerSecondWidget::initUI()
{
    m_description = new QLabel(
        tr("The Points Per Second setting determines the number of points per second the ZENTA Board "
           "hardware returns while being pressed. \n\nHigher settings will result in smoother graphics "
           "created by the ZENTA Board software. However, a higher setting will cause an increased "
           "load on the computer when you press the ZENTA Board interactive whiteboard. "),
        this);
    m_description->setWordWrap(true);
    m_description->setMaximumWidth(350);

    m_groupBox = new QGroupBox(this);
    m_slider = new QSlider(Qt::Horizontal, m_groupBox);
    m_slider->setMaximumWidth(250);
    auto* speeds = new QHBoxLayout;
    speeds->addWidget(new QLabel(tr("Slow"), m_groupBox));
    speeds->addItem(new QSpacerItem(150, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    speeds->addWidget(new QLabel(tr("Fast"), m_groupBox));
    auto* groupLayout = new QVBoxLayout(m_groupBox);
    groupLayout->addWidget(m_slider);
    groupLayout->addLayout(speeds);

    m_defaultBtn = new QPushButton(tr("Default"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(m_groupBox);
    row->addWidget(m_defaultBtn);
    row->addItem(new QSpacerItem(40, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_description);
    layout->addLayout(row);
    layout->addItem(new QSpacerItem(10, 40, QSizePolicy::Minimum, QSizePolicy::Fixed));
    setMaximumWidth(minimumSizeHint().width());
}

void CPointsPerSecondWidget::changePPSSetting()
{
    m_pointsPerSecond = m_slider->value();
    Q_EMIT pointsPerSecondValueChanged();
}

void CPointsPerSecondWidget::setPPSDefault()
{
    if (m_model <= kLastQC6Model)
        m_pointsPerSecond = kQC6Default;
    else if (m_model == kQC7Model)
        m_pointsPerSecond = kQC7Default;
    m_slider->setValue(m_pointsPerSecond);
    Q_EMIT pointsPerSecondValueChanged();
}

void CPointsPerSecondWidget::applyChanges()
{
    if (!m_boardSettings)
        return;
    const _ZBSDK_BOARD_INT_SETTING setting =
        m_model <= kLastQC6Model ? ZBSDK_BIS_POINTS_PER_SECOND : ZBSDK_BIS_QC7_POINTS_PER_SECOND;
    m_boardSettings->ZBSDKSetBoardIntSetting(setting, m_boardNumber,
                                             static_cast<unsigned int>(m_pointsPerSecond));
}
