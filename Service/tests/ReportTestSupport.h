#pragma once
// Fixtures of the diagnostic report tests: boards in the service's settings database with real
// board objects, a fake device that answers the camera board's tests, and the report file read
// back as captions and rows.

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "BoardTypes.h"
#include "CAtlString.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "IBoardSettingsStorage.h"
#include "StubConnection.h"
#include "TestSandbox.h"

class CZENTABoard;

namespace reporttest {

std::string Utf8(const CAtlString& text);
using zbtest::ReadFile;
void WriteFile(const std::string& path, const std::string& text);
bool FileExists(const std::string& path);

// One table row as read back: the cells' texts as written (escaped) and the row's colour.
struct ReadRow {
    std::vector<std::string> cells;
    std::string colour;
};
struct ReadSection {
    std::string caption;
    std::vector<ReadRow> rows;
};
// The tables of an HTML report, in file order.
std::vector<ReadSection> ParseSections(const std::string& html);
// The row whose first cell is `label`, from index `from` on; null when there is none.
const ReadRow* FindRow(const ReadSection& section, const std::string& label, size_t from = 0);
std::vector<std::string> Captions(const std::vector<ReadSection>& sections);
// The first cell of every row.
std::vector<std::string> Labels(const ReadSection& section);

const char kWhite[] = "#FFFFFF";
const char kGrey[] = "#F0F0F0";
const char kGreen[] = "#80FF80";
const char kRed[] = "#FF0000";

// A device that answers the protocol-2 test commands written to it: each pass/fail test with the
// result its code is given (pass unless listed; silenced codes get no answer), the delta-angle
// query with calibration texts.
// With Hold() the next write waits until Release(), so a run can be kept under way.
class AnsweringDevice : public zbtest::StubConnection {
public:
    explicit AnsweringDevice(const tagZBCONNECTIONINFO& info) : StubConnection(info) {}
    void Attach(CSerialProtocol2StreamAnalyzer* analyzer) { m_analyzer = analyzer; }
    void FailTest(int code) { m_failing[code] = true; }
    // The test of this code gets no answer.
    void Silence(int code) { m_silent[code] = true; }
    void Hold();
    void Release();
    // Whether a write is being held within `timeoutMs`.
    bool WaitUntilHeld(int timeoutMs = 5000);
    std::vector<int> TestCodes() const;

    int Open() override { return 0; }
    bool IsOpen() override { return true; }
    void Write(CZBIOPacket* packet) override;

private:
    void Answer(const std::vector<unsigned char>& bytes);

    CSerialProtocol2StreamAnalyzer* m_analyzer = nullptr;
    std::map<int, bool> m_failing;
    std::map<int, bool> m_silent;
    mutable std::mutex m_lock;  // guards the members below
    std::condition_variable m_changed;
    bool m_hold = false;
    bool m_held = false;
    std::vector<int> m_testCodes;
};

// Settings kept in memory, so that making boards writes no store files.
class MemorySettings : public IBoardSettingsStorage {
public:
    unsigned long WritePreferenceInt(HKEY root, CAtlString key, CAtlString name, int value) override;
    int GetPreferenceInt(HKEY root, CAtlString key, CAtlString name, int fallback, unsigned long* status) override;
    unsigned long WritePreferenceString(HKEY root, CAtlString key, CAtlString name, CAtlString value) override;
    CAtlString GetPreferenceString(HKEY root, CAtlString key, CAtlString name, CAtlString fallback,
                                   unsigned long* status) override;
    unsigned long DeletePreference(HKEY root, CAtlString key, CAtlString name) override;
    unsigned long RecursivePreferenceDelete(HKEY root, CAtlString key) override;

private:
    static std::string Path(HKEY root, const CAtlString& key);

    std::mutex m_lock;  // guards m_values
    std::map<std::pair<std::string, std::string>, std::string> m_values;  // (path, name) -> text
};

// What a board of the settings database is made of for a test.
struct BoardSpec {
    const wchar_t* portName = L"COM1";
    BOARD_STATUS status = BOARD_STATUS_OPEN;
    bool usb = false;
    bool protocol2 = false;
    unsigned char model = 0;  // the analyser's model number (legacy or protocol 2)
    bool boardObject = true;
    bool answeringDevice = false;
    unsigned short dongleVersion = 0;
    unsigned short productId = 0;
    bool projected = true;
    bool mouseAssist = false;
    bool doubleClickAssist = false;
    int hover = -1;
    int gridWidth = 3;
    int gridHeight = 3;
};

// Boards in theApp_G's settings database, emptied again after each test.
class ReportBoardsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends a board record as `spec` describes it; its board object, when made, is returned.
    CZENTABoard* AddBoard(const BoardSpec& spec);
    // A camera board (protocol 2, model 142, a 4 by 3 grid) on a device that answers its tests.
    CZENTABoard* AddCameraBoard();
    AnsweringDevice* DeviceOf(int board) { return m_devices[board]; }
    // Runs one report into `path` (a file named after the test when empty) and returns the file.
    std::string RunReport(const std::string& path = "");
    // A path in the sandbox, named after the running test.
    std::string ReportPath(const char* name) const;
    // The board objects made so far now belong to whoever took them (the board router).
    void ForgetBoardObjects() { m_boards.clear(); }

private:
    MemorySettings m_storage;
    std::vector<CZENTABoard*> m_boards;
    std::map<int, AnsweringDevice*> m_devices;
};

}  // namespace reporttest
