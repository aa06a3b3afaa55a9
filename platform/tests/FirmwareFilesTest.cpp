// The firmware image folder under a given folder.
#include "FirmwareFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(FirmwareImageFolderTest, OneSlashJoinsTheFolderAndTheImageFolder)
{
    const struct {
        const char* folder;
        const char* images;
    } cases[] = {
        {"/opt/zb", "/opt/zb/Firmware/SP2"},
        {"/opt/zb/", "/opt/zb/Firmware/SP2"},
        {"/opt/zb/bin", "/opt/zb/bin/Firmware/SP2"},
        {"relative", "relative/Firmware/SP2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.images, FirmwareFiles::ImageFolder(QString::fromUtf8(c.folder)).toStdString()) << c.folder;
}

}  // namespace
