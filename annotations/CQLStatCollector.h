#pragma once
// The collectors of the usage log: the real one writing a file in the private temporary folder,
// the silent one, and the process-wide instance.
#include <boost/shared_ptr.hpp>
#include <cstdio>

#include "IStatCollector.h"

class CAtlString;

class CQLStatCollector : public IStatCollector {
public:
    // The log is a new file "name.log" (or "name(n).log") made only by this collector; when
    // none can be made, every line is lost.
    explicit CQLStatCollector(const CAtlString& name);
    // Deletes the log file.
    ~CQLStatCollector() override;
    CQLStatCollector(const CQLStatCollector&) = delete;
    CQLStatCollector& operator=(const CQLStatCollector&) = delete;

    // The installed collector; a silent one is installed first when there is none.
    static boost::shared_ptr<IStatCollector> GetStatCollector();
    // Installs a new real (named name) or silent collector in place of the previous one.
    static void InitStatCollector(bool real, const CAtlString& name);
    // Puts a silent collector in place of an installed one.
    static void ResetStatCollector();

    void ToggleSysCommandFlag(bool) override { m_sysCommand = !m_sysCommand; }
    void SetCurrentSysCommand(unsigned int command) override { m_currentSysCommand = command; }
    unsigned int GetCurrentSysCommand() override { return m_currentSysCommand; }
    unsigned int GetStartTime() const override { return m_startTime; }
    void WriteString(const std::string& line) override;
    void Init() override {}
    // Logs the closing through the installed collector, then closes the file.
    void Close() override;
    void WriteOutTool(IAnnotation4Base* a) override;
    void LOGVAArg(eLogType type, const char* format, ...) override;
    CZentaFilePath GetLogFile() const override { return m_logFile; }

    // Each writes its kind's type-6 line through the installed collector.
    void WriteOutText(IAnnotation4Base* a);
    void WriteOutPen(IAnnotation4Base* a);
    void WriteOutShape(IAnnotation4Base* a);
    void WriteOutLine(IAnnotation4Base* a);
    void WriteOutHilighter(IAnnotation4Base* a);
    void WriteOutFancyPen(IAnnotation4Base* a);
    void WriteOutCollection(IAnnotation4Base*) {}
    void WriteOutImage(IAnnotation4Base*) {}
    void WriteOutMetaFile(IAnnotation4Base*) {}
    void WriteOutFlash(IAnnotation4Base*) {}

private:
    bool m_sysCommand = false;
    unsigned int m_currentSysCommand = 0;
    unsigned int m_startTime = 0;
    FILE* m_log = nullptr;
    CZentaFilePath m_logFile;
};

// Records nothing.
class CMockStatCollector : public IStatCollector {
public:
    void ToggleSysCommandFlag(bool) override {}
    void SetCurrentSysCommand(unsigned int) override {}
    unsigned int GetCurrentSysCommand() override { return 0; }
    unsigned int GetStartTime() const override { return 0; }
    void WriteString(const std::string&) override {}
    void Init() override {}
    void Close() override {}
    void WriteOutTool(IAnnotation4Base*) override {}
    void LOGVAArg(eLogType, const char*, ...) override {}
    CZentaFilePath GetLogFile() const override { return CZentaFilePath(); }
};
