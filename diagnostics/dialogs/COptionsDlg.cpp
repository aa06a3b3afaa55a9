#include "COptionsDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CMessageMenuOptWidget.h"

COptionsDlg::COptionsDlg(CZBDiagWorkbench* workbench, QWidget* parent) : QDialog(parent), m_workbench(workbench)
{
    m_layout = new QVBoxLayout(this);
    m_tabWidget = new QTabWidget(this);
    m_layout->addWidget(m_tabWidget);
    m_layout->addItem(new QSpacerItem(40, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply,
                                       Qt::Horizontal, this);
    m_layout->addWidget(m_buttonBox);
    m_okButton = m_buttonBox->button(QDialogButtonBox::Ok);
    m_cancelButton = m_buttonBox->button(QDialogButtonBox::Cancel);
    m_applyButton = m_buttonBox->button(QDialogButtonBox::Apply);
    m_applyButton->setEnabled(false);

    m_messageMenuTab = new CMessageMenuOptWidget(m_workbench, nullptr);
    m_tabWidget->addTab(m_messageMenuTab, tr("Messages Menu"));

    setWindowTitle(tr("Options"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(400, 250);
    setAttribute(Qt::WA_DeleteOnClose);

    connect(m_messageMenuTab, &CMessageMenuOptWidget::messageMenuCheckBoxesChanged, this,
            &COptionsDlg::applyButtonEnabled);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_okButton, &QPushButton::clicked, this, &COptionsDlg::okBtnClicked);
    connect(m_applyButton, &QPushButton::clicked, this, &COptionsDlg::applyBtnClicked);
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &COptionsDlg::tabWidgetChanged);
}

void COptionsDlg::applyButtonEnabled()
{
    if (m_currentTab < 0 || m_currentTab >= kTabCount)
        return;
    m_applyButton->setEnabled(true);
    m_applyPending[m_currentTab] = true;
}

void COptionsDlg::applyBtnClicked()
{
    if (m_currentTab < 0 || m_currentTab >= kTabCount)
        return;
    confirmChanges(m_currentTab);
    m_applyPending[m_currentTab] = false;
    m_applyButton->setEnabled(false);
}

void COptionsDlg::okBtnClicked()
{
    confirmChanges(0);
    close();
}

void COptionsDlg::tabWidgetChanged(int index)
{
    m_previousTab = m_currentTab;
    m_currentTab = index;
    m_applyButton->setEnabled(index >= 0 && index < kTabCount && m_applyPending[index]);
}

void COptionsDlg::confirmChanges(int tab)
{
    if (tab == 0)
        m_messageMenuTab->applyChanges();
}
