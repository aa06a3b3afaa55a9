#pragma once
// The system summary on Linux: the computer from "/proc" (below the device roots, read once at
// construction), the system and the user, the suite's programs that run now; the report file in
// the private temporary folder, the desktop's browser, and the send through the scripts
// "ArchiveLogs" and "zentamail.pl".
// Threads: the GUI thread (the mail step shows boxes on the active window).

#include "CAtlMap.h"
#include "CDiagnosticsReport.h"

class CDiagnosticsReportLinux : public CDiagnosticsReport {
public:
    // Reads the processor and memory maps (Init).
    CDiagnosticsReportLinux();
    ~CDiagnosticsReportLinux() override;

    // "Processor Type:", "Total Physical Memory:", "Total Free Memory:" from the maps; a
    // missing key gives an empty value. Always true.
    bool GetHardwareSummary(std::vector<CReportEntry>& rows) override;
    // "OS Name:" (first line of "/proc/version", "Unknown" without it), "System Name:" (the
    // host name), "Local Settings:" (the user's language locale code), "User Name:" ($USER).
    // Always true.
    bool GetSoftwareSummary(std::vector<CReportEntry>& rows) override;
    // "Version:", "Install Directory:", and whether the service, the tools, the annotation
    // program, the Plexa and the Tarnwell servers run: a program runs when the inter-program
    // server of its window class answers now. Always true.
    bool GetZentaSoftwareSummary(std::vector<CReportEntry>& rows) override;
    // The zip name from today's date (CZBDiagTiming::today), the service log, the four
    // questions (an address that is not one e-mail address is asked again with a notice; empty
    // or cancelled ends the send quietly), "ArchiveLogs" with zip, report, log and the send's
    // pictures, then "zentamail.pl" with the body on its standard input, and its box. True only
    // when the mail script ended with 0.
    bool SendMail(const CZentaDirectoryPath& scriptDir, const CZentaFilePath& report) override;
    bool ViewReport(const CZentaFilePath& report) override;
    // "ReportLog.html" in the private temporary folder; empty without that folder.
    CZentaFilePath GetDefaultFileName() const override;
    // The install directory and "/bin".
    CAtlString GetApplicationDir() const override;
    int execProcess(const QString& program, const QStringList& arguments,
                    const QByteArray& input = QByteArray()) override;

    // The mail's recipient: "Support E-mail Address" of the install information (written at
    // install from the packager's value); empty when none is installed, and then nothing is mailed.
    static CAtlString SupportAddress();
    // Whether the text may follow "-f" as the sender: one "@", no blank or control character,
    // not beginning with "-".
    static bool IsOneMailAddress(const QString& text);

protected:
    // Fills the maps from "/proc/cpuinfo" and "/proc/meminfo" (key: value lines, the last
    // value of a key wins); a file that cannot be read leaves its map empty. Always true.
    bool Init();

private:
    CAtlMap<CAtlString, CAtlString> m_processorInfo;
    CAtlMap<CAtlString, CAtlString> m_memoryInfo;
};
