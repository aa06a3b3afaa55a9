// Values of the settings store: the INI text on disk, reading back, absent values, deletes, listing and
// writes from threads without an event loop.
#include <algorithm>
#include <thread>
#include <vector>

#include "SettingsTestSupport.h"

using namespace settingstest;

namespace {

class SettingsValues : public SettingsRootTest {
protected:
    std::string DriversFile() const { return UserFile(kDriversFile); }
};

TEST_F(SettingsValues, WritesTheIniTextQtWrites)
{
    const BYTE blob[] = {0x00, 0x01, 'A', '\\', 0xFF};
    EXPECT_EQ(WritePreferenceString(kDrivers, kUser, L"\\Software\\ZENTA Technologies\\\\", L"App Path",
                                    L"C:\\Program Files\\ZENTA"),
              kSettingsOk);
    EXPECT_EQ(WritePreferenceInt(kDrivers, kUser, L"Software\\ZENTA Technologies\\Install Information",
                                 L"Version", 42),
              kSettingsOk);
    EXPECT_EQ(WritePreferenceBinaryData(kDrivers, kUser, L"Software\\Data", L"Blob", sizeof blob, blob),
              kSettingsOk);
    EXPECT_EQ(WritePreferenceString(kDrivers, kUser, L"", L"Top Level", L"a, b"), kSettingsOk);
    EXPECT_EQ(WritePreferenceString(kDrivers, kUser, L"Software", L"Name", L"Gr\u00fc\u00dfe \"q\""), kSettingsOk);

    EXPECT_EQ(ReadText(DriversFile()),
              "[General]\n"
              "Top%20Level=\"a, b\"\n"
              "\n"
              "[Software]\n"
              "Data\\Blob=@ByteArray(\\0\\x1\\x41\\\\\\xff)\n"
              "Name=Gr\\xfc\\xdf\\x65 \\\"q\\\"\n"
              "ZENTA%20Technologies\\App%20Path=C:\\\\Program Files\\\\ZENTA\n"
              "ZENTA%20Technologies\\Install%20Information\\Version=42\n");
}

TEST_F(SettingsValues, ReadsBackWhatWasWritten)
{
    const BYTE blob[] = {0x00, 0x01, 'A', '\\', 0xFF};
    ASSERT_EQ(WritePreferenceString(kDrivers, kUser, L"Software\\A", L"Text", L"C:\\x y"), kSettingsOk);
    ASSERT_EQ(WritePreferenceInt(kDrivers, kUser, L"Software\\A", L"Number", -7), kSettingsOk);
    ASSERT_EQ(WritePreferenceBinaryData(kDrivers, kUser, L"Software\\A", L"Blob", sizeof blob, blob), kSettingsOk);

    unsigned long status = 99;
    EXPECT_EQ(GetPreferenceString(kDrivers, kUser, L"Software\\A", L"Text", L"", status), L"C:\\x y");
    EXPECT_EQ(status, kSettingsOk);
    EXPECT_EQ(GetPreferenceInt(kDrivers, kUser, L"Software\\A", L"Number", 5, status), -7);
    EXPECT_EQ(status, kSettingsOk);

    unsigned long size = 0;
    BYTE* data = nullptr;
    ASSERT_EQ(GetPreferenceBinaryData(kDrivers, kUser, L"Software\\A", L"Blob", size, &data), kSettingsOk);
    ASSERT_EQ(size, sizeof blob);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), std::string(reinterpret_cast<const char*>(blob), size));
    delete[] data;
}

TEST_F(SettingsValues, ConvertsBetweenTextAndIntegers)
{
    unsigned long status = 99;
    ASSERT_EQ(WritePreferenceInt(kDrivers, kUser, L"K", L"Number", 1234), kSettingsOk);
    EXPECT_EQ(GetPreferenceString(kDrivers, kUser, L"K", L"Number", L"none", status), L"1234");
    EXPECT_EQ(status, kSettingsOk);

    ASSERT_EQ(WritePreferenceString(kDrivers, kUser, L"K", L"Text", L"abc"), kSettingsOk);
    EXPECT_EQ(GetPreferenceInt(kDrivers, kUser, L"K", L"Text", 77, status), 0);
    EXPECT_EQ(status, kSettingsOk);
}

TEST_F(SettingsValues, AbsentValuesGiveTheDefaultAndStatus2)
{
    ASSERT_EQ(WritePreferenceString(kDrivers, kUser, L"K", L"Same", L"fallback"), kSettingsOk);

    unsigned long status = 0;
    EXPECT_EQ(GetPreferenceString(kDrivers, kUser, L"K", L"Missing", L"fallback", status), L"fallback");
    EXPECT_EQ(status, kSettingsNotFound);
    status = 99;
    EXPECT_EQ(GetPreferenceString(kDrivers, kUser, L"K", L"Same", L"fallback", status), L"fallback");
    EXPECT_EQ(status, kSettingsOk);
    EXPECT_EQ(GetPreferenceInt(kDrivers, kUser, L"Other\\Key", L"Missing", 31, status), 31);
    EXPECT_EQ(status, kSettingsNotFound);
}

TEST_F(SettingsValues, EmptyOrAbsentBinaryLeavesTheOutputsAlone)
{
    ASSERT_EQ(WritePreferenceBinaryData(kDrivers, kUser, L"K", L"Empty", 0, nullptr), kSettingsOk);
    BYTE marker = 0;
    for (const wchar_t* name : {L"Empty", L"Missing"}) {
        SCOPED_TRACE(QString::fromWCharArray(name).toStdString());
        unsigned long size = 12345;
        BYTE* data = &marker;
        EXPECT_EQ(GetPreferenceBinaryData(kDrivers, kUser, L"K", name, size, &data), kSettingsNotFound);
        EXPECT_EQ(size, 12345u);
        EXPECT_EQ(data, &marker);
    }
}

TEST_F(SettingsValues, RefusesBinaryWritesItCannotCopy)
{
    EXPECT_EQ(WritePreferenceBinaryData(kDrivers, kUser, L"K", L"Null", 4, nullptr), kSettingsNotFound);
    EXPECT_FALSE(Exists(DriversFile()));
}

TEST_F(SettingsValues, AWriteFromAPlainThreadIsOnDiskWhenTheCallReturns)
{
    DWORD result = 99;
    std::string onDisk;
    std::thread writer([&] {
        result = WritePreferenceString(kDrivers, kUser, L"Software\\Thread", L"Value", L"from thread");
        onDisk = ReadText(DriversFile());
    });
    writer.join();
    EXPECT_EQ(result, kSettingsOk);
    EXPECT_EQ(onDisk, "[Software]\nThread\\Value=from thread\n");
}

TEST_F(SettingsValues, ConcurrentWritersToOneFileAllLand)
{
    constexpr int kThreads = 4;
    constexpr int kWrites = 20;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kWrites; ++i)
                WritePreferenceInt(kDrivers, kUser, CAtlString(QStringLiteral("T%1").arg(t)),
                                   CAtlString(QStringLiteral("V%1").arg(i)), i);
        });
    for (std::thread& writer : writers)
        writer.join();

    const std::string text = ReadText(DriversFile());
    EXPECT_EQ(std::count(text.begin(), text.end(), '='), kThreads * kWrites);
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kWrites; ++i) {
            unsigned long status = 99;
            EXPECT_EQ(GetPreferenceInt(kDrivers, kUser, CAtlString(QStringLiteral("T%1").arg(t)),
                                       CAtlString(QStringLiteral("V%1").arg(i)), -1, status),
                      i);
        }
}

TEST_F(SettingsValues, AFailedWriteAnswers2)
{
    // A plain file where the organisation folder should be: the application file cannot be made.
    WriteText(UserFile("ZENTA Technologies"), "not a folder");
    EXPECT_EQ(WritePreferenceString(kDrivers, kUser, L"K", L"V", L"x"), kSettingsNotFound);
    EXPECT_EQ(WritePreferenceInt(kDrivers, kUser, L"K", L"N", 1), kSettingsNotFound);
    const BYTE byte = 1;
    EXPECT_EQ(WritePreferenceBinaryData(kDrivers, kUser, L"K", L"B", 1, &byte), kSettingsNotFound);
    unsigned long status = 0;
    EXPECT_EQ(GetPreferenceString(kDrivers, kUser, L"K", L"V", L"default", status), L"default");
    EXPECT_EQ(status, kSettingsNotFound);
}

TEST_F(SettingsValues, KeyPathsLoseOuterSeparatorsOnly)
{
    struct Case {
        QString path;
        QString group;
    } const cases[] = {
        {"\\Software\\ZENTA Technologies\\\\", "Software/ZENTA Technologies"},
        {"Software\\\\Inner", "Software//Inner"},
        {"///", ""},
        {"", ""},
        {"a/b\\c", "a/b/c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertSeparators(c.path), c.group) << c.path.toStdString();

    ASSERT_EQ(WritePreferenceString(kDrivers, kUser, L"\\Software\\ZENTA Technologies\\\\", L"App Path", L"p"),
              kSettingsOk);
    EXPECT_EQ(CreateQSettingsObject(kUser, kDrivers.organisation, kDrivers.application)
                  ->value("Software/ZENTA Technologies/App Path"),
              QVariant("p"));
}

TEST_F(SettingsValues, DeletesOneValueOrAWholeKey)
{
    for (const wchar_t* name : {L"x", L"y"})
        ASSERT_EQ(WritePreferenceInt(kDrivers, kUser, L"Root\\Key", name, 1), kSettingsOk);
    ASSERT_EQ(WritePreferenceInt(kDrivers, kUser, L"Root\\Key\\Sub", L"z", 1), kSettingsOk);
    ASSERT_EQ(WritePreferenceInt(kDrivers, kUser, L"Root", L"keep", 1), kSettingsOk);

    EXPECT_EQ(DeletePreference(kDrivers, kUser, L"Root\\Key", L"x"), kSettingsOk);
    EXPECT_EQ(DeletePreference(kDrivers, kUser, L"Root\\Key", L"never there"), kSettingsOk);
    EXPECT_EQ(ReadText(DriversFile()), "[Root]\nKey\\Sub\\z=1\nKey\\y=1\nkeep=1\n");

    EXPECT_EQ(RecursivePreferenceDelete(kDrivers, kUser, L"\\Root\\Key\\"), kSettingsOk);
    EXPECT_EQ(ReadText(DriversFile()), "[Root]\nkeep=1\n");
}

TEST_F(SettingsValues, DeletingAnEmptyValueNameRemovesNothing)
{
    ASSERT_EQ(WritePreferenceInt(kDrivers, kUser, L"Root\\Key", L"x", 1), kSettingsOk);
    const std::string before = ReadText(DriversFile());
    for (const wchar_t* path : {L"Root", L"Root\\Key", L""})
        EXPECT_EQ(DeletePreference(kDrivers, kUser, path, L""), kSettingsNotFound);
    EXPECT_EQ(ReadText(DriversFile()), before);
}

TEST_F(SettingsValues, ListsSubKeysThenValuesAfterWhatTheArrayHeld)
{
    for (const wchar_t* path : {L"Key\\B", L"Key\\A"})
        ASSERT_EQ(WritePreferenceInt(kDrivers, kUser, path, L"v", 1), kSettingsOk);
    for (const wchar_t* name : {L"y", L"x"})
        ASSERT_EQ(WritePreferenceInt(kDrivers, kUser, L"Key", name, 1), kSettingsOk);

    CAtlArray<CAtlString> names;
    names.Add(CAtlString(L"kept"));
    ListPreferences(kDrivers, kUser, L"\\Key\\", names);
    ASSERT_EQ(names.GetCount(), 5u);
    const wchar_t* expected[] = {L"kept", L"A", L"B", L"x", L"y"};
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(names[i], expected[i]) << i;
}

}  // namespace
