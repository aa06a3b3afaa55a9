#include "CWritingReportThread.h"

#include <cerrno>
#include <cstring>

#include "BoardReportRows.h"
#include "CReportWriter.h"
#include "CGlobals.h"
#include "CServiceSettings.h"
#include "CZENTABoard.h"
#include "GuardedText.h"
#include "ServiceLog.h"

namespace {

// The writes of one run: whether each succeeded, and the errno of the first that failed.
class WriteOutcome {
public:
    void Note(bool written)
    {
        if (!written && m_error == 0)
            m_error = errno != 0 ? errno : EIO;
    }
    bool Failed() const { return m_error != 0; }
    CAtlString Cause() const
    {
        char text[256];
        return CAtlString(strerror_r(m_error, text, sizeof text));
    }

private:
    int m_error = 0;
};

// Appends the table of board n, and its model's test table, when the board is on line. Whether
// the board is on line.
bool WriteBoardSections(CServiceSettings& settings, int board, CReportWriter& writer, WriteOutcome& outcome)
{
    if (settings.GetBoardStatus(board) != BOARD_STATUS_OPEN)
        return false;
    const CAtlString portName = settings.GetBoardFriendlyPortName(board);
    const CAtlString title = BoardSectionTitle(board, settings.GetBoardIsUSB(board), portName);
    CZENTABoard* boardObject = settings.GetBoardCZENTABoardPtr(board);
    if (!boardObject)
        return true;
    const unsigned char model = boardObject->GetModelNumber();
    outcome.Note(writer.WriteSection(BuildGeneralRows(settings, board, model, *boardObject), title));

    std::vector<CReportEntry> rows;
    CAtlString testTitle;
    if (BuildModelTestRows(model, portName, *boardObject, rows, testTitle))
        outcome.Note(writer.WriteSection(rows, testTitle));
    return true;
}

}  // namespace

CWritingReportThread::CWritingReportThread()
{
    SetThreadName("report-writer");
}

CWritingReportThread::~CWritingReportThread()
{
    Stop();
    Join();
}

void CWritingReportThread::SetReportPath(const CAtlString& path)
{
    std::lock_guard<std::mutex> guard(m_pathLock);
    m_reportPath = OwnCopy(path);
}

CAtlString CWritingReportThread::GetReportPath() const
{
    std::lock_guard<std::mutex> guard(m_pathLock);
    return OwnCopy(m_reportPath);
}

void CWritingReportThread::Start()
{
    std::lock_guard<std::recursive_mutex> guard(m_threadLock);
    if (m_writing.load())
        return;
    Rearm();
    m_writing = true;
    try {
        CThreadBase::Start();
    } catch (...) {
        m_writing = false;
        throw;
    }
}

void CWritingReportThread::Join()
{
    std::lock_guard<std::recursive_mutex> guard(m_threadLock);
    CThreadBase::Join();
}

int CWritingReportThread::Run()
{
    const CAtlString path = GetReportPath();
    {
        CReportWriter writer{CZentaFilePath(path)};
        CAtlString reason;
        if (writer.OpenClientFile(&reason)) {
            CServiceSettings& settings = theApp_G.m_serviceSettings;
            WriteOutcome outcome;
            errno = 0;
            bool anyConnected = false;
            // The count is read again for every board: boards may come and go meanwhile.
            for (int board = 1; board <= settings.GetBoardCount(); ++board)
                anyConnected = WriteBoardSections(settings, board, writer, outcome) || anyConnected;
            if (!anyConnected)
                outcome.Note(writer.WriteSection({}, L"No Connected Boards Detected"));
            outcome.Note(writer.WriteFooter());
            if (outcome.Failed())
                ZBDEBUGLOG(ZBLOG_SERVICE, L"The report could not be written to \"%s\": %s.", path.GetString(),
                           outcome.Cause().GetString());
        } else {
            ZBDEBUGLOG(ZBLOG_SERVICE, L"The report is not written to \"%s\": %s.", path.GetString(),
                       reason.GetString());
        }
    }
    // Cleared after the file is closed, so a next run never meets this run's unwritten bytes.
    m_writing = false;
    return 0;
}
