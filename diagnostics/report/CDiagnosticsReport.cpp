#include "CDiagnosticsReport.h"

#include <sys/stat.h>

#include <QFileInfo>

#include <memory>

#include "CBoardToolsLauncher.h"
#include "CZBDiagTiming.h"
#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "SettingsStore.h"
#include "TextConversion.h"

namespace diagnosticsreport {

const wchar_t kInstallInformation[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
const wchar_t kTethronInstallInformation[] =
    L"Software\\ZENTA Technologies\\Tethron\\HKLM\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
const wchar_t kTitle[] = L"System Summary Log";
const wchar_t kCaption[] = L"ZENTA Board Software System Summary Log";
constexpr int kServiceLooks = 5;

// What tells one version of a file from another: a file the viewer wrote anew differs in one of
// these from the one that lay there before.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;

    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               modifiedNs == other.modifiedNs;
    }
};

FileStamp StampOf(const QString& path)
{
    FileStamp stamp;
    struct stat info;
    if (::lstat(path.toLocal8Bit().constData(), &info) == 0 && S_ISREG(info.st_mode)) {
        stamp.exists = true;
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        stamp.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    }
    return stamp;
}

// The section of a flag: its heading and its getter.
struct Section {
    int flag;
    const wchar_t* heading;
    bool (CDiagnosticsReport::*getter)(std::vector<CReportEntry>&);
};

const Section kSections[] = {
    {CDiagnosticsReport::HardwareSection, L"System Hardware Summary", &CDiagnosticsReport::GetHardwareSummary},
    {CDiagnosticsReport::SoftwareSection, L"System Software Summary", &CDiagnosticsReport::GetSoftwareSummary},
    {CDiagnosticsReport::BoardSoftwareSection, L"ZENTA Board Software", &CDiagnosticsReport::GetZentaSoftwareSummary},
};

// The given writer, else one on the default file (kept in `own` for the call); null when there
// is no default file.
CReportWriter* WriterOr(CReportWriter* writer, const CDiagnosticsReport& report, std::unique_ptr<CReportWriter>& own)
{
    if (writer)
        return writer;
    const CZentaFilePath defaultFile = report.GetDefaultFileName();
    if (defaultFile.IsEmptyPath())
        return nullptr;
    own = std::make_unique<CReportWriter>(defaultFile);
    return own.get();
}

}  // namespace diagnosticsreport

CDiagnosticsReport::CDiagnosticsReport()
{
    using namespace diagnosticsreport;
    const bool tethron = IsTethronStarted();
    unsigned long status = 0;
    m_installDir = GetPreferenceString(tethron ? 1 : 0, tethron ? kTethronInstallInformation : kInstallInformation,
                                       L"Drivers Directory", CAtlString(), status, CAtlString());
}

CDiagnosticsReport::~CDiagnosticsReport() = default;

bool CDiagnosticsReport::GetHardwareSummary(std::vector<CReportEntry>&)
{
    return false;
}

bool CDiagnosticsReport::GetSoftwareSummary(std::vector<CReportEntry>&)
{
    return false;
}

bool CDiagnosticsReport::GetZentaSoftwareSummary(std::vector<CReportEntry>&)
{
    return false;
}

bool CDiagnosticsReport::SendMail(const CZentaDirectoryPath&, const CZentaFilePath&)
{
    return false;
}

bool CDiagnosticsReport::ViewReport(const CZentaFilePath&)
{
    return false;
}

CAtlString CDiagnosticsReport::GetInstallDir() const
{
    return m_installDir;
}

CAtlString CDiagnosticsReport::GetApplicationDir() const
{
    return GetInstallDir();
}

bool CDiagnosticsReport::RunReport(CReportWriter* writer, int flags)
{
    std::unique_ptr<CReportWriter> own;
    writer = diagnosticsreport::WriterOr(writer, *this, own);
    if (!writer)
        return false;
    if (!writer->Open(CReportWriter::FileModeWrite))
        return false;
    const bool written = WriteSections(*writer, flags);
    if (written && (flags & ServiceSection)) {
        writer->Close();
        WaitForService(*writer);
        return true;
    }
    writer->WriteFooter();
    writer->Close();
    return written;
}

bool CDiagnosticsReport::RunReport(const CZentaFilePath& path, int flags)
{
    if (path.IsEmptyPath())
        return RunReport(static_cast<CReportWriter*>(nullptr), flags);
    CReportWriter writer(path);
    return RunReport(&writer, flags);
}

bool CDiagnosticsReport::RunReport(const CAtlString& path, int flags)
{
    return RunReport(CZentaFilePath(path), flags);
}

bool CDiagnosticsReport::OpenReportInBrowser(CReportWriter* writer, int flags)
{
    std::unique_ptr<CReportWriter> own;
    writer = diagnosticsreport::WriterOr(writer, *this, own);
    if (!writer)
        return false;
    return RunReport(writer, flags) && ViewReport(writer->FilePath());
}

bool CDiagnosticsReport::OpenReportInBrowser(const CZentaFilePath& path, int flags)
{
    if (path.IsEmptyPath())
        return OpenReportInBrowser(static_cast<CReportWriter*>(nullptr), flags);
    CReportWriter writer(path);
    return OpenReportInBrowser(&writer, flags);
}

bool CDiagnosticsReport::OpenReportInBrowser(const CAtlString& path, int flags)
{
    return OpenReportInBrowser(CZentaFilePath(path), flags);
}

bool CDiagnosticsReport::SendReportMail(CReportWriter* writer, const CZentaDirectoryPath& scriptDir, int flags)
{
    std::unique_ptr<CReportWriter> own;
    writer = diagnosticsreport::WriterOr(writer, *this, own);
    if (!writer)
        return false;
    if (!RunReport(writer, flags))
        return false;
    const CZentaFilePath report = writer->FilePath();
    m_sendPictures = TakeCameraPictures(report);
    const bool sent = SendMail(scriptDir, report);
    m_sendPictures.clear();
    return sent;
}

bool CDiagnosticsReport::SendReportMail(const CZentaDirectoryPath& scriptDir, const CZentaFilePath& report, int flags)
{
    if (report.IsEmptyPath())
        return SendReportMail(static_cast<CReportWriter*>(nullptr), scriptDir, flags);
    CReportWriter writer(report);
    return SendReportMail(&writer, scriptDir, flags);
}

bool CDiagnosticsReport::SendReportMail(const CZentaDirectoryPath& scriptDir, const CAtlString& report, int flags)
{
    return SendReportMail(scriptDir, CZentaFilePath(report), flags);
}

bool CDiagnosticsReport::WriteSections(CReportWriter& writer, int flags)
{
    using namespace diagnosticsreport;
    if (!writer.WriteHeader(kTitle, kCaption))
        return false;
    std::vector<CReportEntry> rows;
    for (const Section& section : kSections) {
        if (!(flags & section.flag))
            continue;
        rows.clear();
        if (!(this->*section.getter)(rows) || !writer.WriteSection(rows, section.heading))
            return false;
    }
    return true;
}

void CDiagnosticsReport::WaitForService(CReportWriter& writer)
{
    {
        // The service takes only a full path: a name relative to this program's folder means
        // nothing there.
        const QString path = QFileInfo(AtlString2QString(writer.FilePath().GetFilePathString())).absoluteFilePath();
        CZBSDK2Diag diag;
        diag.ZBSDKPrepareReportFileW(QString2AtlString(path).GetString());
    }
    for (int look = 0; look < diagnosticsreport::kServiceLooks; ++look) {
        const bool finished = writer.Open(CReportWriter::FileModeRead) && writer.IsFileFinished();
        writer.Close();
        if (finished)
            return;
        CZBDiagTiming::pause(CZBDiagTiming::ReportRetry);
    }
}

QStringList CDiagnosticsReport::TakeCameraPictures(const CZentaFilePath& report)
{
    using namespace diagnosticsreport;
    // The report's own folder, also for a name without one (never the root instead).
    const QString folder = QFileInfo(AtlString2QString(report.GetFilePathString())).absolutePath();
    const QString viewer = AtlString2QString(GetApplicationDir()) + QStringLiteral("/KavioView");
    QStringList pictures;
    CZBSDK2 sdk;
    CZBSDK2BoardSettings boardSettings(&sdk);
    const int boards = sdk.ZBSDKGetBoardCount();
    for (int board = 1; board <= boards; ++board) {
        const unsigned char model = boardSettings.ZBSDKGetBoardModelNumber(board);
        if (model != kCameraModelA && model != kCameraModelB)
            continue;
        const QString picture = folder + QStringLiteral("/KavioView-%1.png").arg(board);
        const FileStamp before = StampOf(picture);
        execProcess(viewer, {QString::number(board), picture, QStringLiteral("-autosave")});
        const FileStamp after = StampOf(picture);
        if (after.exists && !(after == before))
            pictures << picture;
    }
    return pictures;
}
