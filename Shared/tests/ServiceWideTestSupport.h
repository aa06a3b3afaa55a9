#pragma once
// Helpers of the service-wide, display, tool and button tests: store paths, a board record made
// from a stored device path, the drivers folder of the install information, and a one-board fixture.

#include <string>

#include "ServiceSettingsTestSupport.h"

namespace svcwide {

// "<service key>/<section>".
inline CAtlString ServiceSection(const wchar_t* section)
{
    return CAtlString(svctest::kServiceKey) + L"/" + section;
}

inline CAtlString MachineKey()
{
    return ServiceSection(L"Machine");
}

// Appends board n to the list from a stored "DevicePath" (nothing else stored is needed).
inline void AddStoredBoard(CServiceSettings& settings, IBoardSettingsStorage& storage, int board)
{
    storage.WritePreferenceString(HKEY_LOCAL_MACHINE, svctest::BoardKey(board), L"DevicePath", L"001:002:0");
    ASSERT_EQ(settings.LoadNewBoard(board), 0ul);
}

// Points the install information's "Drivers Directory" at folder.
inline void SetDriversDirectory(const std::string& folder)
{
    ASSERT_EQ(WritePreferenceString(0, L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information",
                                    L"Drivers Directory", CAtlString(folder.c_str()), L""),
              0ul);
}

inline std::string Text(const CAtlString& text)
{
    return svctest::Narrow(text);
}

// A database whose store is held in memory, with board 1 in its list.
class OneBoardTest : public svctest::ServiceSettingsTest {
protected:
    void SetUp() override
    {
        svctest::ServiceSettingsTest::SetUp();
        CBoardSettingsStorage::SetStorage(&storage);
        AddStoredBoard(settings, storage, 1);
    }

    svctest::MemoryBoardStorage storage;
    CServiceSettings settings;
};

}  // namespace svcwide
