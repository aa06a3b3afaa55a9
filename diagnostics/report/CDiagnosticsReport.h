#pragma once
// The HTML system summary: the platform-independent sequence of a report run, of viewing it and
// of sending it to technical support. Subclasses give the sections, the default file, the
// browser call, the mail step and the way programs are run.
//
// A run writes the header and the sections the flags ask for; with flag 8 it closes the file,
// has the board service append its part and the closing tags, and waits for them (5 looks, one
// pause of CZBDiagTiming::ReportRetry after each miss); otherwise it writes the footer itself.
// Threads: the GUI thread; a run with flag 8 blocks it while it waits for the service, a send
// while every started program runs and while the questions are asked.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "CAtlString.h"
#include "CReportWriter.h"
#include "CZentaDirectoryPath.h"
#include "CZentaFilePath.h"

class CDiagnosticsReport {
public:
    // Sections of a run, one bit each; the program passes all four.
    enum Flags {
        HardwareSection = 0x1,     // "System Hardware Summary"
        SoftwareSection = 0x2,     // "System Software Summary"
        BoardSoftwareSection = 0x4,  // "ZENTA Board Software"
        ServiceSection = 0x8,      // the service's part and the closing of the file
        AllSections = 0xF,
    };
    // Camera boards whose picture goes with a sent report.
    static constexpr unsigned char kCameraModelA = 139;
    static constexpr unsigned char kCameraModelB = 142;

    // Reads the install directory ("Drivers Directory" of the install information; the
    // connection-cable edition's key in the user scope while that edition runs), empty when
    // absent.
    CDiagnosticsReport();
    virtual ~CDiagnosticsReport();
    CDiagnosticsReport(const CDiagnosticsReport&) = delete;
    CDiagnosticsReport& operator=(const CDiagnosticsReport&) = delete;

    // Section rows (label, value), appended; false when the section cannot be given. The base
    // gives none.
    virtual bool GetHardwareSummary(std::vector<CReportEntry>& rows);
    virtual bool GetSoftwareSummary(std::vector<CReportEntry>& rows);
    virtual bool GetZentaSoftwareSummary(std::vector<CReportEntry>& rows);
    // Asks the user, packs and mails the report with the pictures of the send under way; true
    // only when the mail went. The base: false.
    virtual bool SendMail(const CZentaDirectoryPath& scriptDir, const CZentaFilePath& report);
    // Shows the file in the desktop's browser; whether it was opened. The base: false.
    virtual bool ViewReport(const CZentaFilePath& report);
    // The file a run without a path writes; empty when there is no private temporary folder.
    virtual CZentaFilePath GetDefaultFileName() const = 0;
    virtual CAtlString GetInstallDir() const;
    // Where the suite's programs lie; the base: the install directory.
    virtual CAtlString GetApplicationDir() const;
    // Runs the program with the arguments, no shell between, writes `input` to its standard
    // input and closes it, and waits until it has ended. Its exit status; -1 when it could not
    // be started or did not end normally.
    virtual int execProcess(const QString& program, const QStringList& arguments,
                            const QByteArray& input = QByteArray()) = 0;

    // Writes the report into the writer's file (truncating it); a null writer means one on
    // GetDefaultFileName() for the call. False when the file cannot be created or a part of
    // the program's half could not be written.
    bool RunReport(CReportWriter* writer, int flags);
    // An empty path: the default file; otherwise a writer on the path for the call.
    bool RunReport(const CZentaFilePath& path, int flags);
    bool RunReport(const CAtlString& path, int flags);
    // RunReport, then ViewReport of the file when the run succeeded; ViewReport's result, false
    // when the run failed.
    bool OpenReportInBrowser(CReportWriter* writer, int flags);
    bool OpenReportInBrowser(const CZentaFilePath& path, int flags);
    bool OpenReportInBrowser(const CAtlString& path, int flags);
    // RunReport; then the camera viewer saves a picture of every board of model 139 or 142 into
    // the report's folder; then SendMail with the pictures the viewers wrote in this send. False
    // when the run failed (nothing asked, nothing started) or the mail did not go.
    bool SendReportMail(CReportWriter* writer, const CZentaDirectoryPath& scriptDir, int flags);
    bool SendReportMail(const CZentaDirectoryPath& scriptDir, const CZentaFilePath& report, int flags);
    bool SendReportMail(const CZentaDirectoryPath& scriptDir, const CAtlString& report, int flags);

protected:
    // The full paths of the pictures the camera viewers wrote in the send under way, in board
    // order; empty outside a send.
    const QStringList& SendPictures() const { return m_sendPictures; }

private:
    bool WriteSections(CReportWriter& writer, int flags);
    void WaitForService(CReportWriter& writer);
    QStringList TakeCameraPictures(const CZentaFilePath& report);

    CAtlString m_installDir;
    QStringList m_sendPictures;
};
