#include "CZB6ModeSwitchWidget.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

#include "CAdvancedBoardSettingsDlg.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2Diag.h"

namespace mode_switch_widget {

constexpr int kFieldMinimumWidth = 100;

// Whether the field's validator takes its whole text as a number inside the range.
bool Acceptable(const QLineEdit* field)
{
    QString text = field->text();
    int position = 0;
    return !text.isEmpty() && field->validator() &&
           field->validator()->validate(text, position) == QValidator::Acceptable;
}

}  // namespace mode_switch_widget

using namespace mode_switch_widget;

CZB6ModeSwitchWidget::CZB6ModeSwitchWidget(CZBDiagWorkbench* workbench,
                                           CAdvancedBoardSettingsDlg* dialog, QWidget* parent)
    : CSettingTabComponentWidget(workbench, dialog, parent),
      m_diag(workbench ? workbench->ZBSDK2Diag() : nullptr),
      m_eventSink(workbench ? workbench->ZBSDK2HandlerImp() : nullptr), m_penFingerEdit(nullptr),
      m_fingerEraserEdit(nullptr)
{
    initUI();
    setMaximumSize(minimumSizeHint());
    if (m_diag)
        m_diag->ZBSDKGetHardwareParameter(m_boardNumber, ZBSDK_HWP_MODE_SWITCH_PEN_FINGER);
    if (m_dialog) {
        connect(m_penFingerEdit, SIGNAL(textChanged(QString)), m_dialog, SLOT(applyButtonEnabled()));
        connect(m_fingerEraserEdit, SIGNAL(textChanged(QString)), m_dialog, SLOT(applyButtonEnabled()));
    }
    if (m_eventSink)
        connect(m_eventSink,
                SIGNAL(GetHardwareParameterReceived(int, ZBSDK_HARDWARE_PARAMETER, double)), this,
                SLOT(getModeSwitchThresholds(int, ZBSDK_HARDWARE_PARAMETER, double)));
}

void CZB6ModeSwitchWidget::initUI()
{
    m_penFingerEdit = new QLineEdit(this);
    m_penFingerEdit->setMinimumWidth(kFieldMinimumWidth);
    m_penFingerEdit->setValidator(new QIntValidator(kPenFingerMin, kPenFingerMax, m_penFingerEdit));
    m_fingerEraserEdit = new QLineEdit(this);
    m_fingerEraserEdit->setMinimumWidth(kFieldMinimumWidth);
    m_fingerEraserEdit->setValidator(
        new QIntValidator(kFingerEraserMin, kFingerEraserMax, m_fingerEraserEdit));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Pen Finger Threshold:"), this), 0, 0);
    grid->addWidget(m_penFingerEdit, 0, 1);
    grid->addWidget(new QLabel(tr("(351..1100)"), this), 0, 2);
    grid->addWidget(new QLabel(tr("Finger Eraser Threshold:"), this), 1, 0);
    grid->addWidget(m_fingerEraserEdit, 1, 1);
    grid->addWidget(new QLabel(tr("(100..350)"), this), 1, 2);
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addItem(new QSpacerItem(150, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));
}

void CZB6ModeSwitchWidget::getModeSwitchThresholds(int nBoardNumber,
                                                   ZBSDK_HARDWARE_PARAMETER iParameter,
                                                   double dValue)
{
    if (nBoardNumber != m_boardNumber)
        return;
    QLineEdit* field = nullptr;
    if (iParameter == ZBSDK_HWP_MODE_SWITCH_PEN_FINGER)
        field = m_penFingerEdit;
    else if (iParameter == ZBSDK_HWP_MODE_SWITCH_FINGER_ERASER)
        field = m_fingerEraserEdit;
    if (!field || !std::isfinite(dValue))
        return;
    // Through a double: a value beyond the integers shows as its digits, and -0 as 0.
    const double whole = std::trunc(dValue) + 0.0;
    field->setText(QString::number(whole, 'f', 0));
}

void CZB6ModeSwitchWidget::applyChanges()
{
    if (!m_diag || !Acceptable(m_penFingerEdit) || !Acceptable(m_fingerEraserEdit))
        return;
    m_diag->ZBSDKSetToolModeSwitchThreshold(m_boardNumber, m_penFingerEdit->text().toInt(nullptr, 10),
                                            m_fingerEraserEdit->text().toInt(nullptr, 10));
}
