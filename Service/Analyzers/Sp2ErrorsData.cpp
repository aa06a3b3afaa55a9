// The error and statistics data files: where they are, their unscrambling, and their XML tables.


#include <boost/make_shared.hpp>

#include "CSerialProtocol2StreamAnalyzer.h"
#include "ClientFile.h"
#include "CXMLElementReader.h"
#include "PathHelpers.h"
#include "SettingsStore.h"
#include "Sp2ErrorsScramble.h"
#include "Sp2ErrorsTextFormat.h"
#include "Sp2ErrorsTables.h"
#include "Sp2Log.h"
#include "TiXmlHelper.h"

namespace {

// The data files are a few kilobytes.
constexpr size_t kDataFileCap = 1 << 20;


using namespace sp2data;

constexpr int kErrorsMachineScope = 0;
// Value bytes a statistic may have.
constexpr int kMaxStatSize = 4;

// The root of a data file's text; null when the text is no XML document.
TiXmlElement* ParseRoot(const std::string& text, const boost::shared_ptr<TiXmlDocument>& document)
{
    if (text.empty() || FAILED(TiXmlHelper::InitializeTiXmlDocumentFromText(document, text.c_str())))
        return nullptr;
    return document->RootElement();
}

// The table elements of the root, each with its id.
template <class Each>
bool ForEachTable(TiXmlElement* root, Each each)
{
    bool any = false;
    for (TiXmlElement* table = root ? root->FirstChildElement() : nullptr; table;
         table = table->NextSiblingElement()) {
        long id = 0;
        CXMLElementReader::GetLongAttributeFromNode(table, "deviceType", &id);
        each(static_cast<int>(id), table);
        any = true;
    }
    return any;
}

void LogDroppedText(const wchar_t* file, long table, long number, const CAtlString& text)
{
    SP2_LOG(ZBLOG_SERVICE, L"%s: entry %ld of table 0x%lx dropped: its text does not fit its values: %s", file,
            number, table, text.GetString());
}

}  // namespace

CAtlString CSerialProtocol2StreamAnalyzer::GetErrorStatsPath()
{
    unsigned long status = 0;
    CAtlString path = GetPreferenceString(kErrorsMachineScope,
                                          L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information",
                                          L"Drivers Directory", CAtlString(), status, L"com.korvix.Registry");
    path += L"/";
    path += L"bin";
    path += L"/";
    return path;
}

std::string CSerialProtocol2StreamAnalyzer::ElucidateData(const CAtlString& path)
{
    // Installed files: the user's or root's, never through a link, a FIFO or a device.
    std::string text;
    if (!ReadClientFile(path, kDataFileCap, &text, nullptr, ClientFileOwners::kUserOrRoot))
        return std::string();
    for (char& c : text)
        c = static_cast<char>(sp2data::UnscrambleByte(static_cast<unsigned char>(c)));
    return text;
}

bool CSerialProtocol2StreamAnalyzer::LoadErrorDataFromXml()
{
    const auto document = boost::make_shared<TiXmlDocument>();
    TiXmlElement* root = ParseRoot(ElucidateData(GetErrorStatsPath() + L"Errors.zqe"), document);
    return ForEachTable(root, [this](int id, TiXmlElement* element) {
        // Camera texts are filled with the camera number; the others are used as they stand.
        const bool camera = id == kPellionCameraTable || id == kPellionAsicCameraTable;
        ErrorTextTable table;
        for (TiXmlElement* entry = element->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
            long number = 0;
            CAtlString text;
            CXMLElementReader::GetLongAttributeFromNode(entry, "number", &number);
            CXMLElementReader::GetElementValueW(entry, text);
            if (camera && !sp2text::FitsArguments(text, {sp2text::ArgKind::Integer})) {
                LogDroppedText(L"Errors.zqe", id, number, text);
                continue;
            }
            table.emplace(static_cast<int>(number), text);
        }
        m_ErrorTexts.emplace(id, std::move(table));
    });
}

bool CSerialProtocol2StreamAnalyzer::LoadStatsDataFromXml()
{
    const auto document = boost::make_shared<TiXmlDocument>();
    TiXmlElement* root = ParseRoot(ElucidateData(GetErrorStatsPath() + L"Statistics.zqe"), document);
    return ForEachTable(root, [this](int id, TiXmlElement* element) {
        StatTable table;
        for (TiXmlElement* entry = element->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
            long number = 0;
            long size = 0;
            STATINFO info;
            CXMLElementReader::GetLongAttributeFromNode(entry, "number", &number);
            CXMLElementReader::GetLongAttributeFromNode(entry, "size", &size);
            CXMLElementReader::GetTextAttributeFromNodeW(entry, "type", info.type);
            CXMLElementReader::GetElementValueW(entry, info.text);
            info.size = static_cast<int>(size);
            const bool reserved = info.text == L"Reserved";
            std::vector<sp2text::ArgKind> kinds{sp2text::ArgKind::Text};
            if (id != kPellionControllerTable)
                kinds.push_back(sp2text::ArgKind::Integer);
            kinds.push_back(info.type.Left(5) == L"float" ? sp2text::ArgKind::Real : sp2text::ArgKind::Integer);
            const bool fits = reserved ? size > 0 : size > 0 && size <= kMaxStatSize &&
                                                        sp2text::FitsArguments(info.text, kinds);
            if (!fits) {
                LogDroppedText(L"Statistics.zqe", id, number, info.text);
                continue;
            }
            table.emplace(static_cast<int>(number), info);
        }
        m_StatTables.emplace(id, std::move(table));
    });
}

CSerialProtocol2StreamAnalyzer::StatTable CSerialProtocol2StreamAnalyzer::GetDeviceTypeStats(
    unsigned char tableId) const
{
    const auto table = m_StatTables.find(tableId);
    return table == m_StatTables.end() ? StatTable() : table->second;
}
