#pragma once
// Keeps the program's one report object from its first use until FreeReport.
// Threads: the GUI thread.

class CDiagnosticsReport;

class CDiagnosticsReportFactory {
public:
    // The report object, made (as a CDiagnosticsReportLinux) on the first call after a free.
    static CDiagnosticsReport* GetReport();
    // Deletes the report object; the next GetReport makes a new one.
    static void FreeReport();

private:
    static CDiagnosticsReport* m_pReport;
};
