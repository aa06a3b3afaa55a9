#include "ReportTestSupport.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "CBoardSettingsStorage.h"
#include "CGlobals.h"
#include "CWritingReportThread.h"
#include "CZBIOPacket.h"
#include "CZENTABoard.h"
#include "PathHelpers.h"
#include "TestSandbox.h"

namespace reporttest {

std::string Utf8(const CAtlString& text)
{
    const CAtlStringA utf8 = MakeUTF8StringFromUnicodeString(text);
    return std::string(utf8.GetString(), static_cast<size_t>(utf8.GetLength()));
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

bool FileExists(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

namespace {

// The text between `open` and `close` from `at` on; advances `at` past `close`. False when either
// is missing.
bool Between(const std::string& text, const std::string& open, const std::string& close, size_t& at,
             std::string& inside)
{
    const size_t start = text.find(open, at);
    if (start == std::string::npos)
        return false;
    const size_t end = text.find(close, start + open.size());
    if (end == std::string::npos)
        return false;
    inside = text.substr(start + open.size(), end - start - open.size());
    at = end + close.size();
    return true;
}

}  // namespace

std::vector<ReadSection> ParseSections(const std::string& html)
{
    std::vector<ReadSection> sections;
    size_t at = 0;
    std::string table;
    while (Between(html, "<table summary=", "</table><br>", at, table)) {
        ReadSection section;
        size_t inTable = 0;
        Between(table, "color=\"blue\">", "</font></caption>", inTable, section.caption);
        std::string row;
        while (Between(table, "<tr>", "</tr>", inTable, row)) {
            ReadRow read;
            size_t inRow = 0;
            std::string colour;
            std::string cell;
            while (Between(row, "bgcolor=\"", "\"", inRow, colour) && Between(row, "\">", "</td>", inRow, cell)) {
                read.colour = colour;
                read.cells.push_back(cell);
            }
            section.rows.push_back(read);
        }
        sections.push_back(section);
    }
    return sections;
}

const ReadRow* FindRow(const ReadSection& section, const std::string& label, size_t from)
{
    for (size_t i = from; i < section.rows.size(); ++i)
        if (!section.rows[i].cells.empty() && section.rows[i].cells[0] == label)
            return &section.rows[i];
    return nullptr;
}

std::vector<std::string> Captions(const std::vector<ReadSection>& sections)
{
    std::vector<std::string> captions;
    for (const ReadSection& section : sections)
        captions.push_back(section.caption);
    return captions;
}

std::vector<std::string> Labels(const ReadSection& section)
{
    std::vector<std::string> labels;
    for (const ReadRow& row : section.rows)
        labels.push_back(row.cells.empty() ? "" : row.cells[0]);
    return labels;
}

// --- settings ---

namespace {
const unsigned long kAbsent = 2;
}

std::string MemorySettings::Path(HKEY root, const CAtlString& key)
{
    return std::to_string(reinterpret_cast<uintptr_t>(root)) + ":" + Utf8(key);
}

unsigned long MemorySettings::WritePreferenceInt(HKEY root, CAtlString key, CAtlString name, int value)
{
    return WritePreferenceString(root, key, name, CAtlString(std::to_string(value).c_str()));
}

int MemorySettings::GetPreferenceInt(HKEY root, CAtlString key, CAtlString name, int fallback,
                                     unsigned long* status)
{
    const CAtlString text = GetPreferenceString(root, key, name, CAtlString(), status);
    return *status == 0 ? std::stoi(Utf8(text)) : fallback;
}

unsigned long MemorySettings::WritePreferenceString(HKEY root, CAtlString key, CAtlString name, CAtlString value)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_values[{Path(root, key), Utf8(name)}] = Utf8(value);
    return 0;
}

CAtlString MemorySettings::GetPreferenceString(HKEY root, CAtlString key, CAtlString name, CAtlString fallback,
                                               unsigned long* status)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_values.find({Path(root, key), Utf8(name)});
    *status = found == m_values.end() ? kAbsent : 0;
    return found == m_values.end() ? fallback : CAtlString(found->second.c_str());
}

unsigned long MemorySettings::DeletePreference(HKEY root, CAtlString key, CAtlString name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_values.erase({Path(root, key), Utf8(name)}) ? 0 : kAbsent;
}

unsigned long MemorySettings::RecursivePreferenceDelete(HKEY root, CAtlString key)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const std::string path = Path(root, key);
    const std::string below = path + "/";
    // The key's own values, then everything below it: two runs of the sorted map.
    for (const std::string& start : {path, below}) {
        auto it = m_values.lower_bound({start, std::string()});
        while (it != m_values.end() && (it->first.first == path || it->first.first.compare(0, below.size(), below) == 0))
            it = m_values.erase(it);
    }
    return 0;
}

// --- device ---

void AnsweringDevice::Hold()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_hold = true;
}

void AnsweringDevice::Release()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_hold = false;
    m_changed.notify_all();
}

bool AnsweringDevice::WaitUntilHeld(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_held; });
}

std::vector<int> AnsweringDevice::TestCodes() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_testCodes;
}

void AnsweringDevice::Write(CZBIOPacket* packet)
{
    const unsigned char* data = packet->GetDataWithReportID();
    const std::vector<unsigned char> bytes(data, data + packet->GetDataSizeWithReportID());
    delete packet;
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_held = m_hold;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_hold; });
        m_held = false;
    }
    Answer(bytes);
}

void AnsweringDevice::Answer(const std::vector<unsigned char>& bytes)
{
    if (!m_analyzer)
        return;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == CSerialProtocol2StreamAnalyzer::kHalcyraTestCommand && i + 3 < bytes.size()) {
            const int code = bytes[i + 1] << 16 | bytes[i + 2] << 8 | bytes[i + 3];
            {
                std::lock_guard<std::mutex> guard(m_lock);
                m_testCodes.push_back(code);
            }
            if (m_silent.count(code))
                return;
            // The result byte travels in bits 24 to 31; non-zero passes.
            m_analyzer->ProcessHalcyraResponse(0, m_failing.count(code) ? 0 : 0x01000000);
            return;
        }
        if (bytes[i] == CSerialProtocol2StreamAnalyzer::kDeltaAngleQueryCommand) {
            m_analyzer->SetKavioInfo(HALCYRA_ASPECT_RATIO, L"1.333333");
            m_analyzer->SetKavioInfo(HALCYRA_HEIGHT_RATIO, L"0.750000");
            m_analyzer->SetKavioInfo(HALCYRA_LEFT_DELTA_ANGLE, L"-0.500000");
            m_analyzer->SetKavioInfo(HALCYRA_RIGHT_DELTA_ANGLE, L"fail");
            return;
        }
    }
}

// --- boards ---

void ReportBoardsTest::SetUp()
{
    CBoardSettingsStorage::SetStorage(&m_storage);
    theApp_G.m_serviceSettings.EmptyBoardList();
}

void ReportBoardsTest::TearDown()
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    for (int board = 1; board <= settings.GetBoardCount(); ++board)
        settings.SetBoardCZENTABoardPtr(board, nullptr);
    for (CZENTABoard* board : m_boards)
        delete board;
    settings.EmptyBoardList();
    CBoardSettingsStorage::SetStorage(nullptr);
}

CZENTABoard* ReportBoardsTest::AddBoard(const BoardSpec& spec)
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const int number = settings.GetBoardCount() + 1;
    CAtlString path;
    path.Format(L"ttyS%d", number);
    const int board = settings.FoundZENTABoard(path, false, false, spec.usb, spec.portName, spec.status,
                                               spec.dongleVersion, spec.productId, L"",
                                               spec.protocol2 ? ZB_FAMILY_PROTOCOL2 : ZB_FAMILY_LEGACY);
    EXPECT_EQ(board, number);
    settings.SetBoardStatus(board, spec.status);
    settings.SetBoardFriendlyPortName(board, spec.portName);
    settings.SetBoardIsUSB(board, spec.usb);
    settings.SetBoardIsSerialProtocol2(board, spec.protocol2);
    settings.SetBoardUSBDongleVer(board, spec.dongleVersion);
    settings.SetBoardUSBProductID(board, spec.productId);
    settings.SetBoardIsProjected(board, spec.projected);
    settings.SetBoardIsMouseAssistOn(board, spec.mouseAssist);
    settings.SetBoardIsDoubleClickAssistOn(board, spec.doubleClickAssist);
    settings.SetBoardIsDoHover(board, spec.hover);
    settings.SetBoardOrientationPoints(board, spec.gridWidth, spec.gridHeight, nullptr, 0);

    AnsweringDevice* device = nullptr;
    if (spec.answeringDevice) {
        tagZBCONNECTIONINFO info;
        info.m_eProductFamily = ZB_FAMILY_PROTOCOL2;
        info.m_nPortType = ZB_PORT_SERIAL;
        info.m_strDevicePath = path;
        device = new AnsweringDevice(info);
        settings.SetBoardIZBConnectionPtr(board, device);  // the record owns it
        m_devices[board] = device;
    }
    if (!spec.boardObject)
        return nullptr;
    CZENTABoard* object = new CZENTABoard(board);
    m_boards.push_back(object);
    if (spec.protocol2)
        object->SetProtocol2ModelNumber(spec.model);
    else
        object->SetLegacyModelNumber(spec.model);
    if (device)
        device->Attach(object);
    settings.SetBoardCZENTABoardPtr(board, object);
    return object;
}

CZENTABoard* ReportBoardsTest::AddCameraBoard()
{
    BoardSpec spec;
    spec.protocol2 = true;
    spec.model = 142;
    spec.answeringDevice = true;
    spec.gridWidth = 4;
    spec.gridHeight = 3;
    return AddBoard(spec);
}

std::string ReportBoardsTest::ReportPath(const char* name) const
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string prefix = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(prefix.begin(), prefix.end(), '/', '_');
    return zbtest::SandboxPath(prefix + "-" + name);
}

std::string ReportBoardsTest::RunReport(const std::string& path)
{
    const std::string file = path.empty() ? ReportPath("report.html") : path;
    CWritingReportThread thread;
    thread.SetReportPath(CAtlString(file.c_str()));
    thread.Start();
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
    return ReadFile(file);
}

}  // namespace reporttest
