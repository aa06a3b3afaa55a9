// The process's parsed copy of each settings file: changes made by other programs are seen, writes
// are on disk when they return (or when a batch ends), and a failed write names its cause.
#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <thread>

#include "FileSizeLimit.h"
#include "SettingsTestSupport.h"

using namespace settingstest;

namespace {

class SettingsCache : public SettingsRootTest {
protected:
    std::string File() const { return UserFile(kDriversFile); }

    static int ReadInt(const wchar_t* name, unsigned long& status)
    {
        return GetPreferenceInt(kDrivers, kUser, L"K", name, -1, status);
    }

    // The file as another program replaces it: a new file renamed over the old one, with a
    // modification time a second later than the old file's.
    void ReplaceFromOutside(const std::string& text) const
    {
        struct stat before {};
        stat(File().c_str(), &before);
        const std::string replacement = File() + ".other";
        WriteText(replacement, text);
        const timespec times[2] = {{before.st_mtim.tv_sec + 1, 0}, {before.st_mtim.tv_sec + 1, 0}};
        utimensat(AT_FDCWD, replacement.c_str(), times, 0);
        ASSERT_EQ(rename(replacement.c_str(), File().c_str()), 0);
    }

    ino_t Inode() const
    {
        struct stat status {};
        return stat(File().c_str(), &status) == 0 ? status.st_ino : 0;
    }
};

TEST_F(SettingsCache, ChangesMadeByAnotherProgramAreSeen)
{
    ASSERT_EQ(WritePreferenceInt(kDrivers, kUser, L"K", L"A", 1), kSettingsOk);
    unsigned long status = 99;
    ASSERT_EQ(ReadInt(L"A", status), 1);

    struct Case {
        const char* what;
        std::string text;
        int a;
        unsigned long aStatus;
    } const cases[] = {
        {"a longer value", "[K]\nA=1234\n", 1234, kSettingsOk},
        {"a value of the same length", "[K]\nA=5678\n", 5678, kSettingsOk},
        {"the value removed", "[K]\nB=1\n", -1, kSettingsNotFound},
        {"the value back", "[K]\nA=7\nB=1\n", 7, kSettingsOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(ReplaceFromOutside(c.text));
        EXPECT_EQ(ReadInt(L"A", status), c.a);
        EXPECT_EQ(status, c.aStatus);
    }

    // A write merges into what the other program left.
    ASSERT_EQ(WritePreferenceInt(kDrivers, kUser, L"K", L"C", 3), kSettingsOk);
    EXPECT_EQ(ReadText(File()), "[K]\nA=7\nB=1\nC=3\n");

    // The file removed: nothing is found any more.
    ASSERT_EQ(unlink(File().c_str()), 0);
    EXPECT_EQ(ReadInt(L"A", status), -1);
    EXPECT_EQ(status, kSettingsNotFound);
}

TEST_F(SettingsCache, ABatchWritesEachChangedFileOnceWhenTheOutermostBatchEnds)
{
    ASSERT_EQ(WritePreferenceInt(kDrivers, kUser, L"K", L"A", 1), kSettingsOk);
    const std::string before = ReadText(File());
    const ino_t firstFile = Inode();
    const std::string machineFile = MachineFile(kDriversFile);
    {
        SettingsBatch outer;
        {
            SettingsBatch inner;
            for (int i = 0; i < 50; ++i)
                ASSERT_EQ(WritePreferenceInt(kDrivers, kUser, L"K", CAtlString(QStringLiteral("V%1").arg(i)), i),
                          kSettingsOk);
            ASSERT_EQ(WritePreferenceInt(kDrivers, kMachine, L"M", L"X", 9), kSettingsOk);
            EXPECT_TRUE(inner.Finish());
        }
        // Not on disk yet, but every reader sees the values, also on other threads.
        EXPECT_EQ(ReadText(File()), before);
        EXPECT_FALSE(Exists(machineFile));
        EXPECT_EQ(Inode(), firstFile);
        unsigned long status = 99;
        EXPECT_EQ(ReadInt(L"V49", status), 49);
        int seen = -1;
        std::thread([&] {
            unsigned long otherStatus = 99;
            seen = GetPreferenceInt(kDrivers, kUser, L"K", L"V7", -1, otherStatus);
        }).join();
        EXPECT_EQ(seen, 7);
    }
    EXPECT_NE(Inode(), firstFile) << "written when the batch ended";
    const std::string text = ReadText(File());
    EXPECT_EQ(std::count(text.begin(), text.end(), '='), 51);
    EXPECT_EQ(ReadText(machineFile), "[M]\nX=9\n");
}

TEST_F(SettingsCache, AnotherThreadsWritesAreNotHeldByABatch)
{
    SettingsBatch batch;
    DWORD result = 99;
    std::thread([&] { result = WritePreferenceString(kDrivers, kUser, L"K", L"T", L"now"); }).join();
    EXPECT_EQ(result, kSettingsOk);
    EXPECT_EQ(ReadText(File()), "[K]\nT=now\n");
}

TEST_F(SettingsCache, AFailedWriteNamesItsCause)
{
    // A plain file where the organisation folder should be.
    WriteText(UserFile("ZENTA Technologies"), "not a folder");
    EXPECT_EQ(WritePreferenceInt(kDrivers, kUser, L"K", L"N", 1), kSettingsNotFound);
    EXPECT_EQ(LastSettingsError(), QString::fromLocal8Bit(strerror(ENOTDIR)));

    // A batch reports the failure when it ends, and drops the values it could not write.
    SettingsBatch batch;
    EXPECT_EQ(WritePreferenceInt(kDrivers, kUser, L"K", L"N", 1), kSettingsOk);
    EXPECT_FALSE(batch.Finish());
    EXPECT_EQ(LastSettingsError(), QString::fromLocal8Bit(strerror(ENOTDIR)));
    unsigned long status = 0;
    EXPECT_EQ(ReadInt(L"N", status), -1);
    EXPECT_EQ(status, kSettingsNotFound);

    // A later write that succeeds clears the cause.
    ASSERT_EQ(unlink(UserFile("ZENTA Technologies").c_str()), 0);
    EXPECT_EQ(WritePreferenceInt(kDrivers, kUser, L"K", L"N", 2), kSettingsOk);
    EXPECT_TRUE(LastSettingsError().isEmpty());
}

TEST_F(SettingsCache, AFileThatCannotGrowNamesTheLimitNotAMissingFile)
{
    ASSERT_EQ(WritePreferenceString(kDrivers, kUser, L"K", L"A", L"x"), kSettingsOk);
    DWORD result = kSettingsOk;
    QString cause;
    {
        // No file of this process may grow past the settings file's size now, as on a full disk.
        zbtest::FileSizeLimit full(static_cast<rlim_t>(ReadText(File()).size()));
        ASSERT_TRUE(full.Applied());
        result = WritePreferenceString(kDrivers, kUser, L"K", L"B", std::wstring(200, L'y').c_str());
        cause = LastSettingsError();
    }
    EXPECT_EQ(result, kSettingsNotFound);
    EXPECT_EQ(cause, QString::fromLocal8Bit(strerror(EFBIG)));
    EXPECT_EQ(ReadText(File()), "[K]\nA=x\n");
}

TEST_F(SettingsCache, AWriteOfTheValueTheFileHoldsLeavesTheFileAsItIs)
{
    typedef std::function<DWORD(const wchar_t*)> Write;
    const auto text = [](const wchar_t* value) {
        return Write([=](const wchar_t* name) { return WritePreferenceString(kDrivers, kUser, L"K", name, value); });
    };
    const auto integer = [](int value) {
        return Write([=](const wchar_t* name) { return WritePreferenceInt(kDrivers, kUser, L"K", name, value); });
    };
    const auto bytes = [](const char* value) {
        return Write([=](const wchar_t* name) {
            return WritePreferenceBinaryData(kDrivers, kUser, L"K", name, static_cast<unsigned long>(strlen(value)),
                                             reinterpret_cast<const BYTE*>(value));
        });
    };
    struct Case {
        const char* what;
        Write first;
        Write second;
        bool rewritten;
        std::string line;
    } const cases[] = {
        {"the same text", text(L"WB_PEN"), text(L"WB_PEN"), false, "V=WB_PEN"},
        {"the same empty text", text(L""), text(L""), false, "V="},
        {"an integer, then its text", integer(5), text(L"5"), false, "V=5"},
        {"a text, then its integer", text(L"-7"), integer(-7), false, "V=-7"},
        {"the same bytes", bytes("ab"), bytes("ab"), false, "V=@ByteArray(ab)"},
        {"another text", text(L"x"), text(L"y"), true, "V=y"},
        {"an integer, then text that reads as it", integer(5), text(L"05"), true, "V=05"},
        {"a text, then the same as bytes", text(L"ab"), bytes("ab"), true, "V=@ByteArray(ab)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(RecursivePreferenceDelete(kDrivers, kUser, L"K"), kSettingsOk);
        ASSERT_EQ(c.first(L"V"), kSettingsOk);
        const ino_t before = Inode();
        ASSERT_EQ(c.second(L"V"), kSettingsOk);
        EXPECT_EQ(Inode() != before, c.rewritten);
        EXPECT_EQ(ReadText(File()), "[K]\n" + c.line + "\n");
    }
}

TEST_F(SettingsCache, AValueAnotherProgramChangedIsWrittenAgain)
{
    struct Case {
        const char* what;
        std::string outside;
    } const cases[] = {
        {"another value", "[K]\nA=other\nB=1\n"},
        {"the value removed", "[K]\nB=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(WritePreferenceString(kDrivers, kUser, L"K", L"A", L"mine"), kSettingsOk);
        ASSERT_NO_FATAL_FAILURE(ReplaceFromOutside(c.outside));
        ASSERT_EQ(WritePreferenceString(kDrivers, kUser, L"K", L"A", L"mine"), kSettingsOk);
        EXPECT_EQ(ReadText(File()), "[K]\nA=mine\nB=1\n");
    }
}

TEST_F(SettingsCache, EveryWriteOfARunIsOnDiskWhenItReturns)
{
    // Each value written twice, and the file read after each write, not through the store, as
    // another program reads it.
    std::string expected = "[K]\n";
    for (int i = 0; i < 20; ++i) {
        const QString name = QStringLiteral("N%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString value = QStringLiteral("v%1").arg(i);
        expected += (name + QLatin1Char('=') + value + QLatin1Char('\n')).toStdString();
        for (int again = 0; again < 2; ++again) {
            ASSERT_EQ(WritePreferenceString(kDrivers, kUser, L"K", CAtlString(name), CAtlString(value)), kSettingsOk);
            EXPECT_EQ(ReadText(File()), expected) << name.toStdString();
        }
    }

    // A value another thread's batch holds unwritten is not yet on disk: writing it again without a
    // batch writes it.
    SettingsBatch batch;
    ASSERT_EQ(WritePreferenceString(kDrivers, kUser, L"K", L"T", L"batched"), kSettingsOk);
    DWORD result = 99;
    std::thread([&] { result = WritePreferenceString(kDrivers, kUser, L"K", L"T", L"batched"); }).join();
    EXPECT_EQ(result, kSettingsOk);
    EXPECT_EQ(ReadText(File()), expected + "T=batched\n");
}

}  // namespace
