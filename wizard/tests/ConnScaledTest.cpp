// The connection pages at twice the scale: no text cut off, on every page.

#include <gtest/gtest.h>

#include <cstdlib>

#include "ConnTestSupport.h"
#include "DeviceTree.h"
#include "LinkmedicTestSupport.h"

namespace connscaledtest {

class ConnScaledFixture : public linkmedictest::LinkmedicStubFixture {
protected:
    void SetUp() override
    {
        setenv("QT_SCALE_FACTOR", "2", 1);
        linkmedictest::LinkmedicStubFixture::SetUp();
    }
    void TearDown() override
    {
        linkmedictest::LinkmedicStubFixture::TearDown();
        unsetenv("QT_SCALE_FACTOR");
    }
};
typedef zbtest::OnXvfb<ConnScaledFixture> ConnScaledStubTest;

TEST_F(ConnScaledStubTest, ConnectionPagesShowEveryTextWholeAtTwiceTheScale)
{
    zbtest::CDeviceTree tree;
    tree.AddFile("/dev/ttyS0");
    tree.AddFile("/dev/ttyS1");
    for (const int id : {2, 4, 6, 7}) {
        SCOPED_TRACE(id);
        CloseWizard();
        EnterPage(id, [](CBoardHelper& helper) { helper.m_newBoardNumber = 0; });
        ASSERT_TRUE(conntest::Exposed(Wizard()));
        EXPECT_EQ(conntest::CutOffTexts(*Wizard().page(id)), "");
        EXPECT_TRUE(Screenshot("page" + std::to_string(id) + "-scaled"));
    }
}

}  // namespace connscaledtest
