#include "AboutTabWidgetImpl.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

#include "AboutBoxTexts.h"
#include "AboutBoxUtil.h"
#include "CZENTALanguageSettingsCache.h"
#include "QClickableUrlImpl.h"
#include "SettingsStore.h"

namespace {

QString Text(const char* source)
{
    return QCoreApplication::translate(aboutboxtexts::kContext, source);
}

// A value of the installation's information; empty when absent.
QString InstallValue(const wchar_t* valueName)
{
    unsigned long status = 0;
    const CAtlString value = GetPreferenceString(0, aboutboxtexts::kInstallInformationKey, valueName, CAtlString(),
                                                 status, aboutboxtexts::kDomain);
    return value.IsEmpty() ? QString() : QString(value);
}

// A vertical gap of the pages.
QSpacerItem* VerticalGap(int height)
{
    return new QSpacerItem(10, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

}  // namespace

AboutTabWidget::AboutTabWidget(QString appTitle, QWidget* caller) : m_caller(caller), m_appTitle(appTitle)
{
    init(appTitle);
    m_docFolder = InstallValue(aboutboxtexts::kDocumentationValue);
}

AboutTabWidget::~AboutTabWidget()
{
    // A header no setup placed belongs to no widget yet.
    if (m_headerGrid && !m_headerGrid->parent())
        delete m_headerGrid;
}

void AboutTabWidget::init(QString title)
{
    m_footerText = Text(aboutboxtexts::kFooter);
    if (title.isEmpty())
        return;

    m_iconLabel = new QLabel(this);
    if (m_caller)
        m_iconLabel->setPixmap(m_caller->windowIcon().pixmap(40, 40, QIcon::Normal, QIcon::Off));
    m_iconLabel->setFixedSize(40, 40);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setFont(QFont(QStringLiteral("Times"), 16, 75, false));
    m_titleLabel->setText(title);
    m_titleLabel->setMinimumWidth(300);

    m_descriptionLabel = new QLabel(this);
    m_descriptionLabel->setWordWrap(true);
    m_descriptionLabel->setMinimumWidth(300);

    m_textColumn = new QVBoxLayout();
    m_textColumn->addWidget(m_titleLabel);
    m_textColumn->addSpacerItem(new QSpacerItem(100, 2, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_textColumn->addWidget(m_descriptionLabel);
    m_textColumn->addStretch();

    m_headerGrid = new QGridLayout();
    m_headerGrid->setHorizontalSpacing(15);
    m_headerGrid->addWidget(m_iconLabel, 0, 0, Qt::AlignTop);
    m_headerGrid->addLayout(m_textColumn, 0, 1, Qt::AlignTop);

    m_footerLabel = new QLabel(this);
    m_footerLabel->setWordWrap(true);
    m_footerLabel->setFrameShape(QFrame::StyledPanel);
    m_footerLabel->setText(m_footerText);
    m_footerLabel->setAlignment(Qt::AlignLeft);
}

void AboutTabWidget::descriptionSetup(QString description)
{
    auto* box = new QVBoxLayout(this);
    if (!m_headerGrid)
        return;
    m_descriptionLabel->setText(description);
    box->addLayout(m_headerGrid);
    box->addWidget(m_footerLabel);
}

void AboutTabWidget::licenseSetup(QString errorTitle)
{
    auto* edit = new QTextEdit(this);
    edit->setMinimumHeight(300);
    displayFile(QStringLiteral("License"), QStringLiteral("txt"), edit, errorTitle);
    edit->setWordWrapMode(QTextOption::WordWrap);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    auto* box = new QVBoxLayout(this);
    box->addWidget(edit);
}

void AboutTabWidget::intellectSetup(QString errorTitle)
{
    if (m_descriptionLabel)
        m_descriptionLabel->setText(Text(aboutboxtexts::kCopyright).arg(CAboutBoxUtil::getBuildDate().right(4)));
    auto* edit = new QTextEdit(this);
    edit->setMinimumHeight(180);
    if (m_docFolder.contains(QLatin1String("Quillon"), Qt::CaseSensitive))
        displayFile(QStringLiteral("IntellectualProperty"), QStringLiteral("txt"), edit, errorTitle);
    else
        displayFile(QStringLiteral("DriversIntellectualProperty"), QStringLiteral("txt"), edit, errorTitle);

    auto* box = new QVBoxLayout(this);
    if (m_headerGrid)
        box->addLayout(m_headerGrid);
    box->addSpacerItem(VerticalGap(10));
    box->addWidget(edit);
    box->addSpacerItem(VerticalGap(5));
    if (m_footerLabel)
        box->addWidget(m_footerLabel);
}

void AboutTabWidget::technicalSetup()
{
    const QString notAvailable = Text(aboutboxtexts::kNotAvailable);
    if (m_descriptionLabel)
        m_descriptionLabel->setText(Text(aboutboxtexts::kVersion) + CAboutBoxUtil::getBuildVersionNumber() +
                                    QStringLiteral("   ") + CAboutBoxUtil::getBuildDate());

    const QString postal = InstallValue(aboutboxtexts::kPostalAddressValue);
    auto* address = new QLabel(postal.isEmpty() ? Text(aboutboxtexts::kMakerName) + QLatin1Char('\n') + notAvailable
                                                : postal,
                               this);
    address->setObjectName(QStringLiteral("addressLabel"));
    const QString telephone = InstallValue(aboutboxtexts::kTelephoneValue);
    auto* phone = new QLabel(Text(aboutboxtexts::kTelephone).arg(telephone.isEmpty() ? notAvailable : telephone), this);
    phone->setObjectName(QStringLiteral("phoneLabel"));

    auto* linkRow = new QHBoxLayout();
    linkRow->setAlignment(Qt::AlignLeft);
    linkRow->addWidget(new QLabel(Text(aboutboxtexts::kContactSupport), this));
    const QString web = InstallValue(aboutboxtexts::kWebAddressValue);
    if (web.isEmpty()) {
        // Without an address there is nothing to open: plain text, not a link.
        linkRow->addWidget(new QLabel(notAvailable, this));
    } else {
        auto* link = new aboutbox::QClickableUrl(this);
        link->setText(web);
        connect(link, &aboutbox::QClickableUrl::clicked, link, &aboutbox::QClickableUrl::weblinkclicked);
        linkRow->addWidget(link);
    }

    auto* contact = new QGridLayout();
    contact->setHorizontalSpacing(5);
    contact->addWidget(phone, 0, 0);
    contact->addLayout(linkRow, 1, 0, Qt::AlignLeft);

    auto* block = new QVBoxLayout();
    block->addWidget(address);
    block->addSpacerItem(VerticalGap(5));
    block->addLayout(contact);

    auto* indent = new QLabel(this);
    indent->setFixedSize(40, 40);
    auto* aligned = new QGridLayout();
    aligned->setHorizontalSpacing(15);
    aligned->addWidget(indent, 0, 0);
    aligned->addLayout(block, 0, 1);

    auto* box = new QVBoxLayout(this);
    if (m_headerGrid)
        box->addLayout(m_headerGrid);
    box->addSpacerItem(VerticalGap(30));
    box->addLayout(aligned);
    box->addStretch();
    if (m_footerLabel)
        box->addWidget(m_footerLabel);
}

void AboutTabWidget::displayFile(QString name, QString extension, QTextEdit* edit, QString errorTitle)
{
    const QString locale =
        CZENTALanguageSettingsCache::GetInstance(CAtlString())->GetCurrentUserLanguageLocaleCode();
    const QString pattern = QStringLiteral("%1/%2/%3.%4");
    const QString english = QStringLiteral("en_US");
    QString path = pattern.arg(m_docFolder, locale.isEmpty() ? english : locale, name, extension);
    if (!locale.isEmpty() && !QFile::exists(path))
        path = pattern.arg(m_docFolder, english, name, extension);
    if (!QFile::exists(path))
        return;

    QFile file(path);
    QString text;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        text = stream.readAll();
    } else {
        QMessageBox::warning(this, errorTitle, Text(aboutboxtexts::kCannotRead) + path, QMessageBox::Ok);
    }
    edit->setPlainText(text);
    edit->setReadOnly(true);
}

void AboutTabWidget::setAppTitleQStr(const QString& title)
{
    if (!title.isEmpty())
        m_appTitle = title;
}

void AboutTabWidget::setAppInstallPath(const QString& path)
{
    if (!path.isEmpty())
        m_docFolder = path;
}

bool AboutTabWidget::licensesFolderExistsInRegistry(QString&)
{
    return false;
}
