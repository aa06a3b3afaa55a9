#include "CFilterToolsWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "CAdvancedBoardSettingsDlg.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "SettingsStore.h"

namespace filter_tools_widget {

constexpr int kUserScope = 1;
constexpr int kModelWithoutBoardFilters = 159;

int ReadPreference(const wchar_t* name)
{
    unsigned long status = 0;
    return GetPreferenceInt(kUserScope, CFilterToolsWidget::kQuillonKey, name, 1, status, CAtlString());
}

void WritePreference(const wchar_t* name, bool on)
{
    WritePreferenceInt(kUserScope, CFilterToolsWidget::kQuillonKey, name, on ? 1 : 0, CAtlString());
}

}  // namespace filter_tools_widget

using namespace filter_tools_widget;

const wchar_t* const CFilterToolsWidget::kQuillonKey =
    L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\ZENTA Quillon";

CFilterToolsWidget::CFilterToolsWidget(CZBDiagWorkbench* workbench, CAdvancedBoardSettingsDlg* dialog,
                                       QWidget* parent)
    : CSettingTabComponentWidget(workbench, dialog, parent)
{
    m_boardSettings = workbench ? workbench->ZBSDK2BoardSettings() : nullptr;
    m_diag = workbench ? workbench->ZBSDK2Diag() : nullptr;
    if (m_diag)
        m_diag->ZBSDKGetHardwareParameter(m_boardNumber, ZBSDK_HWP_HARDWARE_FILTERS);
    initUI();
    setMaximumSize(minimumSizeHint());
    if (m_boardSettings)
        init();
    connectControls();
}

bool CFilterToolsWidget::readSetting(int setting) const
{
    return m_boardSettings->ZBSDKGetBoardIntSetting(ZBSDK_BOARD_INT_SETTING(setting), m_boardNumber) != 0;
}

void CFilterToolsWidget::writeSetting(int setting, unsigned int value) const
{
    m_boardSettings->ZBSDKSetBoardIntSetting(ZBSDK_BOARD_INT_SETTING(setting), m_boardNumber, value);
}

QList<QCheckBox*> CFilterToolsWidget::zbBoxes() const
{
    return {m_dragAssistChk, m_colinearChk, m_mouseAssistChk, m_edgeFilterChk, m_headFilterChk, m_spikeFilterChk};
}

void CFilterToolsWidget::uncheckKeepingEnabled(QGroupBox* group, const QList<QCheckBox*>& boxes)
{
    group->setChecked(false);
    for (QCheckBox* box : boxes)
        box->setEnabled(true);
}

void CFilterToolsWidget::initUI()
{
    if (m_boardSettings)
        m_model = m_boardSettings->ZBSDKGetBoardModelNumber(m_boardNumber);

    m_quillonGrp = new QGroupBox(tr("Quillon Filters"), this);
    m_quillonGrp->setCheckable(true);
    auto* quillon = new QGridLayout(m_quillonGrp);
    m_inkSmoothingChk = new QCheckBox(tr("Ink Smoothing"), m_quillonGrp);
    m_antiAliasingChk = new QCheckBox(tr("Anti-Aliasing"), m_quillonGrp);
    quillon->addWidget(m_inkSmoothingChk, 0, 0);
    quillon->addWidget(m_antiAliasingChk, 0, 1);

    m_zbGrp = new QGroupBox(tr("Board Service Filters"), this);
    m_zbGrp->setCheckable(true);
    auto* zb = new QGridLayout(m_zbGrp);
    m_dragAssistChk = new QCheckBox(tr("Drag Assist Filter"), m_zbGrp);
    m_colinearChk = new QCheckBox(tr("Collinear Filter"), m_zbGrp);
    m_mouseAssistChk = new QCheckBox(tr("Mouse Assist Filter"), m_zbGrp);
    m_edgeFilterChk = new QCheckBox(tr("Edge Filter"), m_zbGrp);
    m_headFilterChk = new QCheckBox(tr("Head Filter"), m_zbGrp);
    m_spikeFilterChk = new QCheckBox(tr("Zadar Filter"), m_zbGrp);
    const QList<QCheckBox*> boxes = zbBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        zb->addWidget(boxes[i], i / 2, i % 2);

    m_fwGrp = new QGroupBox(tr("Firmware Filters"), this);
    m_fwGrp->setCheckable(true);
    auto* fw = new QVBoxLayout(m_fwGrp);
    m_zb6FWFilterChk = new QCheckBox(tr("ZB6 FW Filters"), m_fwGrp);
    fw->addWidget(m_zb6FWFilterChk);

    m_defaultBtn = new QPushButton(tr("Default"), this);
    auto* defaultRow = new QHBoxLayout;
    defaultRow->addWidget(m_defaultBtn);
    defaultRow->addStretch();

    auto* page = new QVBoxLayout(this);
    page->addWidget(m_quillonGrp);
    page->addWidget(m_zbGrp);
    page->addWidget(m_fwGrp);
    page->addLayout(defaultRow);
    page->addStretch();

    if (m_model == kModelWithoutBoardFilters) {
        for (QGroupBox* group : {m_zbGrp, m_fwGrp}) {
            group->setCheckable(false);
            group->hide();
        }
    }
}

void CFilterToolsWidget::init()
{
    m_inkSmoothingChk->setChecked(ReadPreference(L"PointAvg") != 0);
    m_antiAliasingChk->setChecked(ReadPreference(L"DrawAntiAlias") != 0);
    if (m_inkSmoothingChk->isChecked() || m_antiAliasingChk->isChecked())
        m_quillonGrp->setChecked(true);
    else
        uncheckKeepingEnabled(m_quillonGrp, {m_inkSmoothingChk, m_antiAliasingChk});

    m_dragAssistChk->setChecked(readSetting(ZBSDK_BIS_DRAG_ASSIST_ENABLE));
    bool colinear = true;
    for (int setting : {ZBSDK_BIS_COLINEAR_THRESHOLD, ZBSDK_BIS_DEAD_ZONE, ZBSDK_BIS_POINT_1_TIMEOUT,
                        ZBSDK_BIS_POINT_2_TIMEOUT})
        colinear = readSetting(setting) && colinear;
    m_colinearThreshold = 50;
    m_deadZone = 3;
    m_point1Timeout = 50;
    m_point2Timeout = 50;
    m_colinearChk->setChecked(colinear);
    m_mouseAssistChk->setChecked(m_boardSettings->ZBSDKGetBoardIsMouseAssistOn(m_boardNumber));
    m_edgeFilterChk->setChecked(readSetting(ZBSDK_BIS_EDGE_ORIENT_ENABLE));
    m_headFilterChk->setChecked(readSetting(ZBSDK_BIS_HEAD_REJECTION));
    m_spikeFilterChk->setChecked(readSetting(ZBSDK_BIS_SPIKE_FILTER_ENABLE));

    bool anyOn = false;
    for (QCheckBox* box : zbBoxes())
        anyOn = anyOn || box->isChecked();
    if (anyOn)
        m_zbGrp->setChecked(true);
    else
        uncheckKeepingEnabled(m_zbGrp, zbBoxes());

    updateZB6FWFilterChk();
}

void CFilterToolsWidget::updateZB6FWFilterChk()
{
    m_zb6FWFilterChk->setChecked(m_fwFilterValue != 0);
    if (m_zb6FWFilterChk->isChecked())
        m_fwGrp->setChecked(true);
    else
        uncheckKeepingEnabled(m_fwGrp, {m_zb6FWFilterChk});
}

void CFilterToolsWidget::connectControls()
{
    if (QObject* sink = m_workbench ? m_workbench->ZBSDK2HandlerImp() : nullptr)
        connect(sink, SIGNAL(GetHardwareParameterReceived(int, ZBSDK_HARDWARE_PARAMETER, double)), this,
                SLOT(retrieveHardwareParemeter(int, ZBSDK_HARDWARE_PARAMETER, double)));
    const struct {
        QGroupBox* group;
        const char* handler;
    } groups[] = {{m_quillonGrp, SLOT(checkQuillonFiltersGrp(bool))},
                  {m_zbGrp, SLOT(checkZBFiltersGrp(bool))},
                  {m_fwGrp, SLOT(checkFWFiltersGrp(bool))}};
    for (const auto& group : groups) {
        connect(group.group, SIGNAL(clicked(bool)), this, group.handler);
        if (m_dialog)
            connect(group.group, SIGNAL(clicked(bool)), m_dialog, SLOT(applyButtonEnabled()));
    }
    const struct {
        QCheckBox* box;
        const char* handler;
    } boxes[] = {{m_inkSmoothingChk, SLOT(checkInkSmoothingChk(int))},
                 {m_antiAliasingChk, SLOT(checkAntiAliasingChk(int))},
                 {m_dragAssistChk, SLOT(checkDragAssistChk(int))},
                 {m_colinearChk, SLOT(checkColinearChk(int))},
                 {m_mouseAssistChk, SLOT(checkMouseAssistChk(int))},
                 {m_edgeFilterChk, SLOT(checkEdgeFilterChk(int))},
                 {m_headFilterChk, SLOT(checkHeadFilterChk(int))},
                 {m_spikeFilterChk, SLOT(checkSpikeFilterChk(int))},
                 {m_zb6FWFilterChk, SLOT(checkZB6FWFilterChk(int))}};
    for (const auto& box : boxes) {
        if (m_dialog)
            connect(box.box, SIGNAL(stateChanged(int)), m_dialog, SLOT(applyButtonEnabled()));
        connect(box.box, SIGNAL(stateChanged(int)), this, box.handler);
    }
    connect(m_defaultBtn, SIGNAL(clicked()), this, SLOT(setDefaultValues()));
}

void CFilterToolsWidget::checkQuillonFiltersGrp(bool bChecked)
{
    if (bChecked) {
        m_inkSmoothingChk->setChecked(true);
        m_antiAliasingChk->setChecked(true);
    } else {
        for (QCheckBox* box : {m_inkSmoothingChk, m_antiAliasingChk}) {
            box->setChecked(false);
            box->setEnabled(true);
        }
    }
}

void CFilterToolsWidget::checkZBFiltersGrp(bool bChecked)
{
    for (QCheckBox* box : zbBoxes()) {
        box->setChecked(bChecked);
        if (!bChecked)
            box->setEnabled(true);
    }
}

void CFilterToolsWidget::checkFWFiltersGrp(bool bChecked)
{
    m_zb6FWFilterChk->setChecked(bChecked);
    if (!bChecked)
        m_zb6FWFilterChk->setEnabled(true);
}

void CFilterToolsWidget::checkInkSmoothingChk(int nState)
{
    if (nState == Qt::Checked)
        m_quillonGrp->setChecked(true);
}

void CFilterToolsWidget::checkAntiAliasingChk(int nState)
{
    if (nState == Qt::Checked)
        m_quillonGrp->setChecked(true);
}

void CFilterToolsWidget::checkDragAssistChk(int nState)
{
    if (nState == Qt::Checked)
        m_zbGrp->setChecked(true);
}

void CFilterToolsWidget::checkColinearChk(int nState)
{
    if (nState == Qt::Checked)
        m_zbGrp->setChecked(true);
}

void CFilterToolsWidget::checkMouseAssistChk(int nState)
{
    if (nState == Qt::Checked)
        m_zbGrp->setChecked(true);
}

void CFilterToolsWidget::checkEdgeFilterChk(int nState)
{
    if (nState == Qt::Checked)
        m_zbGrp->setChecked(true);
}

void CFilterToolsWidget::checkHeadFilterChk(int nState)
{
    if (nState == Qt::Checked)
        m_zbGrp->setChecked(true);
}

void CFilterToolsWidget::checkSpikeFilterChk(int nState)
{
    if (nState == Qt::Checked)
        m_zbGrp->setChecked(true);
}

void CFilterToolsWidget::checkZB6FWFilterChk(int nState)
{
    if (nState == Qt::Checked)
        m_fwGrp->setChecked(true);
    else
        uncheckKeepingEnabled(m_fwGrp, {m_zb6FWFilterChk});
}

void CFilterToolsWidget::retrieveHardwareParemeter(int nBoardNum, ZBSDK_HARDWARE_PARAMETER nParameter, double dValue)
{
    if (nParameter != ZBSDK_HWP_HARDWARE_FILTERS || nBoardNum != m_boardNumber || !std::isfinite(dValue))
        return;
    // Truncated; a number beyond the integers stands for the nearest one.
    m_fwFilterValue = static_cast<int>(std::clamp(std::trunc(dValue), double(std::numeric_limits<int>::min()),
                                                  double(std::numeric_limits<int>::max())));
    updateZB6FWFilterChk();
}

void CFilterToolsWidget::setDefaultValues()
{
    m_inkSmoothingChk->setChecked(true);
    m_antiAliasingChk->setChecked(true);
    if (m_model == kModelWithoutBoardFilters) {
        for (QCheckBox* box : zbBoxes())
            box->setChecked(false);
        m_zb6FWFilterChk->setChecked(false);
        return;
    }
    m_dragAssistChk->setChecked(false);
    m_colinearChk->setChecked(false);
    m_mouseAssistChk->setChecked(false);
    m_edgeFilterChk->setChecked(true);
    m_headFilterChk->setChecked(true);
    m_spikeFilterChk->setChecked(false);
    m_zb6FWFilterChk->setChecked(m_fwFilterValue != 0);
}

void CFilterToolsWidget::applyChanges()
{
    WritePreference(L"PointAvg", m_inkSmoothingChk->isChecked());
    WritePreference(L"DrawAntiAlias", m_antiAliasingChk->isChecked());
    if (m_boardSettings) {
        writeSetting(ZBSDK_BIS_DRAG_ASSIST_ENABLE, m_dragAssistChk->isChecked() ? 1 : 0);
        const bool colinear = m_colinearChk->isChecked();
        writeSetting(ZBSDK_BIS_COLINEAR_THRESHOLD, colinear ? m_colinearThreshold : 0);
        writeSetting(ZBSDK_BIS_DEAD_ZONE, colinear ? m_deadZone : 0);
        writeSetting(ZBSDK_BIS_POINT_1_TIMEOUT, colinear ? m_point1Timeout : 0);
        writeSetting(ZBSDK_BIS_POINT_2_TIMEOUT, colinear ? m_point2Timeout : 0);
        m_boardSettings->ZBSDKSetBoardIsMouseAssistOn(m_boardNumber, m_mouseAssistChk->isChecked());
        writeSetting(ZBSDK_BIS_EDGE_ORIENT_ENABLE, m_edgeFilterChk->isChecked() ? 1 : 0);
        writeSetting(ZBSDK_BIS_HEAD_REJECTION, m_headFilterChk->isChecked() ? 1 : 0);
        writeSetting(ZBSDK_BIS_SPIKE_FILTER_ENABLE, m_spikeFilterChk->isChecked() ? 1 : 0);
    }
    if (m_diag)
        m_diag->ZBSDKSetHardwareParameter(m_boardNumber, ZBSDK_WHWP_HARDWARE_FILTERS,
                                          m_zb6FWFilterChk->isChecked() ? 1.0 : 0.0);
}
