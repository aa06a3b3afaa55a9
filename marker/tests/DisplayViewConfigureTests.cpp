// The floating toolbar's "UM_FT_CONFIGURE", posted to the marker in this process under Xvfb: 1
// hides every ink layer while the toolbar is customised; 0, -1 or no number shows them again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CIPCClient.h"
#include "CMarkerDlg.h"
#include "DisplayViewTestSupport.h"
#include "NetNamespace.h"
#include "WindowMessages.h"

namespace display_view_configure_tests {

using namespace display_view_support;

constexpr int kConfigureWaitMs = 20000;

class DisplayViewConfigureTest : public DisplayViewFixture {
protected:
    void SetUp() override
    {
        DisplayViewFixture::SetUp();
        m_dialog = std::make_unique<CMarkerDlg>();
        for (int board : {1, 2})
            m_dialog->OnBringUpAcetateOnBoardOrTile(true, board, 0);
    }

    void TearDown() override
    {
        m_dialog.reset();
        DisplayViewFixture::TearDown();
    }

    static bool PostConfigure(std::vector<int> integers)
    {
        return CIPCClient::PostMessage(FindWindowClassID(L"MarkerUniqueClass"), RegisterIPCMessage(L"UM_FT_CONFIGURE"),
                                       integers.empty() ? nullptr : integers.data(),
                                       static_cast<int>(integers.size()));
    }

    // Whether every layer is shown (or every one hidden) within the wait.
    bool AllLayers(bool shown)
    {
        return zbtest::EventuallyHandlingEvents(
            [&] {
                for (unsigned i = 0; i < m_dialog->InkLayers().GetCount(); ++i)
                    if (m_dialog->InkLayers()[i]->isVisible() != shown)
                        return false;
                return true;
            },
            kConfigureWaitMs);
    }

    std::unique_ptr<CMarkerDlg> m_dialog;
};

}  // namespace display_view_configure_tests

// The dialog's message server and SDK client stay in the case's own network.
RUN_CASES_INSIDE_NET_NAMESPACE(DisplayViewConfigureTest);

using namespace display_view_configure_tests;

TEST_F(DisplayViewConfigureTest, OneHidesEveryLayerAndZeroMinusOneOrNoneShowThem)
{
    ASSERT_EQ(2u, m_dialog->InkLayers().GetCount());
    ASSERT_TRUE(AllLayers(true));
    const std::vector<std::vector<int>> showing = {{0}, {-1}, {}};
    for (const std::vector<int>& integers : showing) {
        SCOPED_TRACE(integers.empty() ? std::string("none") : std::to_string(integers[0]));
        ASSERT_TRUE(PostConfigure({1}));
        EXPECT_TRUE(AllLayers(false));
        ASSERT_TRUE(PostConfigure(integers));
        EXPECT_TRUE(AllLayers(true));
        for (unsigned i = 0; i < m_dialog->InkLayers().GetCount(); ++i)
            EXPECT_TRUE(m_dialog->InkLayers()[i]->isFullScreen());
    }
}
