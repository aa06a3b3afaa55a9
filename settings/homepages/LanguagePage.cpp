#include "LanguagePage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CDialogs.h"
#include "CLanguagePacks.h"
#include "CResourceManager.h"
#include "LanguageSetup.h"
#include "SettingsStore.h"

#ifndef ZB_MAKER_INTERNET_DOMAIN
#error "ZB_MAKER_INTERNET_DOMAIN comes from the build"
#endif

namespace {

const wchar_t kInstallInformation[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
const wchar_t kLanguageKey[] = L"Software\\ZENTA Technologies\\Language";
const wchar_t kLanguageValue[] = L"LanguageID";
// The product whose language setup choice the drivers' programs, this one among them, start in.
const wchar_t kBoardProduct[] = L"ZENTA Board";
// The first item stores "true" and stands for this language.
const char kEnglishCode[] = "en_US";
const unsigned int kEnglishId = 0x0409;

QString StoredLanguage()
{
    unsigned long status = 0;
    return GetPreferenceString(1, kLanguageKey, kLanguageValue, CAtlString(), status, CAtlString());
}

DWORD StoreLanguage(const QString& code)
{
    return WritePreferenceString(1, kLanguageKey, kLanguageValue, CAtlString(code.toLocal8Bit().constData()),
                                 CAtlString());
}

}  // namespace

void Ui_Language::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("Language"));
    page->resize(550, 450);
    page->setFont(QFont(QStringLiteral("Sans Serif"), 9));
    vboxLayout = new QVBoxLayout(page);
    vboxLayout->setSpacing(6);
    vboxLayout->setContentsMargins(9, 9, 9, 9);
    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    vboxLayout->addWidget(label);
    hboxLayout = new QHBoxLayout();
    hboxLayout->setSpacing(6);
    comboBox = new QComboBox(page);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    hboxLayout->addWidget(comboBox);
    pushButton = new QPushButton(page);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    hboxLayout->addWidget(pushButton);
    vboxLayout->addLayout(hboxLayout);
    hboxLayout1 = new QHBoxLayout();
    hboxLayout1->setObjectName(QStringLiteral("hboxLayout1"));
    helpButton = new QPushButton(page);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    hboxLayout1->addWidget(helpButton);
    spacerItem = new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum);
    hboxLayout1->addItem(spacerItem);
    okButton = new QPushButton(page);
    okButton->setObjectName(QStringLiteral("okButton"));
    hboxLayout1->addWidget(okButton);
    cancelButton = new QPushButton(page);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    hboxLayout1->addWidget(cancelButton);
    vboxLayout->addLayout(hboxLayout1);
    spacerItem1 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    vboxLayout->addItem(spacerItem1);
}

Language::Language(QWidget* parent)
    : CPage(parent),
      m_applicationName(QCoreApplication::applicationName()),
      m_organizationName(QCoreApplication::organizationName()),
      m_organizationDomain(QCoreApplication::organizationDomain()),
      m_quillonApplicationName(QStringLiteral("ZENTA Quillon")),
      m_quillonOrganizationName(QStringLiteral("ZENTA Technologies")),
      m_quillonOrganizationDomain(QStringLiteral(ZB_MAKER_INTERNET_DOMAIN))
{
    m_nResourceID = 2;
    ui.setupUi(this);
    RetranslateUI();
    ui.label->setWordWrap(true);
    setMaximumSize(size());
    setMinimumSize(size());
    connect(ui.pushButton, &QPushButton::clicked, this, &Language::onUpdateLanguages);
    connect(ui.helpButton, &QPushButton::clicked, this, &Language::on_helpButton_clicked);
    connect(ui.comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Language::on_comboBox_currentIndexChanged);
    refreshLanguageList(true);
}

Language::~Language() = default;

void Language::RetranslateUI()
{
    ui.helpButton->hide();
    ui.okButton->hide();
    ui.cancelButton->hide();
    setWindowTitle(ResourceText(11));
    ui.label->setText(ResourceText(2051));
    ui.pushButton->setText(ResourceText(2050));
    ui.helpButton->setText(ResourceText(2000));
    ui.okButton->setText(ResourceText(2001));
    ui.cancelButton->setText(ResourceText(2002));
    ui.label->setBuddy(ui.comboBox);
}

void Language::refreshLanguageList(bool native)
{
    m_refreshing = true;
    unsigned long status = 0;
    QDir folder(GetPreferenceString(0, kInstallInformation, L"Drivers Directory", L".", status, CAtlString()));
    if (folder.exists(QStringLiteral("Languages")))
        folder.setPath(folder.filePath(QStringLiteral("Languages")));
    ui.comboBox->clear();
    ui.comboBox->addItem(ResourceText(2053), true);
    m_languages.reset(new CLanguagePacks(folder));
    if (m_languages->read(folder.filePath(QStringLiteral("languages.xml")))) {
        QString chosen = StoredLanguage();
        if (chosen.isEmpty()) {
            fakeQuillonApp();
            chosen = StoredLanguage();
            restoreAppSettings();
        }
        for (const CLanguageEntry& entry : m_languages->languages()) {
            if (entry.getInstalled())
                ui.comboBox->addItem(native ? entry.getNativeName() : entry.getEnglishName(), entry.getCode());
        }
        if (!chosen.isEmpty()) {
            int found = -1;
            for (int i = 0; i < ui.comboBox->count() && found < 0; ++i) {
                if (ui.comboBox->itemData(i).toString() == chosen)
                    found = i;
            }
            ui.comboBox->setCurrentIndex(found);
        }
    }
    m_refreshing = false;
}

void Language::on_comboBox_currentIndexChanged(int)
{
    if (m_refreshing)
        return;
    m_bChanged = true;
    Q_EMIT SettingsChanged(false);
}

bool Language::SaveChanges()
{
    if (m_bChanged && ui.comboBox->currentIndex() >= 0)
        setDefaultLanguage(ui.comboBox->itemData(ui.comboBox->currentIndex(), Qt::UserRole).toString());
    return true;
}

void Language::setDefaultLanguage(const QString& code)
{
    StoreLanguage(code);
    fakeQuillonApp();
    const DWORD written = StoreLanguage(code);
    restoreAppSettings();
    // The next start reads the language setup's id: without it the choice is not stored whole.
    const bool setup = StoreLanguageInLanguageSetup(kBoardProduct, LanguageId(code));
    if (written == 0 && setup)
        CDialogs::Current().Information(this, ResourceText(11), ResourceText(2055), QMessageBox::Ok);
}

unsigned int Language::LanguageId(const QString& code) const
{
    const QString wanted = code == QLatin1String("true") ? QLatin1String(kEnglishCode) : code;
    if (m_languages) {
        for (const CLanguageEntry& entry : m_languages->languages())
            if (entry.getCode() == wanted && entry.getID() > 0)
                return static_cast<unsigned int>(entry.getID());
    }
    return kEnglishId;
}

void Language::fakeQuillonApp()
{
    QCoreApplication::setOrganizationName(m_quillonOrganizationName);
    QCoreApplication::setOrganizationDomain(m_quillonOrganizationDomain);
    QCoreApplication::setApplicationName(m_quillonApplicationName);
}

void Language::restoreAppSettings()
{
    QCoreApplication::setOrganizationName(m_organizationName);
    QCoreApplication::setOrganizationDomain(m_organizationDomain);
    QCoreApplication::setApplicationName(m_applicationName);
}

void Language::onUpdateLanguages()
{
}

void Language::on_helpButton_clicked()
{
}
