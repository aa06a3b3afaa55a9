#include "CDiagnosticsReportLinux.h"

#include <unistd.h>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CAppLauncher.h"
#include "CDeviceRoots.h"
#include "CZBDiagTiming.h"
#include "CZENTALanguageSettingsCache.h"
#include "SettingsStore.h"
#include "TextConversion.h"
#include "WindowMessages.h"

namespace diagnosticsreportlinux {

const wchar_t kInstallInformation[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
const wchar_t kMachine[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Machine";
const char kTitle[] = "Diagnostics Report";
const char kSubject[] = "Diagnostics Report";
constexpr int kLineBytes = 1024;  // a line of at most 1023 characters and its end
constexpr int kHostNameBytes = 256;

const char* const kQuestions[] = {
    "Please enter your email address, so that ZENTA Technical Services will be able to reply to your request.",
    "Please enter the name of the technical support person you have been working with.",
    "Please enter your Verrick call number.",
    "Please enter the serial number of the ZENTABoard.",
};
const char kAddressNotice[] =
    "That is not one email address. Please enter a single address such as name@example.com.";

std::string SystemFile(const char* path)
{
    return DeviceRootsSeam::Current().Resolve(path);
}

// Every "key: value" line of the file into the map, both trimmed; a later line of a key wins.
void ReadKeyValues(const char* path, CAtlMap<CAtlString, CAtlString>& map)
{
    FILE* file = std::fopen(SystemFile(path).c_str(), "re");
    if (!file)
        return;
    char line[kLineBytes];
    while (std::fgets(line, sizeof line, file)) {
        const char* colon = std::strchr(line, ':');
        if (!colon)
            continue;
        const QString key = QString::fromUtf8(line, int(colon - line)).trimmed();
        const QString value = QString::fromUtf8(colon + 1).trimmed();
        map.SetAt(QString2AtlString(key), QString2AtlString(value));
    }
    std::fclose(file);
}

CAtlString ValueOf(const CAtlMap<CAtlString, CAtlString>& map, const wchar_t* key)
{
    CAtlString value;
    map.Lookup(CAtlString(key), value);
    return value;
}

CAtlString FirstLine(const char* path, const CAtlString& otherwise)
{
    FILE* file = std::fopen(SystemFile(path).c_str(), "re");
    if (!file)
        return otherwise;
    char line[kLineBytes] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (!read)
        return CAtlString();
    line[std::strcspn(line, "\r\n")] = '\0';
    return CAtlString(line);
}

CAtlString HostName()
{
    char name[kHostNameBytes + 1] = {};
    if (::gethostname(name, kHostNameBytes) != 0)
        return CAtlString();
    return CAtlString(name);
}

CAtlString RunningState(const wchar_t* windowClass, const wchar_t* on, const wchar_t* off)
{
    return CAtlString(FindWindow(windowClass) ? on : off);
}

CAtlString InstallValue(const wchar_t* scopeKey, const wchar_t* name)
{
    unsigned long status = 0;
    return GetPreferenceString(0, scopeKey, name, CAtlString(), status, CAtlString());
}

// One question in a box of its own; false when it was cancelled or answered empty.
bool Ask(QWidget* window, const QString& label, QString& answer)
{
    bool accepted = false;
    answer =
        QInputDialog::getText(window, QString::fromLatin1(kTitle), label, QLineEdit::Normal, QString(), &accepted);
    return accepted && !answer.isEmpty();
}

// The four answers; false as soon as one is cancelled or empty. The sender's address is asked
// again, with a notice, until it is one address.
bool AskQuestions(QWidget* window, QStringList& answers)
{
    QString answer;
    QString label = QString::fromUtf8(kQuestions[0]);
    for (;;) {
        if (!Ask(window, label, answer))
            return false;
        if (CDiagnosticsReportLinux::IsOneMailAddress(answer))
            break;
        label = QString::fromUtf8(kAddressNotice) + QStringLiteral("\n\n") + QString::fromUtf8(kQuestions[0]);
    }
    answers << answer;
    for (int question = 1; question < 4; ++question) {
        if (!Ask(window, QString::fromUtf8(kQuestions[question]), answer))
            return false;
        answers << answer;
    }
    return true;
}

}  // namespace diagnosticsreportlinux

CDiagnosticsReportLinux::CDiagnosticsReportLinux()
{
    Init();
}

CDiagnosticsReportLinux::~CDiagnosticsReportLinux() = default;

bool CDiagnosticsReportLinux::Init()
{
    diagnosticsreportlinux::ReadKeyValues("/proc/cpuinfo", m_processorInfo);
    diagnosticsreportlinux::ReadKeyValues("/proc/meminfo", m_memoryInfo);
    return true;
}

bool CDiagnosticsReportLinux::GetHardwareSummary(std::vector<CReportEntry>& rows)
{
    using diagnosticsreportlinux::ValueOf;
    rows.emplace_back(L"Processor Type:", ValueOf(m_processorInfo, L"model name"), CReportEntry::StatusNormal);
    rows.emplace_back(L"Total Physical Memory:", ValueOf(m_memoryInfo, L"MemTotal"), CReportEntry::StatusNormal);
    rows.emplace_back(L"Total Free Memory:", ValueOf(m_memoryInfo, L"MemFree"), CReportEntry::StatusNormal);
    return true;
}

bool CDiagnosticsReportLinux::GetSoftwareSummary(std::vector<CReportEntry>& rows)
{
    using namespace diagnosticsreportlinux;
    const char* user = std::getenv("USER");
    CZENTALanguageSettingsCache* language = CZENTALanguageSettingsCache::GetInstance(CAtlString());
    rows.emplace_back(L"OS Name:", FirstLine("/proc/version", L"Unknown"), CReportEntry::StatusNormal);
    rows.emplace_back(L"System Name:", HostName(), CReportEntry::StatusNormal);
    rows.emplace_back(L"Local Settings:", language ? language->GetCurrentUserLanguageLocaleCode() : CAtlString(),
                      CReportEntry::StatusNormal);
    rows.emplace_back(L"User Name:", CAtlString(user ? user : ""), CReportEntry::StatusNormal);
    return true;
}

bool CDiagnosticsReportLinux::GetZentaSoftwareSummary(std::vector<CReportEntry>& rows)
{
    using namespace diagnosticsreportlinux;
    const struct {
        const wchar_t* label;
        const wchar_t* windowClass;
        const wchar_t* on;
        const wchar_t* off;
    } programs[] = {
        {L"ZENTA Board Service:", L"DIDAV50", L"running", L"stopped"},
        {L"ZENTA Board Tools:", L"ZENTABoardToolsUniqueClass", L"running", L"stopped"},
        {L"ZENTA Board HEEDRA:", L"HeedraUniqueClass", L"running", L"stopped"},
        {L"Plexa Server:", L"MobileDeviceManagerClass", L"On", L"Off"},
        {L"Tarnwell Server:", L"TarnwellClass", L"On", L"Off"},
    };
    rows.emplace_back(L"Version:", InstallValue(kInstallInformation, L"Drivers Version"), CReportEntry::StatusNormal);
    rows.emplace_back(L"Install Directory:", GetInstallDir(), CReportEntry::StatusNormal);
    for (const auto& program : programs)
        rows.emplace_back(program.label, RunningState(program.windowClass, program.on, program.off),
                          CReportEntry::StatusNormal);
    return true;
}

bool CDiagnosticsReportLinux::SendMail(const CZentaDirectoryPath& scriptDir, const CZentaFilePath& report)
{
    using namespace diagnosticsreportlinux;
    const CZentaDirectoryPath temp = CZentaDirectoryPath::GetTempDirectoryPath();
    if (temp.IsEmptyPath())
        return false;
    const CZBDiagTiming::Date today = CZBDiagTiming::today();
    const QString zip = QString::asprintf("%s/ZENTASystemProfile_%02d-%02d-%02d.zip",
                                          AtlString2QString(temp.GetDirectoryPathString()).toUtf8().constData(),
                                          today.month, today.day, today.year);
    CAtlString log = InstallValue(kMachine, L"LogFile");
    if (log.IsEmpty())
        log = GetInstallDir() + L"/bin/ZENTABoardService.log";
    const QStringList pictures = SendPictures();
    // Every box goes on the window that was active when the send began: one closing box leaves
    // no window active for the next.
    const QPointer<QWidget> window = QApplication::activeWindow();
    const CAtlString support = SupportAddress();
    if (support.IsEmpty()) {
        QMessageBox::warning(window, QStringLiteral("Failed to send diagnostics report"),
                             QStringLiteral("No technical-support mail address is installed: the report cannot be "
                                            "mailed. Its file is %1.")
                                 .arg(AtlString2QString(report.GetFilePathString())),
                             QMessageBox::Ok);
        return false;
    }

    QStringList answers;
    if (!AskQuestions(window, answers))
        return false;
    const QString body = QStringLiteral("Automated DiagnosticsReport email from: %1\n"
                                        "Technical Services contact name: %2\n"
                                        "Verrick call number: %3\n"
                                        "ZENTABoard serial number: %4\n")
                             .arg(answers[0], answers[1], answers[2], answers[3]);

    const QString scripts = AtlString2QString(scriptDir.GetDirectoryPathString());
    QStringList archive{zip, AtlString2QString(report.GetFilePathString()), AtlString2QString(log)};
    archive << pictures;
    if (execProcess(scripts + QStringLiteral("/ArchiveLogs"), archive) != 0)
        return false;

    const QString mailer = scripts + QStringLiteral("/zentamail.pl");
    const QStringList mail{QStringLiteral("-t"), AtlString2QString(support), QStringLiteral("-f"), answers[0],
                           QStringLiteral("-s"), QString::fromLatin1(kSubject), QStringLiteral("-z"), zip};
    if (execProcess(mailer, mail, body.toUtf8()) == 0) {
        QMessageBox::information(window, QString::fromLatin1(kTitle),
                                 QStringLiteral("Mail submitted successfully."), QMessageBox::Ok);
        return true;
    }
    QMessageBox::warning(window, QStringLiteral("Failed to send diagnostics report"),
                         QStringLiteral("Failed to run cmd:\r\n%1").arg((QStringList{mailer} + mail).join(' ')),
                         QMessageBox::Ok);
    return false;
}

bool CDiagnosticsReportLinux::ViewReport(const CZentaFilePath& report)
{
    return CAppLauncher::OpenDefaultBrowser(report.GetFilePathString());
}

CZentaFilePath CDiagnosticsReportLinux::GetDefaultFileName() const
{
    const CZentaDirectoryPath temp = CZentaDirectoryPath::GetTempDirectoryPath();
    if (temp.IsEmptyPath())
        return CZentaFilePath();
    return CZentaFilePath(temp.GetDirectoryPathString() + L"/ReportLog.html");
}

CAtlString CDiagnosticsReportLinux::GetApplicationDir() const
{
    return GetInstallDir() + L"/bin";
}

int CDiagnosticsReportLinux::execProcess(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return -1;
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

CAtlString CDiagnosticsReportLinux::SupportAddress()
{
    return diagnosticsreportlinux::InstallValue(diagnosticsreportlinux::kInstallInformation, L"Support E-mail Address");
}

bool CDiagnosticsReportLinux::IsOneMailAddress(const QString& text)
{
    if (text.count(QLatin1Char('@')) != 1 || text.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
