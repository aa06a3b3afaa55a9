#include "SupportPages.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "AppInfoHelper.h"
#include "CAppLauncher.h"
#include "CBoardSettingsHelper.h"
#include "CBoardToolsLauncher.h"
#include "CDialogs.h"
#include "CResourceManager.h"
#include "CZENTALanguageSettingsCache.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"
#include "QClickableUrl.h"
#include "QFlatButton.h"
#include "SettingsStore.h"
#include "UsageTrackingHelper.h"

namespace {
const int kButtonSize = 61;
const int kFormButtonSize = 55;
const int kFormIconSize = 48;
const int kLabelPixels = 11;
const int kSupportArea = 275;
const int kHelpEvent = 105;
const int kToolEvent = 104;
const int kDocumentEvent = 148;
const int kWebEvent = 149;
const wchar_t kInstallInformation[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";

void ReportWeb(const QString& address)
{
    UsageTrackingCreateEvent(kSupportArea, 1, kWebEvent, CAtlString(address));
}

// Opens the web page through the desktop and reports it; without an address nothing opens.
void OpenWebPage(const QString& address)
{
    if (address.isEmpty())
        return;
    CSupportResourcesPage::LaunchWebBrowser(address);
    ReportWeb(address);
}

QString ContactAddress()
{
    return ResourceText(227);
}

QString TrainingAddress()
{
    return GetSupportPage("/training");
}

void ReportTool(const wchar_t* entry)
{
    UsageTrackingCreateEvent(kSupportArea, 1, kToolEvent, CAtlString(entry));
}

// The form's 8-point link font, underlined, of that weight.
QFont FormFont(bool bold)
{
    QFont font(QStringLiteral("MS Shell Dlg 2"), 8);
    font.setBold(bold);
    font.setWeight(bold ? 75 : 50);
    font.setUnderline(true);
    return font;
}

// The font with an 11-pixel size.
QFont Pixels11(QFont font)
{
    font.setPixelSize(kLabelPixels);
    return font;
}

void ApplyFont(const QFont& font, std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        widget->setFont(font);
}

// A form's outer layout: vertical, margins 11, spacing 6.
QVBoxLayout* FormLayout(QWidget* page, const char* name, int width, int height)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QString::fromLatin1(name));
    page->resize(width, height);
    page->setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
    QVBoxLayout* layout = new QVBoxLayout(page);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    return layout;
}

template <class Widget>
Widget* Named(QWidget* parent, const char* name)
{
    Widget* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* FlatButton(QWidget* parent, const char* name)
{
    QPushButton* button = Named<QFlatButton>(parent, name);
    button->setMinimumSize(kFormButtonSize, kFormButtonSize);
    button->setMaximumSize(kFormButtonSize, kFormButtonSize);
    button->setIconSize(QSize(kFormIconSize, kFormIconSize));
    return button;
}

// A picture button's tooltip is the text of the link beside it.
void NameButtons(std::initializer_list<QPair<QPushButton*, QClickableUrl*>> pairs)
{
    for (const auto& pair : pairs)
        pair.first->setToolTip(pair.second->text());
}

QClickableUrl* Link(QWidget* parent, const char* name, const QFont& font)
{
    QClickableUrl* link = Named<QClickableUrl>(parent, name);
    link->setFont(font);
    return link;
}

// The link followed by a 40 x 20 expanding spacer.
// A link with a horizontally expanding spacer after it; a spacer of no height lets a row whose link
// is hidden take no room.
QHBoxLayout* LinkRow(QWidget* link, int spacerHeight = 20)
{
    QHBoxLayout* row = new QHBoxLayout;
    row->addWidget(link);
    row->addItem(new QSpacerItem(40, spacerHeight, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

void FixButtons(std::initializer_list<QPushButton*> buttons)
{
    for (QPushButton* button : buttons) {
        button->setMinimumSize(kButtonSize, kButtonSize);
        button->setMaximumSize(kButtonSize, kButtonSize);
        button->setIconSize(QSize(kButtonSize, kButtonSize));
    }
}

// Tab goes from each widget to the next, in the order given.
void ChainTabOrder(std::initializer_list<QWidget*> order)
{
    for (auto next = order.begin() + 1; next < order.end(); ++next)
        QWidget::setTabOrder(*(next - 1), *next);
}

void Translate(QWidget* page, const char* context, const char* title)
{
    page->setWindowTitle(QApplication::translate(context, title, nullptr));
}

// The user's interface language; none without a cache.
QString UserLanguage()
{
    CZENTALanguageSettingsCache* cache = CZENTALanguageSettingsCache::GetInstance(CAtlString());
    return cache ? QString(cache->GetCurrentUserLanguageLocaleCode()) : QString();
}
}  // namespace

CHomePage::CHomePage(int resourceID, QWidget* parent) : CPage(parent)
{
    m_nResourceID = resourceID;
}

CSupportPage::CSupportPage(int resourceID, QWidget* parent) : CHomePage(resourceID, parent)
{
}

void CSupportPage::LaunchHelp()
{
    zbsettings::ShowOnlineHelp(CAtlString("CPTunewell.htm"));
    UsageTrackingCreateEvent(kSupportArea, 1, kHelpEvent, 1);
}

// --- The hub ---

void Ui_CSupportMainPageClass::setupUi(QWidget* page)
{
    QVBoxLayout* layout = FormLayout(page, "CSupportMainPageClass", 550, 474);
    QGridLayout* grid = new QGridLayout;
    grid->setSpacing(20);
    const QFont font = FormFont(false);
    contactPushButton = FlatButton(page, "contactPushButton");
    resourcesPushButton = FlatButton(page, "resourcesPushButton");
    aboutPushButton = FlatButton(page, "aboutPushButton");
    toolsPushButton = FlatButton(page, "toolsPushButton");
    contactsLabel = Link(page, "contactsLabel", font);
    resourcesLabel = Link(page, "resourcesLabel", font);
    aboutLabel = Link(page, "aboutLabel", font);
    toolsLabel = Link(page, "toolsLabel", font);
    const QPair<QPushButton*, QClickableUrl*> rows[] = {{contactPushButton, contactsLabel},
                                                        {resourcesPushButton, resourcesLabel},
                                                        {aboutPushButton, aboutLabel},
                                                        {toolsPushButton, toolsLabel}};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(rows[row].first, row, 0);
        grid->addLayout(LinkRow(rows[row].second), row, 1);
    }
    layout->addLayout(grid);
    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void Ui_CSupportMainPageClass::retranslateUi(QWidget* page)
{
    Translate(page, "CSupportMainPageClass", "CSupportMainPage");
}

CSupportMainPage::CSupportMainPage(QWidget* parent) : CSupportPage(5, parent)
{
    ui.setupUi(this);
    RetranslateUI();
    SetControlSize();
    SetupAccessibilityDetails();
    AdjustLabelsFont();
    m_children = ChildPages();
}

void CSupportMainPage::RetranslateUI()
{
    ui.contactsLabel->setText(ResourceText(224));
    ui.resourcesLabel->setText(ResourceText(222));
    ui.aboutLabel->setText(ResourceText(223));
    ui.toolsLabel->setText(ResourceText(221));
    ui.contactPushButton->setIcon(ResourceIcon(276));
    ui.resourcesPushButton->setIcon(ResourceIcon(277));
    ui.aboutPushButton->setIcon(ResourceIcon(275));
    ui.toolsPushButton->setIcon(ResourceIcon(278));
    NameButtons({{ui.contactPushButton, ui.contactsLabel},
                 {ui.resourcesPushButton, ui.resourcesLabel},
                 {ui.aboutPushButton, ui.aboutLabel},
                 {ui.toolsPushButton, ui.toolsLabel}});
}

void CSupportMainPage::SetControlSize()
{
    FixButtons({ui.contactPushButton, ui.resourcesPushButton, ui.aboutPushButton, ui.toolsPushButton});
}

void CSupportMainPage::SetupAccessibilityDetails()
{
    ui.contactsLabel->setBuddy(ui.contactPushButton);
    ui.resourcesLabel->setBuddy(ui.resourcesPushButton);
    ui.aboutLabel->setBuddy(ui.aboutPushButton);
    ui.toolsLabel->setBuddy(ui.toolsPushButton);
    ChainTabOrder({ui.contactPushButton, ui.contactsLabel, ui.resourcesPushButton, ui.resourcesLabel,
                   ui.aboutPushButton, ui.aboutLabel, ui.toolsPushButton, ui.toolsLabel});
}

void CSupportMainPage::AdjustLabelsFont()
{
    ApplyFont(Pixels11(ui.contactsLabel->font()), {ui.contactsLabel, ui.resourcesLabel, ui.aboutLabel, ui.toolsLabel});
}

// --- Contacts ---

void Ui_CSupportContactsPageClass::setupUi(QWidget* page)
{
    QVBoxLayout* layout = FormLayout(page, "CSupportContactsPageClass", 550, 484);
    addressLabel = Named<QLabel>(page, "addressLabel");
    addressLabel->setWordWrap(true);
    layout->addWidget(addressLabel);
    gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    phoneLabel = Named<QLabel>(page, "phoneLabel");
    canadaPhoneLabel = Named<QLabel>(page, "canadaPhoneLabel");
    outsidePhoneLabel = Named<QLabel>(page, "outsidePhoneLabel");
    faxLabel = Named<QLabel>(page, "faxLabel");
    faxInfoLabel = Named<QLabel>(page, "faxInfoLabel");
    label_2 = Named<QLabel>(page, "label_2");
    label_2->setMinimumSize(0, 10);
    label_2->setMaximumSize(16777215, 10);
    gridLayout->addWidget(phoneLabel, 0, 0);
    gridLayout->addWidget(canadaPhoneLabel, 0, 1);
    gridLayout->addWidget(outsidePhoneLabel, 1, 1);
    gridLayout->addWidget(faxLabel, 2, 0);
    gridLayout->addWidget(faxInfoLabel, 2, 1);
    gridLayout->addWidget(label_2, 3, 1);
    layout->addLayout(gridLayout);
    contactLinks = Named<QFrame>(page, "contactLinks");
    contactLinks->setFrameShape(QFrame::NoFrame);
    contactLinks->setFrameShadow(QFrame::Plain);
    layout->addWidget(contactLinks);
    layout->addStretch(1);
    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void Ui_CSupportContactsPageClass::retranslateUi(QWidget* page)
{
    Translate(page, "CSupportContactsPageClass", "CSupportContactsPage");
}

CSupportContactsPage::CSupportContactsPage(QWidget* parent) : CSupportPage(6, parent)
{
    m_bModal = false;
    ui.setupUi(this);
    // Rows of the form that get no text would only push the contact rows down.
    for (QLabel* empty : {ui.phoneLabel, ui.canadaPhoneLabel, ui.outsidePhoneLabel, ui.faxLabel, ui.faxInfoLabel})
        empty->hide();
    RetranslateUI();
    AdjustStaticFontLabels();
    AddContactLinks();
}

void CSupportContactsPage::RetranslateUI()
{
    const QString address = ResourceText(248);
    ui.addressLabel->setText(address);
    ui.addressLabel->setHidden(address.isEmpty());
}

void CSupportContactsPage::AddContactLinks()
{
    QGridLayout* grid = new QGridLayout(ui.contactLinks);
    grid->setContentsMargins(0, 0, 0, 0);
    m_phoneText = new QLabel(ResourceText(249) + QLatin1Char(' ') + OrNotAvailable(ResourceText(238)), ui.contactLinks);
    SetLabelFont(m_phoneText);
    grid->addWidget(m_phoneText, 0, 0);

    QHBoxLayout* row = new QHBoxLayout;
    row->setAlignment(Qt::AlignLeft);
    QLabel* caption = new QLabel(ResourceText(224) + QLatin1Char(':'), ui.contactLinks);
    SetLabelFont(caption);
    row->addWidget(caption);
    m_contactLink = new QClickableUrl(this);
    m_contactLink->setObjectName(QStringLiteral("contactLink"));
    const QString address = ResourceText(227);
    m_contactLink->setText(OrNotAvailable(address));
    m_contactLink->setEnabled(!address.isEmpty());
    m_contactLink->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font = m_contactLink->font();
    font.setPixelSize(kLabelPixels);
    font.setBold(true);
    // Only an address reads as a link; the placeholder leads nowhere.
    font.setUnderline(!address.isEmpty());
    m_contactLink->setFont(font);
    row->addWidget(m_contactLink);
    grid->addLayout(row, 1, 0, Qt::AlignLeft);
    connect(m_contactLink, QOverload<>::of(&QClickableUrl::clicked), this, &CSupportContactsPage::onContactLinksClicked);
}

void CSupportContactsPage::onContactLinksClicked()
{
    OpenWebPage(ResourceText(227));
}

void CSupportContactsPage::AdjustLabelFont(QLabel* label)
{
    label->setFont(Pixels11(label->font()));
}

void CSupportContactsPage::AdjustStaticFontLabels()
{
    AdjustLabelFont(ui.addressLabel);
    AdjustLabelFont(ui.label_2);
}

void CSupportContactsPage::SetLabelFont(QLabel* label)
{
    QFont font = label->font();
    font.setFamily(QStringLiteral("MS Shell Dlg 2"));
    font.setPixelSize(kLabelPixels);
    font.setWeight(50);
    label->setFont(font);
    AdjustLabelFont(label);
}

// --- Resources ---

void Ui_CSupportResourcesPageClass::setupUi(QWidget* page)
{
    QVBoxLayout* layout = FormLayout(page, "CSupportResourcesPageClass", 550, 484);
    const QFont font = FormFont(true);
    helpCenterLabel = Link(page, "helpCenterLabel", font);
    onlineSupportLabel = Link(page, "onlineSupportLabel", font);
    trainingLabel = Link(page, "trainingLabel", font);
    educationSolutionsLabel = Link(page, "educationSolutionsLabel", font);
    for (QWidget* link : {static_cast<QWidget*>(helpCenterLabel), static_cast<QWidget*>(onlineSupportLabel),
                          static_cast<QWidget*>(trainingLabel), static_cast<QWidget*>(educationSolutionsLabel)})
        layout->addLayout(LinkRow(link));
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void Ui_CSupportResourcesPageClass::retranslateUi(QWidget* page)
{
    Translate(page, "CSupportResourcesPageClass", "CSupportResourcesPage");
}

CSupportResourcesPage::CSupportResourcesPage(QWidget* parent) : CSupportPage(7, parent)
{
    ui.setupUi(this);
    RetranslateUI();
    AdjustLabelsFont();
}

void CSupportResourcesPage::RetranslateUI()
{
    ui.helpCenterLabel->setText(ResourceText(232));
    ui.onlineSupportLabel->setText(ResourceText(235));
    ui.trainingLabel->setText(ResourceText(236));
    ui.educationSolutionsLabel->setText(ResourceText(237));
    // A page the installation gives no address for has no link.
    ui.onlineSupportLabel->setHidden(ContactAddress().isEmpty());
    ui.trainingLabel->setHidden(TrainingAddress().isEmpty());
    ui.educationSolutionsLabel->setHidden(GetEducationAddress().IsEmpty());
}

void CSupportResourcesPage::AdjustLabelsFont()
{
    QFont font = Pixels11(ui.helpCenterLabel->font());
    font.setBold(false);
    ApplyFont(font, {ui.helpCenterLabel, ui.onlineSupportLabel, ui.trainingLabel, ui.educationSolutionsLabel});
}

void CSupportResourcesPage::LaunchWebBrowser(QString address)
{
    zbsettings::ShowWebPage(address);
}

void CSupportResourcesPage::on_helpCenterLabel_clicked()
{
    zbsettings::ShowOnlineHelp(CAtlString());
    ReportWeb(QStringLiteral("Default OnlineHelp URL (Initiated from Support-Resources-Help-Center)"));
}

void CSupportResourcesPage::on_onlineSupportLabel_clicked()
{
    OpenWebPage(ContactAddress());
}

void CSupportResourcesPage::on_trainingLabel_clicked()
{
    OpenWebPage(TrainingAddress());
}

void CSupportResourcesPage::on_educationSolutionsLabel_clicked()
{
    OpenWebPage(GetEducationAddress());
}

// --- About ---

void Ui_CSupportAboutPageClass::setupUi(QWidget* page)
{
    QVBoxLayout* layout = FormLayout(page, "CSupportAboutPageClass", 569, 484);
    const QFont link = FormFont(true);
    legalLabel = Link(page, "legalLabel", link);
    intellectualLabel = Link(page, "intellectualLabel", link);
    layout->addWidget(legalLabel);
    layout->addWidget(intellectualLabel);
    layout->addItem(new QSpacerItem(20, 16, QSizePolicy::Fixed, QSizePolicy::Fixed));
    versionInfoLabel = Named<QLabel>(page, "versionInfoLabel");
    versionInfoLabel->setFont(FormFont(false));
    versionLabel2 = Named<QLabel>(page, "versionLabel2");
    layout->addWidget(versionInfoLabel);
    layout->addWidget(versionLabel2);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Fixed, QSizePolicy::Fixed));
    CEPText0 = Named<QLabel>(page, "CEPText0");
    CEPText1 = Named<QLabel>(page, "CEPText1");
    CEPText2 = Named<QLabel>(page, "CEPText2");
    CEPText3 = Named<QLabel>(page, "CEPText3");
    CEPText0->setFont(versionInfoLabel->font());
    for (QLabel* text : {CEPText1, CEPText2, CEPText3})
        text->setWordWrap(true);
    for (QLabel* text : {CEPText0, CEPText1, CEPText2, CEPText3})
        layout->addWidget(text);
    layout->addItem(new QSpacerItem(20, 7, QSizePolicy::Fixed, QSizePolicy::Fixed));
    ParticipateCheckBox = Named<QCheckBox>(page, "ParticipateCheckBox");
    layout->addWidget(ParticipateCheckBox);
    layout->addStretch(1);
    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void Ui_CSupportAboutPageClass::retranslateUi(QWidget* page)
{
    Translate(page, "CSupportAboutPageClass", "CSupportAboutPage");
}

CSupportAboutPage::CSupportAboutPage(QWidget* parent) : CSupportPage(8, parent)
{
    ui.setupUi(this);
    RetranslateUI();
    AdjustLabelsFont();
}

void CSupportAboutPage::RetranslateUI()
{
    ui.legalLabel->setText(ResourceText(230));
    ui.intellectualLabel->setText(ResourceText(231));
    ui.versionInfoLabel->setText(ResourceText(229));
    QString versions = QStringLiteral("%1%2").arg(ResourceText(88), OrNotAvailable(GetDriverInstallVersion()));
    const auto line = [&](int label, const CAtlString& version) {
        versions = QStringLiteral("%1\n%2%3").arg(versions, ResourceText(label), QString(version));
    };
    line(89, GetQuillonInstallVersion());
    if (IsAssembloInstallation())
        line(90, OrNotAvailable(GetAssembloInstallVersion()));
    if (IsHubKR470())
        line(91, GetZENTAHubKR470Version());
    const CAtlString table = GetZENTATableSoftwareVersion();
    if (!table.IsEmpty())
        line(92, table);
    ui.versionLabel2->setText(versions);
    ui.ParticipateCheckBox->hide();
}

void CSupportAboutPage::AdjustLabelsFont()
{
    ApplyFont(Pixels11(ui.legalLabel->font()), {ui.legalLabel, ui.intellectualLabel});
    ApplyFont(Pixels11(ui.versionInfoLabel->font()), {ui.versionInfoLabel, ui.CEPText0});
    QFont plain = Pixels11(ui.versionLabel2->font());
    plain.setBold(false);
    ApplyFont(plain, {ui.versionLabel2, ui.CEPText1, ui.CEPText2, ui.CEPText3, ui.ParticipateCheckBox});
}

QString CSupportAboutPage::GetFilePath(QString name, QString extension)
{
    return GetFilePath(name, extension, UserLanguage());
}

QString CSupportAboutPage::GetFilePath(QString name, QString extension, QString language)
{
    if (language.isEmpty() || language == QLatin1String("en_CA"))
        language = QStringLiteral("en_US");
    unsigned long status = 0;
    const QString folder = GetPreferenceString(0, kInstallInformation, L"Documentation", CAtlString(), status, CAtlString());
    const QString path = QStringLiteral("%1/%2/%3.%4").arg(folder, language, name, extension);
    if (QFile::exists(path))
        return path;
    return QStringLiteral("%1/en_US/%2.%3").arg(folder, name, extension);
}

bool CSupportAboutPage::displayFile(QString path, bool showError)
{
    const bool opened = QFile::exists(path) && CAppLauncher::OpenPDFViewer(CAtlString(path.toLocal8Bit().constData()));
    if (!opened && showError)
        ShowNotOpened(path);
    return opened;
}

void CSupportAboutPage::ShowNotOpened(const QString& path)
{
    CDialogs::Current().Information(this, ResourceText(10), ResourceText(2005) + QLatin1Char('\n') + path);
}

void CSupportAboutPage::OpenDocument(const QString& name)
{
    const QString pdf = GetFilePath(name, QStringLiteral("pdf"));
    QString path = pdf;
    if (!displayFile(path, false)) {
        path = GetFilePath(name, QStringLiteral("txt"));
        if (!displayFile(path, false)) {
            // A document that is there and did not open had no viewer to open it.
            if (QFile::exists(pdf) || QFile::exists(path))
                zbsettings::ReportNoDocumentViewer();
            ShowNotOpened(path);
        }
    }
    UsageTrackingCreateEvent(kSupportArea, 1, kDocumentEvent, CAtlString(path));
}

void CSupportAboutPage::on_legalLabel_clicked()
{
    OpenDocument(QStringLiteral("License"));
}

void CSupportAboutPage::on_intellectualLabel_clicked()
{
    OpenDocument(GetIntellectualPropertyFileName());
}

void CSupportAboutPage::on_ParticipateCheckBox_clicked(bool bChecked)
{
    Q_EMIT MessageToMain(12, QVariant(bChecked));
}

// --- Tools ---

void Ui_CSupportToolsPageClass::setupUi(QWidget* page)
{
    QVBoxLayout* layout = FormLayout(page, "CSupportToolsPageClass", 550, 474);
    QGridLayout* grid = new QGridLayout;
    grid->setSpacing(20);
    const QFont font = FormFont(false);
    diagnosticsButton = FlatButton(page, "diagnosticsButton");
    updateButton = FlatButton(page, "updateButton");
    supportSessionButton = FlatButton(page, "supportSessionButton");
    diagnosticsLabel = Link(page, "diagnosticsLabel", font);
    SendLabel = Link(page, "SendLabel", font);
    USBConfig = Link(page, "USBConfig", font);
    VideoToUSBMappingLabel = Link(page, "VideoToUSBMappingLabel", font);
    updatesLabel = Link(page, "updatesLabel", font);
    supportSessionLabel = Link(page, "supportSessionLabel", font);
    QVBoxLayout* column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setContentsMargins(0, 0, 0, 0);
    // The shown links stay centred beside the button, as on the hub, whichever of them are hidden.
    column->addStretch(1);
    for (QWidget* link : {static_cast<QWidget*>(diagnosticsLabel), static_cast<QWidget*>(SendLabel),
                          static_cast<QWidget*>(USBConfig), static_cast<QWidget*>(VideoToUSBMappingLabel)})
        column->addLayout(LinkRow(link, 0));
    column->addStretch(1);
    grid->addWidget(diagnosticsButton, 0, 0);
    grid->addLayout(column, 0, 1);
    grid->addWidget(updateButton, 1, 0);
    grid->addLayout(LinkRow(updatesLabel), 1, 1);
    grid->addWidget(supportSessionButton, 2, 0);
    grid->addLayout(LinkRow(supportSessionLabel), 2, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void Ui_CSupportToolsPageClass::retranslateUi(QWidget* page)
{
    Translate(page, "CSupportToolsPageClass", "CSupportToolsPage");
}

CSupportToolsPage::CSupportToolsPage(boost::shared_ptr<CBoardSettingsHelper> bridge, QWidget* parent)
    : CSupportPage(9, parent)
{
    ui.setupUi(this);
    RetranslateUI();
    SetControlSize();
    AdjustAccessibilityDetails();
    AdjustLabelsFont();
    for (QWidget* hidden : {static_cast<QWidget*>(ui.SendLabel), static_cast<QWidget*>(ui.supportSessionButton),
                            static_cast<QWidget*>(ui.supportSessionLabel),
                            static_cast<QWidget*>(ui.VideoToUSBMappingLabel), static_cast<QWidget*>(ui.updatesLabel),
                            static_cast<QWidget*>(ui.updateButton)})
        hidden->hide();
    connect(ui.SendLabel, QOverload<>::of(&QClickableUrl::clicked), this, &CSupportToolsPage::onSendLabelClicked);
    m_bridge = bridge;
    ui.USBConfig->setVisible(ShouldUSBConfigAppear());
    if (!IsQuickmeetEnabled()) {
        ui.supportSessionButton->hide();
        ui.supportSessionLabel->hide();
    }
}

void CSupportToolsPage::RetranslateUI()
{
    ui.diagnosticsLabel->setText(ResourceText(239));
    ui.supportSessionLabel->setText(ResourceText(242));
    ui.USBConfig->setText(ResourceText(255));
    ui.diagnosticsButton->setIcon(ResourceIcon(272));
    ui.supportSessionButton->setIcon(ResourceIcon(274));
    NameButtons({{ui.diagnosticsButton, ui.diagnosticsLabel}, {ui.supportSessionButton, ui.supportSessionLabel}});
}

void CSupportToolsPage::SetControlSize()
{
    FixButtons({ui.diagnosticsButton, ui.updateButton, ui.supportSessionButton});
}

void CSupportToolsPage::AdjustAccessibilityDetails()
{
    ui.diagnosticsLabel->setBuddy(ui.diagnosticsButton);
    ui.updatesLabel->setBuddy(ui.updateButton);
    ui.supportSessionLabel->setBuddy(ui.supportSessionButton);
    ChainTabOrder({ui.diagnosticsButton, ui.diagnosticsLabel, ui.updateButton, ui.updatesLabel,
                   ui.supportSessionButton, ui.supportSessionLabel});
}

void CSupportToolsPage::AdjustLabelsFont()
{
    ApplyFont(Pixels11(ui.diagnosticsLabel->font()), {ui.diagnosticsLabel, ui.supportSessionLabel, ui.USBConfig});
}

void CSupportToolsPage::LaunchWebBrowser(QString address)
{
    zbsettings::ShowWebPage(address);
}

bool CSupportToolsPage::IsZPUInstalled() const
{
    unsigned long status = 0;
    return !GetPreferenceString(0, L"Software\\ZENTA Technologies\\ZENTA Product Update", L"ExePath", CAtlString(),
                                status, CAtlString())
                .IsEmpty();
}

bool CSupportToolsPage::ShouldVideoToUSBMappingAppear() const
{
    if (!m_bridge)
        return false;
    const unsigned char model = static_cast<unsigned char>(m_bridge->getBoardModelNumber());
    return model == 157 || model == 165 || model == 168;
}

void CSupportToolsPage::on_deviceConnected(bool)
{
    ui.VideoToUSBMappingLabel->hide();
}

void CSupportToolsPage::paintEvent(QPaintEvent* event)
{
    ui.USBConfig->setVisible(ShouldUSBConfigAppear());
    CPage::paintEvent(event);
}

void CSupportToolsPage::StartDiagnostics()
{
    zbsettings::StartProgram("diagnostics program",
                             [](CBoardToolsLauncher& launcher) { return launcher.StartZBDiagnostics(false); });
    ReportTool(L"Diagnostics");
}

void CSupportToolsPage::StartUpdater()
{
    zbsettings::StartProgram("product updater", [](CBoardToolsLauncher& launcher) {
        return launcher.StartZENTALiveUpdate(false, CAtlString());
    });
    ReportTool(L"Product Update");
}

void CSupportToolsPage::on_VideoToUSBMappingLabel_clicked()
{
    zbsettings::StartProgram("video-to-USB mapping program",
                             [](CBoardToolsLauncher& launcher) { return launcher.StartVideoToUSB(false); });
    ReportTool(L"Video to USB Mapping");
}

void CSupportToolsPage::onSendLabelClicked()
{
    ReportTool(L"Send Report");
}
