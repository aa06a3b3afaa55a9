// The camera-board version dialog against the real service and a simulated large camera board
// (device type 0x64, model 165): the first tick asks the master, the next ones the cameras, and
// the controller hears them as device information queries; nothing goes to a display tool bar.

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "CKavioVersionDialog.h"
#include "CZBDiagTiming.h"
#include "CZBKaviobarWidget.h"
#include "DiagClicks.h"
#include "PanelDialogSupport.h"
#include "SimulatedDiagBoard.h"

namespace kavio_version_service_test {

using zbtest::LoggedFrame;
using Bytes = std::vector<uint8_t>;

class KavioVersionServiceTest : public SimulatedDiagBoardTest {
protected:
    // The device information queries (0x80) the controller heard after the first `skip`.
    std::vector<Bytes> Queries(size_t skip = 0) const
    {
        std::vector<Bytes> heard;
        for (const LoggedFrame& frame : m_simulator->Log().Entries())
            if (frame.IsFrom(0x80))
                heard.push_back(frame.payload);
        heard.erase(heard.begin(), heard.begin() + static_cast<long>(std::min(skip, heard.size())));
        return heard;
    }

    // Waits until the service's own queries after the board opened have stopped for a while.
    void AwaitQuietStart()
    {
        size_t seen = Queries().size();
        for (int quiet = 0; quiet < 15;) {
            zbtest::EventuallyHandlingEvents([] { return false; }, 100);
            const size_t now = Queries().size();
            quiet = now == seen ? quiet + 1 : 0;
            seen = now;
        }
    }

    // Of those queries, the version items (3, 5, 7) of the board (0x64) and its cameras (0x3B).
    static std::vector<Bytes> VersionQueries(const std::vector<Bytes>& queries)
    {
        std::vector<Bytes> found;
        for (const Bytes& query : queries)
            if (query.size() == 3 && (query[0] == 0x64 || query[0] == 0x3B) &&
                (query[2] == 3 || query[2] == 5 || query[2] == 7))
                found.push_back(query);
        return found;
    }
};

TEST_F(KavioVersionServiceTest, TheLargeBoardsMasterIsAskedFirstThenItsCamerasAgainUntilTheRoundLimit)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartProtocol2(zbtest::QuickStandardProtocol2Profile(0x64), 165));
    AwaitQuietStart();
    m_workbench->setCameraSysType(4);
    m_window->resize(1300, 700);
    CZBKaviobarWidget* bar = m_workbench->kaviobarWidget();
    bar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    CZBDiagTiming::TestTiming timing(10);
    bool ran = false;
    size_t before = 0;
    panel_dialog_test::WhenModal<CKavioVersionDialog>([&](CKavioVersionDialog* dialog) {
        ran = true;
        EXPECT_TRUE(dialog->isLargeModel());
        // The versions only.
        diag_clicks::Click(dialog->checksumsCheck());
        diag_clicks::Click(dialog->serialsCheck());
        before = Queries().size();
        diag_clicks::Click(dialog->updateButton());
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return dialog->updateButton()->isEnabled(); }, kWaitMs));
        EXPECT_GT(dialog->roundCounter(), 9);
        SaveScreenshot(*dialog, "camera-board-version-dialog-service");
        diag_clicks::Click(dialog->closeButton());
    });
    QTest::mouseClick(bar->versionBtn(), Qt::LeftButton);
    ASSERT_TRUE(ran);

    // The master's three version items, then each camera's by its bit, round after round.
    std::vector<Bytes> expected = {{0x64, 0, 3}, {0x64, 0, 5}, {0x64, 0, 7}};
    const int groups = 1 + 10;  // step 5, then the ten rounds of repeated requests
    for (int group = 0; group < groups; ++group)
        for (uint8_t bit : {1, 2, 4, 8})
            for (uint8_t item : {3, 5, 7})
                expected.push_back({0x3B, bit, item});
    ASSERT_TRUE(Within([&] { return VersionQueries(Queries(before)).size() >= expected.size(); }))
        << VersionQueries(Queries(before)).size() << " of " << expected.size() << "\n" << m_simulator->Log().Text();
    EXPECT_EQ(VersionQueries(Queries(before)), expected);
}

}  // namespace kavio_version_service_test
