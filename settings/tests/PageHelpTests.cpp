#include <memory>

#include "CPage.h"
#include "LauncherTestSupport.h"
#include "QtTestApplication.h"

namespace {

class PageHelpTest : public launchertest::LauncherTest {
protected:
    void SetUp() override
    {
        launchertest::LauncherTest::SetUp();
        m_application = std::make_unique<QtTestApplication>("minimal", "zbsettings_tests");
    }
    void TearDown() override
    {
        m_application.reset();
        launchertest::LauncherTest::TearDown();
    }

    std::unique_ptr<QtTestApplication> m_application;
};

TEST_F(PageHelpTest, PageOpensTheProgramsHelpTopicInTheBrowser)
{
    const std::string opener = Stub("path/xdg-open");
    CPage page;
    page.LaunchHelp();
    const std::vector<launchertest::Call> calls = Calls(1);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 2u) << "the opener and one address";
    EXPECT_EQ(calls[0][0], opener);
    const std::string& address = calls[0][1];
    EXPECT_EQ(address.rfind("http://help.zentatechnologies.com/redirect/?", 0), 0u) << address;
    EXPECT_NE(address.find("&context=CPTunewell"), std::string::npos) << address;
}

}  // namespace
