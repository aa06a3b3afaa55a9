#pragma once
// The service's share of the diagnostic report: one run appends a table per connected board
// (and a second table of model tests for some models) and the footer to the report file, then
// clears its running flag. The file's path comes from a client and is refused unless it may be
// written for one (see ClientFile.h).
//
// Use: SetReportPath, then Start unless IsRunning. A run ignores the stop event and always runs
// to its end; Join waits for it.

#include <atomic>
#include <mutex>

#include "CAtlString.h"
#include "CThreadBase.h"

class CWritingReportThread : public CThreadBase {
public:
    // Reports the boards of the service's settings database.
    CWritingReportThread();
    // Waits for a run under way.
    ~CWritingReportThread() override;

    // The path the next run writes to; a run under way keeps the one it began with.
    void SetReportPath(const CAtlString& path);
    CAtlString GetReportPath() const;

    // True from Start until the run has written its footer (hides the base's flag, which stays
    // set after the thread ended).
    bool IsRunning() const { return m_writing.load(); }
    // Starts a new run unless one is being written; first joins the thread of the ended run.
    void Start() override;
    // Waits until a started run has ended.
    void Join() override;

    // The run: appends the board tables and the footer.
    int Run() override;

private:
    mutable std::mutex m_pathLock;  // guards m_reportPath
    CAtlString m_reportPath;        // deep copies only: the text is shared between threads
    // Serialises starting and joining the thread (recursive: Start joins the ended run through
    // Join). Never taken by the thread itself, so a join under it cannot wait on the thread it
    // blocks.
    std::recursive_mutex m_threadLock;
    std::atomic<bool> m_writing{false};  // the running flag
};
