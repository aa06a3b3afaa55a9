#include "CCollaborationPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "CBoardToolsLauncher.h"
#include "CDialogs.h"
#include "CResourceManager.h"
#include "KnownWindowClass.h"
#include "OnlineHelp.h"
#include "SettingsStore.h"
#include "WindowMessages.h"

namespace {

const UINT kConfluoQuitApp = RegisterWindowMessage(L"CONFLUO_QuitApp");

const wchar_t kProductKey[] = L"Software\\ZENTA Technologies\\ZENTA Assemblo";
const wchar_t kFirstVersion[] = L"Version 1.1";
const wchar_t kMobileDeviceManagerKey[] = L"Software\\ZENTA Technologies\\Mobile Device Manager\\1.0";
const wchar_t kRoomName[] = L"AssembloRoomName";
const wchar_t kServer[] = L"AssembloConfluoServer";
const wchar_t kViewPassword[] = L"AssembloConfluoViewPass";
const wchar_t kCreatePassword[] = L"AssembloConfluoCreatePass";
const wchar_t kAutoShare[] = L"ConfluoEnableAutoShare";

QString CurrentVersion()
{
    unsigned long status = 0;
    return GetPreferenceString(0, kProductKey, L"Current Version", kFirstVersion, status, CAtlString());
}

CAtlString VersionKey(const QString& version)
{
    return CAtlString(kProductKey) + L"\\" + CAtlString(version);
}

QString Value(const wchar_t* name)
{
    unsigned long status = 0;
    return GetPreferenceString(0, VersionKey(CurrentVersion()), name, CAtlString(), status, CAtlString());
}

CAtlString Local(const QString& text)
{
    return text.isEmpty() ? CAtlString() : CAtlString(text.toLocal8Bit().constData());
}

struct Values {
    QString room, server, access, creation;

    void WriteUnder(const CAtlString& key) const
    {
        WritePreferenceString(0, key, kRoomName, Local(room), CAtlString());
        WritePreferenceString(0, key, kServer, Local(server), CAtlString());
    }
    void WritePasswordsUnder(const CAtlString& key) const
    {
        WritePreferenceString(0, key, kViewPassword, Local(access), CAtlString());
        WritePreferenceString(0, key, kCreatePassword, Local(creation), CAtlString());
    }
};

QFont PlainFont(int pixels, bool bold)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(false);
    return font;
}

}  // namespace

void Ui_CCollaborationPageClass::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("CCollaborationPageClass"));
    hboxLayout = new QHBoxLayout(page);
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(11, 11, 11, 11);
    imageLabel = new QLabel(page);
    imageLabel->setObjectName(QStringLiteral("imageLabel"));
    imageLabel->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    hboxLayout->addWidget(imageLabel, 0, Qt::AlignLeft | Qt::AlignTop);
    vboxLayout = new QVBoxLayout();
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(6);
    titleLabel = new QLabel(page);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    vboxLayout->addWidget(titleLabel);
    descriptionLabel = new QLabel(page);
    descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    descriptionLabel->setWordWrap(true);
    vboxLayout->addWidget(descriptionLabel);
    spacerItem = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    vboxLayout->addItem(spacerItem);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    const auto row = [&](int at, const char* labelName, QLabel*& label, const char* editName, QLineEdit*& edit) {
        label = new QLabel(page);
        label->setObjectName(QLatin1String(labelName));
        gridLayout->addWidget(label, at, 0);
        edit = new QLineEdit(page);
        edit->setObjectName(QLatin1String(editName));
        gridLayout->addWidget(edit, at, 1);
    };
    row(0, "roomNameLabel", roomNameLabel, "roomNameEdit", roomNameEdit);
    row(1, "serverAddressLabel", serverAddressLabel, "serverAddressEdit", serverAddressEdit);
    row(2, "serverPWLabel", serverPWLabel, "serverPWEdit", serverPWEdit);
    row(3, "creationPWLabel", creationPWLabel, "creationPWEdit", creationPWEdit);
    vboxLayout->addLayout(gridLayout);
    IPAddressLabel = new QLabel(page);
    IPAddressLabel->setObjectName(QStringLiteral("IPAddressLabel"));
    IPAddressLabel->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    vboxLayout->addWidget(IPAddressLabel);
    spacerItem1 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    vboxLayout->addItem(spacerItem1);
    hboxLayout->addLayout(vboxLayout);
    QWidget::setTabOrder(roomNameEdit, serverAddressEdit);
    QWidget::setTabOrder(serverAddressEdit, serverPWEdit);
    QWidget::setTabOrder(serverPWEdit, creationPWEdit);
}

CCollaborationPage::CCollaborationPage(QWidget* parent) : CPage(parent)
{
    m_nResourceID = 22;
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    connect(ui.roomNameEdit, &QLineEdit::textChanged, this, &CCollaborationPage::on_roomNameEdit_textChanged);
    connect(ui.serverAddressEdit, &QLineEdit::textChanged, this, &CCollaborationPage::on_serverAddressEdit_textChanged);
    connect(ui.serverPWEdit, &QLineEdit::textChanged, this, &CCollaborationPage::on_serverPWEdit_textChanged);
    connect(ui.creationPWEdit, &QLineEdit::textChanged, this, &CCollaborationPage::on_creationPWEdit_textChanged);
    m_loading = true;
    m_roomName = GetMeetingName();
    m_serverAddress = GetServerAddress();
    m_accessPassword = GetAccessPassword();
    m_creationPassword = GetCreationPassword();
    ui.roomNameEdit->setText(m_roomName);
    ui.serverAddressEdit->setText(m_serverAddress);
    ui.serverPWEdit->setEchoMode(QLineEdit::Password);
    ui.creationPWEdit->setEchoMode(QLineEdit::Password);
    ui.creationPWEdit->setText(m_creationPassword);
    ui.serverPWEdit->setText(m_accessPassword);
    m_loading = false;
}

void CCollaborationPage::RetranslateUI()
{
    ui.imageLabel->setPixmap(ResourcePixmap(248));
    ui.titleLabel->setText(ResourceText(18));
    ui.descriptionLabel->setText(ResourceText(2111));
    ui.roomNameLabel->setText(ResourceText(2112));
    ui.serverAddressLabel->setText(ResourceText(2113));
    ui.serverPWLabel->setText(ResourceText(2139));
    ui.creationPWLabel->setText(ResourceText(2140));
    ui.IPAddressLabel->setText(QStringLiteral("%1 %2").arg(ResourceText(2114), GetIPAddress()));
}

void CCollaborationPage::SetFont()
{
    ui.titleLabel->setFont(PlainFont(13, true));
    const QFont plain = PlainFont(11, false);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui.descriptionLabel, ui.roomNameLabel, ui.serverAddressLabel, ui.serverPWLabel, ui.creationPWLabel,
             ui.IPAddressLabel, ui.roomNameEdit, ui.serverAddressEdit, ui.serverPWEdit, ui.creationPWEdit})
        widget->setFont(plain);
}

QString CCollaborationPage::GetMeetingName() { return Value(kRoomName); }
QString CCollaborationPage::GetServerAddress() { return Value(kServer); }
QString CCollaborationPage::GetAccessPassword() { return Value(kViewPassword); }
QString CCollaborationPage::GetCreationPassword() { return Value(kCreatePassword); }

QString CCollaborationPage::GetIPAddress()
{
    QString address = NotAvailableText();
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return address;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof text)) {
            address = QString::fromLatin1(text);
            break;
        }
    }
    freeifaddrs(interfaces);
    return address;
}

void CCollaborationPage::MarkChanged()
{
    if (m_loading)
        return;
    m_bChanged = true;
    Q_EMIT SettingsChanged(false);
}

void CCollaborationPage::on_roomNameEdit_textChanged(const QString&) { MarkChanged(); }
void CCollaborationPage::on_serverAddressEdit_textChanged(const QString&) { MarkChanged(); }
void CCollaborationPage::on_serverPWEdit_textChanged(const QString&) { MarkChanged(); }
void CCollaborationPage::on_creationPWEdit_textChanged(const QString&) { MarkChanged(); }

bool CCollaborationPage::SaveChanges()
{
    if (!m_bChanged)
        return true;
    const Values values{ui.roomNameEdit->text(), ui.serverAddressEdit->text(), ui.serverPWEdit->text(),
                        ui.creationPWEdit->text()};
    CDialogs::Current().Information(this, ResourceText(10), ResourceText(2119), QMessageBox::Ok);
    const QString version = CurrentVersion();
    const CAtlString key = VersionKey(version);
    values.WriteUnder(key);
    unsigned long status = 0;
    const int autoShare = GetPreferenceInt(0, key, kAutoShare, 0, status, CAtlString());
    values.WritePasswordsUnder(key);
    if (version != QString::fromWCharArray(kFirstVersion)) {
        const CAtlString first = VersionKey(QString::fromWCharArray(kFirstVersion));
        values.WriteUnder(first);
        values.WritePasswordsUnder(first);
        WritePreferenceInt(0, first, kAutoShare, autoShare, CAtlString());
    }
    WritePreferenceString(0, kMobileDeviceManagerKey, L"BoardName", Local(values.room), CAtlString());
    CBoardToolsLauncher().SendOltraneChangeSettings();
    // The conferencing program's class is not in the window-class table: the quit request reaches
    // nobody rather than a program of the table's generic class.
    PostToKnownWindowClass(L"ConfluoCommunicationWindow", kConfluoQuitApp);
    return true;
}

void CCollaborationPage::LaunchHelp()
{
    DisplayHelp(CAtlString("CPTunewell.htm"), 0, 0, CAtlString());
}
