// The serial port page's listing, over a device tree standing in for /dev: the numbered ttyS
// nodes only, sorted as plain text into the editable combo box, once per wizard; the progress
// bar's range; and a machine without serial ports.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <memory>

#include "ConnTestSupport.h"
#include "DeviceTree.h"
#include "LinkmedicTestSupport.h"
#include "SelectComPort.h"

namespace connportlisttest {

using linkmedictest::LinkmedicStubTest;

QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items.append(box.itemText(i));
    return items;
}

TEST_F(LinkmedicStubTest, PortPageListsNumberedTtySNodesSortedAsTextOncePerWizard)
{
    zbtest::CDeviceTree tree;
    for (const char* node : {"ttyS0", "ttyS1", "ttyS2", "ttyS10", "ttyS01", "ttyUSB0"})
        tree.AddFile(std::string("/dev/") + node);
    const QStringList expected{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS10", "/dev/ttyS2"};

    for (int wizard = 0; wizard < 2; ++wizard) {
        CloseWizard();
        EnterPage(4);
        ASSERT_TRUE(conntest::Exposed(Wizard()));
        auto& page = conntest::PageOf<SelectComPort>(Wizard(), 4);
        EXPECT_EQ(SelectComPort::m_serialPortsList, expected) << "wizard " << wizard;
        EXPECT_EQ(Items(*page.portBox()), expected) << "wizard " << wizard;
        EXPECT_TRUE(page.portBox()->isEditable());
        EXPECT_EQ(page.progressBar()->minimum(), 0);
        EXPECT_EQ(page.progressBar()->maximum(), 4);
        EXPECT_FALSE(page.progressBar()->isVisible());
        EXPECT_FALSE(page.resultLabel()->isVisible());
        EXPECT_TRUE(page.resultLabel()->text().isEmpty());
        EXPECT_EQ(conntest::CutOffTexts(page), "");
    }
    EXPECT_EQ(conntest::PageOf<SelectComPort>(Wizard(), 4).title(), "Select COM Port");
    EXPECT_EQ(conntest::VisibleButtons(Wizard()), "Back- Next+ Cancel+");
    EXPECT_TRUE(Screenshot("select-com-port"));
}

TEST_F(LinkmedicStubTest, PortPageWithoutSerialPortsHasAnEmptyListAndDetectionDoesNothing)
{
    zbtest::CDeviceTree tree;
    tree.AddFile("/dev/ttyUSB0");
    EnterPage(4);
    ASSERT_TRUE(conntest::Exposed(Wizard()));
    auto& page = conntest::PageOf<SelectComPort>(Wizard(), 4);
    EXPECT_EQ(page.portBox()->count(), 0);
    EXPECT_EQ(page.progressBar()->maximum(), 0);

    ASSERT_TRUE(conntest::Click(*page.detectButton()));
    EXPECT_FALSE(page.progressBar()->isVisible());
    EXPECT_FALSE(page.resultLabel()->isVisible());
    EXPECT_TRUE(page.detectionAnswers().isEmpty());
    EXPECT_EQ(Next(), 7);
}

}  // namespace connportlisttest
