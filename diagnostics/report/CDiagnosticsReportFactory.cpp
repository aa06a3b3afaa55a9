#include "CDiagnosticsReportFactory.h"

#include "CDiagnosticsReportLinux.h"

CDiagnosticsReport* CDiagnosticsReportFactory::m_pReport = nullptr;

CDiagnosticsReport* CDiagnosticsReportFactory::GetReport()
{
    if (!m_pReport)
        m_pReport = new CDiagnosticsReportLinux();
    return m_pReport;
}

void CDiagnosticsReportFactory::FreeReport()
{
    delete m_pReport;
    m_pReport = nullptr;
}
