#include "CProximityDetectDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "CZBDiagWorkbench.h"
#include "CZBSDK2Advanced.h"

namespace proximity_detect_dlg {

constexpr unsigned int kLeftSensorBit = 0x4;
constexpr unsigned int kRightSensorBit = 0x1;
constexpr unsigned int kHighestState = 7;

}  // namespace proximity_detect_dlg

CProximityDetectDlg::CProximityDetectDlg(CZBDiagWorkbench* workbench, QWidget* parent)
    : QDialog(parent), m_workbench(workbench), m_sink(workbench->ZBSDK2HandlerImp()),
      m_boardNumber(workbench->getActiveBoardNumber())
{
    if (CZBSDK2Advanced* advanced = m_workbench->ZBSDK2Advanced())
        advanced->ZBSDKStartProximityData(m_boardNumber);
    initUI();
    setWindowTitle(tr("Proximity Test"));
    setMaximumSize(minimumSize());
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::Window | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint);
    createSignalSlot();
}

CProximityDetectDlg::~CProximityDetectDlg()
{
    if (CZBSDK2Advanced* advanced = m_workbench->ZBSDK2Advanced())
        advanced->ZBSDKStopProximityData(m_boardNumber);
}

void CProximityDetectDlg::initUI()
{
    m_layout = new QGridLayout(this);
    m_leftSensor = new QRadioButton(QStringLiteral("Left Sensor"), this);
    m_rightSensor = new QRadioButton(QStringLiteral("Right Sensor"), this);
    for (QRadioButton* indicator : {m_leftSensor, m_rightSensor}) {
        indicator->setAutoExclusive(false);
        indicator->setEnabled(false);
    }
    overrideColorPalette();
    m_layout->addWidget(m_leftSensor, 0, 0);
    m_layout->addWidget(m_rightSensor, 0, 2);
    m_buttonRow = new QHBoxLayout;
    m_closeBtn = new QPushButton(tr("Close"), this);
    m_buttonRow->addWidget(m_closeBtn);
    m_layout->addLayout(m_buttonRow, 1, 2);
    m_layout->setSizeConstraint(QLayout::SetMinimumSize);
    setMinimumSize(m_layout->minimumSize());
}

void CProximityDetectDlg::createSignalSlot()
{
    connect(m_closeBtn, SIGNAL(clicked()), this, SLOT(close()));
    if (m_sink)
        connect(m_sink, SIGNAL(BoardProximityStateReceived(int, ZBSDK_PROXIMITY_STATE)), this,
                SLOT(OnProximityStateChange(int, ZBSDK_PROXIMITY_STATE)));
}

void CProximityDetectDlg::overrideColorPalette()
{
    QPalette palette = m_leftSensor->palette();
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, QBrush(Qt::black, Qt::SolidPattern));
    m_leftSensor->setPalette(palette);
    m_rightSensor->setPalette(palette);
}

void CProximityDetectDlg::OnProximityStateChange(int, ZBSDK_PROXIMITY_STATE iProximityState)
{
    using namespace proximity_detect_dlg;
    const unsigned int state = static_cast<unsigned int>(iProximityState);
    const bool shown = state <= kHighestState;
    m_leftSensor->setChecked(shown && (state & kLeftSensorBit));
    m_rightSensor->setChecked(shown && (state & kRightSensorBit));
}
