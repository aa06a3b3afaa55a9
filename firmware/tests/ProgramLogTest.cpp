// The updater's log handler: the line of each message kind, nothing without a path, appending
// across messages, and a symbolic link at the log path never written through.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QString>

#include "FileMessageHandler.h"
#include "TestSandbox.h"

namespace flash_log_test {

class ProgramLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = zbtest::SandboxPath(std::string("log.") + info->name());
        zbtest::WriteText(m_folder + "/.keep", "");
        m_log = m_folder + "/flash.log";
    }
    void TearDown() override { SetFileMessageHandlerPath(QString()); }
    void Write(QtMsgType type, const QString& text)
    {
        FileMessageHandler(type, QMessageLogContext(), text);
    }

    std::string m_folder;
    std::string m_log;
};

TEST_F(ProgramLogTest, EachKindGivesItsStampAndPrefix)
{
    const struct {
        QtMsgType type;
        int hour, minute, second, millisecond;
        const char* text;
        const char* line;
    } cases[] = {
        {QtDebugMsg, 9, 5, 3, 7, "Firmware file a", " 9:05:03.007 Firmware file a\n"},
        {QtWarningMsg, 23, 59, 59, 999, "w %s %d", "23:59:59.999 Warning: w %s %d\n"},
        {QtCriticalMsg, 0, 0, 0, 0, "c", " 0:00:00.000 Critical: c\n"},
        {QtFatalMsg, 12, 1, 2, 30, "f", "12:01:02.030 Fatal: f\n"},
        {QtInfoMsg, 1, 2, 3, 4, "i", " 1:02:03.004 i\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFileMessageLine(c.type, c.text, c.hour, c.minute, c.second, c.millisecond).toStdString(), c.line);
}

TEST_F(ProgramLogTest, LinesAreAppendedWithTheTimeOfDayAndNothingWithoutAPath)
{
    Write(QtDebugMsg, "unseen");
    SetFileMessageHandlerPath(QString::fromStdString(m_log));
    Write(QtDebugMsg, "first");
    Write(QtWarningMsg, "second");
    const QString text = QString::fromStdString(zbtest::ReadFile(m_log));
    const QRegularExpression pattern("^[ 12]\\d:[0-5]\\d:[0-5]\\d\\.\\d{3} first\\n"
                                     "[ 12]\\d:[0-5]\\d:[0-5]\\d\\.\\d{3} Warning: second\\n$");
    EXPECT_TRUE(pattern.match(text).hasMatch()) << text.toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(m_log.c_str(), &info), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(ProgramLogTest, ALinkAtTheLogPathIsNeverWrittenThrough)
{
    const std::string target = m_folder + "/target";
    zbtest::WriteText(target, "kept\n");
    ASSERT_EQ(::symlink(target.c_str(), m_log.c_str()), 0);
    SetFileMessageHandlerPath(QString::fromStdString(m_log));
    Write(QtWarningMsg, "through the link?");
    EXPECT_EQ(zbtest::ReadFile(target), "kept\n");
    char buffer[512] = {};
    EXPECT_GT(::readlink(m_log.c_str(), buffer, sizeof buffer - 1), 0) << "the link stays a link";
}

TEST_F(ProgramLogTest, AFatalMessageIsWrittenAndEndsTheProcess)
{
    SetFileMessageHandlerPath(QString::fromStdString(m_log));
    EXPECT_DEATH(Write(QtFatalMsg, "the end"), "");
    const QString text = QString::fromStdString(zbtest::ReadFile(m_log));
    EXPECT_TRUE(QRegularExpression("^[ 12]\\d:[0-5]\\d:[0-5]\\d\\.\\d{3} Fatal: the end\\n$").match(text).hasMatch())
        << text.toStdString();
}

}  // namespace flash_log_test
