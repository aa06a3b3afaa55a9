// The service's message table: texts by id, and lines logged through it.

#include <gtest/gtest.h>

#include <string>

#include "ServiceMessages.h"
#include "ServiceSettingsTestSupport.h"

namespace {

TEST(ServiceMessagesTest, TextsByIdWithGapsAndTheEndEmpty)
{
    const struct {
        unsigned int id;
        const wchar_t* text;
    } cases[] = {
        {0, L""},
        {1, L"Manages ZENTA Board devices."},
        {22, L"%s"},
        {28, L""},
        {105, L"%s: Camera %d: \tA to D -  \t\t%d "},
        {119,
         L"%s  The ZENTA Board interactive product connected to the USB Adapter Cable does not support 8N1 and "
         L"cannot be used with the new firmware available for the USB Adapter Cable."},
        {140, L"master  "},
        {164, L""},
        {179, L""},
        {185, L"%s: Board size is %d inches"},
        {186, L""},
        {0xFFFFFFFFu, L""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, MyLoadString(c.id).GetString()) << c.id;
    for (unsigned int id = 1; id <= 185; ++id)
        if (id != 28 && id != 164 && id != 179)
            EXPECT_FALSE(MyLoadString(id).IsEmpty()) << id;
}

class ServiceMessagesLogTest : public svctest::ServiceSettingsTest {
protected:
    CServiceSettings settings;
};

TEST_F(ServiceMessagesLogTest, LinesAreFormattedFromTheTable)
{
    const std::string path = OpenLog(settings);
    ServiceLog(L"f", 1, ZBLOG_SERVICE, 10, L"COM3", L"QC6");
    ServiceLog(L"f", 1, ZBLOG_SERVICE, 11, L"COM3", L"VA", MyLoadString(12).GetString(), 4.5);
    ServiceLog(L"f", 1, ZBLOG_SERVICE, 7, L"COM3", 0x12ab);
    ServiceLog(L"f", 1, ZBLOG_SERVICE, 22, L"COM3:  preformatted 100%");
    const std::string text = LogText(path);
    for (const char* line : {") - COM3: Hardware Model: QC6.\r\n", ") - COM3: VOLTAGE WARNING: VA is too low at 4.50 V.\r\n",
                             ") - COM3: Checksum - 0x12ab.\r\n", ") - COM3:  preformatted 100%\r\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
}

}  // namespace
