#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

#include <cstdlib>
#include <string>

#include "IpcPortTable.h"
#include "IpcTestSupport.h"
#include "WindowMessages.h"

namespace {

const unsigned char kHandshake[kHandshakeSize] = {'H', 'W', '0', '0', '0', '0', '0', '0',
                                                  '0', '0', '0', '0', '0', '0', '7', 0};

QString PortFile()
{
    return QFile::decodeName(std::getenv("ZENTA_SETTINGS_ROOT")) +
           QStringLiteral("/config/ZENTA Technologies/IPCServerPort.conf");
}

class PortTableTest : public ::testing::Test {
protected:
    void SetUp() override { zbtest::ClearPortTable(); }
};

TEST_F(PortTableTest, UnwrittenAndNullHandshakesReadZero)
{
    EXPECT_EQ(0, GetServerPortToPreference(kHandshake));
    EXPECT_EQ(0, GetServerPortToPreference(nullptr));
    WriteServerPortToPreference(nullptr, 4000);
    EXPECT_FALSE(QFile::exists(PortFile()));
}

TEST_F(PortTableTest, WrittenPortIsInTheUserFileUnderItsGroup)
{
    WriteServerPortToPreference(kHandshake, 54321);
    EXPECT_EQ(54321, GetServerPortToPreference(kHandshake));
    QSettings file(PortFile(), QSettings::IniFormat);
    EXPECT_EQ(54321, file.value(QStringLiteral("libAppCommunicator/HW0000000000007")).toInt());
    EXPECT_EQ(QStringList(QStringLiteral("libAppCommunicator")), file.childGroups());

    WriteServerPortToPreference(kHandshake, 0);
    EXPECT_EQ(0, GetServerPortToPreference(kHandshake));
}

TEST_F(PortTableTest, ProgramNamesAndFilesAreLeftAlone)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Some Org"));
    QCoreApplication::setApplicationName(QStringLiteral("Some App"));
    WriteServerPortToPreference(kHandshake, 1234);
    EXPECT_EQ(1234, GetServerPortToPreference(kHandshake));
    EXPECT_EQ(QStringLiteral("Some Org"), QCoreApplication::organizationName());
    EXPECT_EQ(QStringLiteral("Some App"), QCoreApplication::applicationName());
    EXPECT_FALSE(QFile::exists(QFile::decodeName(std::getenv("ZENTA_SETTINGS_ROOT")) +
                               QStringLiteral("/config/Some Org/Some App.conf")));
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QString());
}

}  // namespace
