#include "AboutBoxQt.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "AboutTabWidgetImpl.h"

bool CAboutBoxQt::LaunchAboutBox(QWidget* parent, const QString& windowTitle, const QString& appTitle,
                                 const QString& description, const QString& installPath)
{
    CAboutBoxDialog dialog(parent, windowTitle, appTitle, description, installPath);
    return dialog.exec() != 0;
}

CAboutBoxDialog::CAboutBoxDialog(QWidget* parent, const QString& windowTitle, const QString& appTitle,
                                 const QString& description, const QString& installPath)
    : QDialog(nullptr)
{
    setupDialog(parent, windowTitle, appTitle, description, installPath);
}

void CAboutBoxDialog::setupDialog(QWidget* parent, const QString& windowTitle, const QString& appTitle,
                                  const QString& description, const QString& installPath)
{
    setWindowTitle(windowTitle);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* box = new QVBoxLayout(this);
    box->setSizeConstraint(QLayout::SetFixedSize);
    m_tabWidget = new QTabWidget(this);
    // Every label in full: the dialog grows to the tab bar rather than scrolling it.
    m_tabWidget->setUsesScrollButtons(false);

    // Each page belongs to the dialog from the start: a warning box of a page sits over the dialog.
    m_descriptionTab = new AboutTabWidget(appTitle, parent);
    m_descriptionTab->setParent(this);
    m_descriptionTab->setAppInstallPath(installPath);
    m_descriptionTab->descriptionSetup(description);

    m_licenseTab = new AboutTabWidget(QString(), nullptr);
    m_licenseTab->setParent(this);
    m_licenseTab->setAppInstallPath(installPath);
    m_licenseTab->setAppTitleQStr(appTitle);
    m_licenseTab->licenseSetup(windowTitle);

    m_intellectTab = new AboutTabWidget(appTitle, parent);
    m_intellectTab->setParent(this);
    m_intellectTab->setAppInstallPath(installPath);
    m_intellectTab->intellectSetup(windowTitle);

    m_technicalTab = new AboutTabWidget(appTitle, parent);
    m_technicalTab->setParent(this);
    m_technicalTab->setAppInstallPath(installPath);
    m_technicalTab->technicalSetup();

    m_tabWidget->insertTab(0, m_descriptionTab, tr("Description"));
    m_tabWidget->insertTab(1, m_licenseTab, tr("License"));
    m_tabWidget->insertTab(2, m_intellectTab, tr("Intellectual Property"));
    m_tabWidget->insertTab(3, m_technicalTab, tr("Technical Support"));

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    m_okButton = buttons->addButton(QDialogButtonBox::Ok);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    connect(m_okButton, &QPushButton::clicked, this, &CAboutBoxDialog::on_okButton_clicked);

    box->addWidget(m_tabWidget);
    box->addWidget(buttons);
}

void CAboutBoxDialog::setDescriptionTabVisible(bool visible)
{
    setTabVisible(m_descriptionTab, 0, tr("Description"), visible);
}

void CAboutBoxDialog::setLicenseTabVisible(bool visible)
{
    setTabVisible(m_licenseTab, 1, tr("License"), visible);
}

void CAboutBoxDialog::setIntellectTabVisible(bool visible)
{
    setTabVisible(m_intellectTab, 2, tr("Intellectual Property"), visible);
}

void CAboutBoxDialog::setTechnicalTabVisible(bool visible)
{
    setTabVisible(m_technicalTab, 3, tr("Technical Support"), visible);
}

void CAboutBoxDialog::setTabVisible(AboutTabWidget* page, int index, const QString& label, bool visible)
{
    const int at = m_tabWidget->indexOf(page);
    if (visible && at < 0) {
        // The pages before it that are hidden leave their places empty: it goes after those shown.
        const AboutTabWidget* order[] = {m_descriptionTab, m_licenseTab, m_intellectTab, m_technicalTab};
        int position = 0;
        for (int before = 0; before < index; ++before)
            if (m_tabWidget->indexOf(const_cast<AboutTabWidget*>(order[before])) >= 0)
                ++position;
        m_tabWidget->insertTab(position, page, label);
    } else if (!visible && at >= 0) {
        m_tabWidget->removeTab(at);
    }
}

void CAboutBoxDialog::on_okButton_clicked()
{
    close();
}
