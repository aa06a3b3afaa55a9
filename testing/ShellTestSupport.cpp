#include "ShellTestSupport.h"

#include <algorithm>

#include "CAppPathUtils.h"
#include "CAtlStringA.h"
#include "SettingsStore.h"
#include "TestSandbox.h"

namespace shelltest {

const char kServiceKey[] = "Software\\ZENTA Technologies\\ZENTA Board Drivers";

namespace {

constexpr int kMachineScope = 0;

CAtlString AtlText(const std::string& text)
{
    return CAtlString(text.c_str());
}

}  // namespace

std::string SectionPath(const std::string& section)
{
    return std::string(kServiceKey) + "/" + section;
}

void WriteServiceInt(const std::string& section, const std::string& name, int value)
{
    WritePreferenceInt(kMachineScope, AtlText(SectionPath(section)), AtlText(name), value, CAtlString());
}

void WriteServiceString(const std::string& section, const std::string& name, const std::string& value)
{
    WritePreferenceString(kMachineScope, AtlText(SectionPath(section)), AtlText(name), AtlText(value), CAtlString());
}

bool ReadServiceValue(const std::string& section, const std::string& name, std::string* value)
{
    unsigned long status = 0;
    const CAtlString text = GetPreferenceString(kMachineScope, AtlText(SectionPath(section)), AtlText(name), CAtlString(),
                                                status, CAtlString());
    if (value)
        *value = static_cast<const char*>(CAtlStringA(text.GetString()));
    return status == kSettingsOk;
}

bool SectionExists(const std::string& section)
{
    CAtlArray<CAtlString> names;
    ListPreferences(kMachineScope, AtlText(SectionPath(section)), names, CAtlString());
    return names.GetCount() > 0;
}

std::vector<std::string> SectionNames(const std::string& section)
{
    CAtlArray<CAtlString> names;
    ListPreferences(kMachineScope, AtlText(SectionPath(section)), names, CAtlString());
    std::vector<std::string> texts;
    for (size_t i = 0; i < names.GetCount(); ++i)
        texts.push_back(static_cast<const char*>(CAtlStringA(names[i].GetString())));
    return texts;
}

std::string ProgramVersion()
{
    return static_cast<const char*>(CAtlStringA(CAppPathUtils::GetAppVersionString().GetString()));
}

void EnterSimulatorBoard(const std::string& link, bool protocol2, int traceFlags, int board)
{
    WriteServiceString("Machine", "VersionNumber", ProgramVersion());
    WriteServiceInt("Machine", "TraceFlags", traceFlags);
    const std::string section = "Board" + std::to_string(board);
    WriteServiceString(section, "DevicePath", link);
    WriteServiceString(section, "FriendlyPortName", "SIMULATOR");
    WriteServiceInt(section, "IsSerialProtocol2", protocol2 ? 1 : 0);
    WriteServiceInt(section, "IsAutoDetectCommState", 0);
    WriteServiceInt(section, "BoardStatus", 1);
}

std::pair<int, int> DefaultCorrectionPixel(int x, int y, int width, int height, bool legacy)
{
    auto axis = [legacy](int value, int size) {
        const long raw = legacy ? static_cast<long>(value) * 4096 / 4095 : value;
        const long corrected = std::min<long>(((raw < 101 ? 0 : raw - 100) << 12) / 3896, 4095);
        return static_cast<int>((corrected * size) >> 12);
    };
    return {axis(x, width), axis(y, height)};
}

}  // namespace shelltest
