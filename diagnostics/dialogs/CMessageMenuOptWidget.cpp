#include "CMessageMenuOptWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <memory>

#include "CZBDiagWorkbench.h"
#include "SettingsStore.h"
#include "ZBDiagnosticsNames.h"

namespace message_menu_options {

constexpr int kUserScope = 1;

std::unique_ptr<SettingsStore> Settings()
{
    return CreateQSettingsObject(kUserScope, ORGANIZATIONNAME, MAINAPPLICATIONNAME);
}

}  // namespace message_menu_options

QString CMessageMenuOptWidget::settingsKey(const char* valueName)
{
    return ZBDIAG_SETTINGS + QLatin1String(valueName);
}

bool CMessageMenuOptWidget::readOption(const char* valueName)
{
    return message_menu_options::Settings()->value(settingsKey(valueName), false).toBool();
}

CMessageMenuOptWidget::CMessageMenuOptWidget(CZBDiagWorkbench* workbench, QWidget* parent)
    : QWidget(parent), m_workbench(workbench)
{
    m_layout = new QVBoxLayout(this);
    m_label = new QLabel(tr("Select the following menu items that you want to show on Messages menu:"), this);
    m_label->setWordWrap(true);
    m_layout->addWidget(m_label);
    m_layout->addItem(new QSpacerItem(40, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_debugCheckBox = new QCheckBox(tr("Debug"), this);
    m_sdkCheckBox = new QCheckBox(tr("SDK"), this);
    m_fileInfoCheckBox = new QCheckBox(tr("File Info"), this);
    for (QCheckBox* box : {m_debugCheckBox, m_sdkCheckBox, m_fileInfoCheckBox})
        m_layout->addWidget(box);
    m_layout->addItem(new QSpacerItem(40, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_debugCheckBox->setChecked(readOption(kDebugValueName));
    m_sdkCheckBox->setChecked(readOption(kSDKValueName));
    m_fileInfoCheckBox->setChecked(readOption(kFileInfoValueName));

    for (QCheckBox* box : {m_debugCheckBox, m_sdkCheckBox, m_fileInfoCheckBox})
        connect(box, &QCheckBox::clicked, this, &CMessageMenuOptWidget::checkBoxesClicked);
    if (m_workbench)
        connect(this, &CMessageMenuOptWidget::messageMenuChanged, m_workbench, &CZBDiagWorkbench::resetMessageMenu);
}

void CMessageMenuOptWidget::checkBoxesClicked()
{
    m_changed = true;
    Q_EMIT messageMenuCheckBoxesChanged();
}

int CMessageMenuOptWidget::applyChanges()
{
    if (!m_changed)
        return 0;
    const std::unique_ptr<SettingsStore> settings = message_menu_options::Settings();
    settings->setValue(settingsKey(kDebugValueName), m_debugCheckBox->isChecked());
    settings->setValue(settingsKey(kSDKValueName), m_sdkCheckBox->isChecked());
    settings->setValue(settingsKey(kFileInfoValueName), m_fileInfoCheckBox->isChecked());
    m_changed = false;
    Q_EMIT messageMenuChanged();
    return 1;
}
