#include "TechSupportPage.h"
#include "WizardPictures.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "AboutBoxTexts.h"
#include "AboutBoxUtil.h"
#include "LinkmedicQt.h"
#include "QClickableUrl.h"
#include "SettingsStore.h"

namespace techsupportpage {

constexpr const char kContactSupportPath[] = "/contactsupport";

// A value of the installation's install information; empty when it gives none.
QString InstallValue(const wchar_t* name)
{
    unsigned long status = 0;
    const CAtlString value = GetPreferenceString(0, aboutboxtexts::kInstallInformationKey, name, CAtlString(),
                                                 status, CAtlString());
    return value.IsEmpty() ? QString() : QString(value);
}

// The contact-support page of the support site the installation gives, else the one the
// wizard's Help button opens.
QString ContactSupportAddress()
{
    QString site = InstallValue(aboutboxtexts::kWebAddressValue).trimmed();
    if (site.isEmpty())
        return LinkmedicQt::helpAddress();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QString::fromLatin1(kContactSupportPath);
}

// The link's look: the page's font underlined, blue text in every colour group.
void ShowAsLink(QLabel& link)
{
    QFont underlined = link.font();
    underlined.setUnderline(true);
    link.setFont(underlined);
    QPalette blue = link.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        blue.setBrush(group, QPalette::WindowText, QBrush(Qt::blue));
    link.setPalette(blue);
    // On a page drawn on the base colour a label's text would take the text colour instead.
    link.setForegroundRole(QPalette::WindowText);
}

QSpacerItem* FixedGap()
{
    return new QSpacerItem(10, 15, QSizePolicy::Fixed, QSizePolicy::Fixed);
}

}  // namespace techsupportpage

TechSupportPage::TechSupportPage(QWidget* parent) : QtWizardPage(parent)
{
    EnsureWizardPictures();
    setTitle(tr("ZENTA Technical Support"));
    setPixmap(QtWizard::WatermarkPixmap, QPixmap(":/Resources/GenericSide.png"));
    initUI();
    setLayout(m_grid);
}

void TechSupportPage::initUI()
{
    using namespace techsupportpage;
    const QString notAvailable = tr("Not available");
    m_grid = new QGridLayout;

    m_versionLabel = new QLabel(
        tr("Version %1   %2").arg(CAboutBoxUtil::getBuildVersionNumber(), CAboutBoxUtil::getBuildDate()), this);
    m_grid->addWidget(m_versionLabel, 0, 0);

    const QString postal = InstallValue(aboutboxtexts::kPostalAddressValue);
    m_addressLabel =
        new QLabel(postal.isEmpty() ? tr("ZENTA Technologies") + QLatin1Char('\n') + notAvailable : postal, this);
    m_addressBlock = new QVBoxLayout;
    m_addressBlock->addSpacerItem(FixedGap());
    m_addressBlock->addWidget(m_addressLabel);
    m_grid->addLayout(m_addressBlock, 1, 0, Qt::AlignTop);

    m_grid->addItem(FixedGap(), 2, 0);

    const QString telephone = InstallValue(aboutboxtexts::kTelephoneValue);
    m_telephoneLabel = new QLabel(tr("Telephone: %1").arg(telephone.isEmpty() ? notAvailable : telephone), this);
    m_grid->addWidget(m_telephoneLabel, 3, 0);

    auto* linkRow = new QHBoxLayout;
    linkRow->setAlignment(Qt::AlignLeft);
    linkRow->addWidget(new QLabel(tr("Contact Support: "), this));
    m_webAddress = ContactSupportAddress();
    m_webLink = new QClickableUrl(this);
    m_webLink->setText(m_webAddress);
    ShowAsLink(*m_webLink);
    connect(m_webLink, QOverload<>::of(&QClickableUrl::clicked), this, &TechSupportPage::on_web_clicked1);
    linkRow->addWidget(m_webLink);
    m_grid->addLayout(linkRow, 4, 0, Qt::AlignLeft);
}

int TechSupportPage::nextId() const
{
    return -1;
}

void TechSupportPage::on_web_clicked1()
{
    LinkmedicQt::openSupportAddress(m_webAddress);
}
